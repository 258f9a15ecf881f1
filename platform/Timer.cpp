#include "platform/Timer.h"

namespace quillora::platform {

Timer::Timer(QObject* parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setInterval(int ms)
{
    interval_ = ms > 0 ? ms : 0;
    if (interval_ == 0)
        timer_.stop();
    else
        timer_.start(interval_);
}

void Timer::fire()
{
    if (handler_)
        handler_();
}

} // namespace quillora::platform
