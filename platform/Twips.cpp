#include "platform/Twips.h"

#include "menudef/Layout.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <utility>

namespace quillora::platform {

namespace {

QScreen* screen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

double factor(double dpi)
{
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Watches a window for its frame (see placeByFrame) and places it again when the frame's size changes.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, std::function<void()> place)
        : QObject(window), window_(window), place_(std::move(place)), frame_(frame())
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == window_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
            frame() != frame_) {
            frame_ = frame();
            place_();
            if (!frame_.isNull())
                deleteLater(); // the frame is there: from now on the window is where its user leaves it
        }
        return false;
    }

private:
    QSize frame() const { return window_->frameGeometry().size() - window_->size(); }

    QWidget* window_;
    std::function<void()> place_;
    QSize frame_;
};

// Whole pixels round to the even neighbour on halves, as the design toolkit's conversions do.
int toPixels(double twips, double perPixel)
{
    return static_cast<int>(std::nearbyint(twips / perPixel));
}

} // namespace

double twipsPerPixelX()
{
    QScreen* s = screen();
    return s ? factor(s->logicalDotsPerInchX()) : 15.0;
}

double twipsPerPixelY()
{
    QScreen* s = screen();
    return s ? factor(s->logicalDotsPerInchY()) : 15.0;
}

int twipsToPixelsX(double twips)
{
    return toPixels(twips, twipsPerPixelX());
}
int twipsToPixelsY(double twips)
{
    return toPixels(twips, twipsPerPixelY());
}
double pixelsToTwipsX(int pixels)
{
    return pixels * twipsPerPixelX();
}
double pixelsToTwipsY(int pixels)
{
    return pixels * twipsPerPixelY();
}

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

QSize screenSizePixels()
{
    QScreen* s = screen();
    return s ? s->availableGeometry().size() : QSize(1024, 768);
}

double screenWidthTwips()
{
    return pixelsToTwipsX(screenSizePixels().width());
}
double screenHeightTwips()
{
    return pixelsToTwipsY(screenSizePixels().height());
}

void placeByFrame(QWidget* window, std::function<void()> place)
{
    place();
    auto* watch = new FrameWatch(window, std::move(place));
    // A frame that is there already (the window was shown on a system that frames at once) needs no watch.
    if (!(window->frameGeometry().size() - window->size()).isNull())
        delete watch;
}

void placeTwips(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(twipsRect(left, top, width, height));
}

void centreOnScreen(QWidget* window)
{
    // The outer size counts, frame included: placed again once the window system has framed the window.
    placeByFrame(window, [window] {
        const QSize screen = screenSizePixels();
        const QSize outer = window->frameGeometry().size();
        const menudef::PixelPoint place =
            menudef::centredOn(screen.width(), screen.height(), outer.width(), outer.height());
        window->move(place.x, place.y);
    });
}

} // namespace quillora::platform
