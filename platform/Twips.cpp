#include "platform/Twips.h"

#include "menudef/Layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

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

void placeTwips(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(twipsRect(left, top, width, height));
}

void centreOnScreen(QWidget* window)
{
    const QSize screen = screenSizePixels();
    const menudef::PixelPoint place =
        menudef::centredOn(screen.width(), screen.height(), window->width(), window->height());
    window->move(place.x, place.y);
}

} // namespace quillora::platform
