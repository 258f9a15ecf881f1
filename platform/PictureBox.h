#pragma once
// A picture box: owns an image (RGB32) that it paints, can load a bitmap and size itself to it,
// clear itself, and read and set single pixels. Labels placed on it are drawn into the image.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <vector>

namespace quillora::platform {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Loads a bitmap file (a Windows path). False, and the picture stays, when the file will not load.
    // With auto size on, the box takes the picture's size.
    bool loadPicture(const QString& windowsPath);
    void setPicture(const QImage& image);
    // A picture decoded only when the box is first painted or read: a picture set or loaded before then
    // takes its place unseen. With auto size on, the box takes its size at once, from the file's header.
    void setPictureLater(const QString& imageFile);
    void setAutoSize(bool on) { autoSize_ = on; }

    // Drawn at the screen's device pixel ratio: at a desktop scale of 2 the image has twice the pixels each way,
    // its labels are drawn sharp at that resolution, and pixel() and setPixel() speak device pixels.
    void setDrawnAtDeviceRatio(bool on);
    // Device pixels per pixel of the box's image: 1 unless drawn at the device ratio.
    qreal pixelRatio() const;

    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return background_; }

    // A label drawn into the image, black and without smoothing, so its pixels are pure black; fully hinted, so
    // unsmoothed type keeps its spacing and weight at small sizes.
    // Redrawn by every clear. rect is in pixels inside the box.
    void addLabel(const QString& text, const QFont& font, const QRect& rect);

    struct Label {
        QString text;
        QFont font; // as drawn: unsmoothed and fully hinted
        QRect rect;
    };
    // The labels in the order they are drawn.
    const std::vector<Label>& labels() const { return labels_; }

    // Fills the image with the background colour and draws the labels again.
    void clear();

    // Pixels, in the image's pixel coordinates; outside the image a read gives black and a write does nothing.
    QRgb pixel(int x, int y) const;
    void setPixel(int x, int y, QRgb colour);

    const QImage& image() const;

signals:
    // The box was asked to redraw from outside: it was shown, or exposed again. Its own pixel writes
    // never cause this (they only repaint the image).
    void paintRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitImage() const;
    QSize imageSize() const; // the image's size in its own pixels
    QImage blankImage() const;
    void drawLabels() const;
    mutable QImage image_; // kept at the box's size, also while a resize of a hidden box is pending
    mutable QString laterPicture_;
    mutable QColor laterBackground_;
    mutable bool labelsPending_ = false; // labels added since the image was last drawn
    QColor background_;
    QRegion ownDirty_; // what the box's own writes asked to repaint since the last paint
    std::vector<Label> labels_;
    bool autoSize_ = false;
    bool deviceRatio_ = false;
};

} // namespace quillora::platform
