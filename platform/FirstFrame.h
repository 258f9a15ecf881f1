#pragma once
// Start-up measurement: with QUILLORA_EXIT_AT_FIRST_FRAME set, the program ends as soon as every window it has
// shown has painted its first frame and that frame has been flushed, so a benchmark can time or count the whole
// process up to that moment. Without the variable nothing is installed; the only cost is reading it once.
// Header only and Qt only: the bench's bare programs stop at the same moment by the same code.

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QSet>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace quillora::platform {

namespace detail {

class FirstFrameExit : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // A window's paint comes first in the event that paints it; its flush ends that event, so the check is
        // queued behind it.
        if (event->type() == QEvent::Paint && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
            painted_.insert(receiver);
            if (!queued_) {
                queued_ = true;
                QMetaObject::invokeMethod(
                    this, [this] { check(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void check()
    {
        queued_ = false;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !painted_.contains(window))
                return;
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(0);
    }

    QSet<QObject*> painted_;
    bool queued_ = false;
};

} // namespace detail

// Call once, after the application object exists and before the first window is shown.
inline void exitAtFirstFrameWhenAsked(QApplication& app)
{
    if (qEnvironmentVariableIsEmpty("QUILLORA_EXIT_AT_FIRST_FRAME"))
        return;
    app.installEventFilter(new detail::FirstFrameExit(&app));
}

} // namespace quillora::platform
