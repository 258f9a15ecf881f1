/*
 * QTimer timeouts reach the handler through fire(), which can also be called directly.
 */
#include "platform/Timer.h"

namespace quillora::platform {

namespace {
bool& held()
{
    static bool h = false;
    return h;
}
} // namespace

Timer::Timer(QObject* parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setInterval(int ms)
{
    interval_ = ms > 0 ? ms : 0;
    if (interval_ == 0 || held())
        timer_.stop();
    else
        timer_.start(interval_);
}

void Timer::fire()
{
    if (handler_)
        handler_();
}

namespace testing {
// Only setInterval reads the flag, so hold before timers start; releasing it restarts none.
void holdTimers(bool on)
{
    held() = on;
}
} // namespace testing

} // namespace quillora::platform
