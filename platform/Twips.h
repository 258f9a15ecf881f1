#pragma once
// Places and sizes are designed in twips (1/1440 inch); the screen turns them into pixels.

#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace quillora::platform {

// Twips per pixel of the primary screen (15 at 96 dpi).
double twipsPerPixelX();
double twipsPerPixelY();

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

// A rectangle given as left, top, width, height in twips, in pixels.
QRect twipsRect(double left, double top, double width, double height);

// The primary screen's available size in pixels and in twips.
QSize screenSizePixels();
double screenWidthTwips();
double screenHeightTwips();

// Centres a window on the screen by its outer size, frame included.
void centreOnScreen(QWidget* window);

// Runs place now, and again when the window's frame changes size, until the window has a frame: a window manager
// adds the frame only some time after the window is shown, so a place worked out from the outer size before then
// is off by the frame. The watch ends with the window.
void placeByFrame(QWidget* window, std::function<void()> place);

// Sets a child control's place and size from twips.
void placeTwips(QWidget* control, double left, double top, double width, double height);

} // namespace quillora::platform
