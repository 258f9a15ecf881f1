#pragma once
// A timer with an interval in milliseconds, where 0 means stopped.

#include <QObject>
#include <QTimer>
#include <functional>

namespace quillora::platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    // 0 stops the timer; any other value (re)starts it with that interval.
    void setInterval(int ms);
    int interval() const { return interval_; }
    bool running() const { return interval_ > 0; }

    // The handler run on every tick.
    void onTick(std::function<void()> handler) { handler_ = std::move(handler); }

    // Runs one tick now, as if the interval had passed (tests step timers with it).
    void fire();

private:
    QTimer timer_;
    int interval_ = 0;
    std::function<void()> handler_;
};

namespace testing {
// While held, timers keep their interval but never tick by themselves: a test steps them with fire(),
// as a fake clock would.
void holdTimers(bool held);
} // namespace testing

} // namespace quillora::platform
