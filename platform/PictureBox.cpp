#include "platform/PictureBox.h"

#include "platform/Files.h"

#include <QBuffer>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QtEndian>

namespace quillora::platform {

namespace {

// The caller has checked that the bytes reach that far.
template <typename T> T littleEndian(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// Qt decodes a bitmap cut short without complaint and leaves the missing rows undefined; an
// uncompressed bitmap must hold every row its header announces.
bool bitmapIsWhole(const QByteArray& bytes)
{
    if (!bytes.startsWith("BM"))
        return true; // not a bitmap file: the reader decides
    if (bytes.size() < 26)
        return false;
    const quint64 pixelsAt = littleEndian<quint32>(bytes, 10);
    const quint32 headerSize = littleEndian<quint32>(bytes, 14);
    qint64 width = 0, height = 0;
    quint32 bitCount = 0, compression = 0;
    if (headerSize == 12) {
        width = littleEndian<quint16>(bytes, 18);
        height = littleEndian<quint16>(bytes, 20);
        bitCount = littleEndian<quint16>(bytes, 24);
    } else {
        if (bytes.size() < 34)
            return false;
        width = littleEndian<qint32>(bytes, 18);
        height = littleEndian<qint32>(bytes, 22);
        bitCount = littleEndian<quint16>(bytes, 28);
        compression = littleEndian<quint32>(bytes, 30);
    }
    if (compression != 0 && compression != 3)
        return true; // run-length data has no fixed size
    if (width <= 0 || height == 0 || bitCount == 0)
        return false;
    const quint64 rowBytes = (static_cast<quint64>(width) * bitCount + 31) / 32 * 4;
    const quint64 rows = static_cast<quint64>(height < 0 ? -height : height);
    return pixelsAt + rowBytes * rows <= static_cast<quint64>(bytes.size());
}

// Black type without smoothing leaves pure black pixels, which the highlight sweep passes over.
QFont drawnFont(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), background_(palette().color(QPalette::Window))
{
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(background_);
}

void PictureBox::setDrawnAtDeviceRatio(bool on)
{
    deviceRatio_ = on;
    labelsPending_ = true;
    update();
}

qreal PictureBox::pixelRatio() const
{
    return deviceRatio_ ? devicePixelRatioF() : 1.0;
}

QSize PictureBox::imageSize() const
{
    const QSize logical = size().expandedTo(QSize(1, 1));
    if (!deviceRatio_)
        return logical;
    return (QSizeF(logical) * pixelRatio()).toSize().expandedTo(QSize(1, 1));
}

QImage PictureBox::blankImage() const
{
    QImage image(imageSize(), QImage::Format_RGB32);
    if (deviceRatio_)
        image.setDevicePixelRatio(pixelRatio());
    return image;
}

const QImage& PictureBox::image() const
{
    fitImage();
    return image_;
}

void PictureBox::fitImage() const
{
    if (!laterPicture_.isEmpty()) {
        QImage picture(laterPicture_);
        laterPicture_.clear();
        QImage canvas = blankImage();
        canvas.fill(laterBackground_);
        {
            QPainter painter(&canvas);
            painter.drawImage(0, 0, picture.convertToFormat(QImage::Format_RGB32));
        }
        image_ = canvas;
        labelsPending_ = true;
    }
    // A hidden box learns of a new size only when it is shown; the image follows at once all the same.
    // A box drawn at the device ratio follows the ratio too, as when its window moves to another screen.
    if (image_.size() != imageSize() || image_.devicePixelRatio() != (deviceRatio_ ? pixelRatio() : 1.0)) {
        QImage resized = blankImage();
        resized.fill(background_);
        {
            QPainter painter(&resized);
            painter.drawImage(0, 0, image_);
        }
        image_ = resized;
        labelsPending_ = true;
    }
    // Labels are drawn when the image is first needed, so a box that is never shown never draws them.
    if (labelsPending_)
        drawLabels();
}

bool PictureBox::loadPicture(const QString& windowsPath)
{
    const auto bytes = readFile(windowsPath);
    if (!bytes)
        return false;
    // The bytes stay where they were read: a bitmap may be large.
    const QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    if (!bitmapIsWhole(data))
        return false;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return false;
    setPicture(picture);
    return true;
}

void PictureBox::setPicture(const QImage& image)
{
    laterPicture_.clear();
    if (autoSize_)
        resize(image.size());
    QImage canvas = blankImage();
    canvas.fill(background_);
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, image);
    }
    image_ = canvas;
    drawLabels();
    ownDirty_ += rect();
    update();
}

void PictureBox::setPictureLater(const QString& imageFile)
{
    if (autoSize_)
        resize(QImageReader(imageFile).size());
    laterPicture_ = imageFile;
    laterBackground_ = background_;
    ownDirty_ += rect();
    update();
}

void PictureBox::setBackgroundColor(const QColor& color)
{
    background_ = color;
}

void PictureBox::addLabel(const QString& text, const QFont& font, const QRect& rect)
{
    labels_.push_back({text, drawnFont(font), rect});
    labelsPending_ = true;
    ownDirty_ += this->rect();
    update();
}

void PictureBox::clear()
{
    laterPicture_.clear();
    if (image_.size() != imageSize() || image_.devicePixelRatio() != (deviceRatio_ ? pixelRatio() : 1.0))
        image_ = blankImage();
    image_.fill(background_);
    drawLabels();
    ownDirty_ += rect();
    update();
}

QRgb PictureBox::pixel(int x, int y) const
{
    fitImage();
    if (!image_.valid(x, y) || (!deviceRatio_ && (x >= width() || y >= height())))
        return qRgb(0, 0, 0);
    return image_.pixel(x, y);
}

void PictureBox::setPixel(int x, int y, QRgb colour)
{
    fitImage();
    if (!image_.valid(x, y) || (!deviceRatio_ && (x >= width() || y >= height())))
        return;
    image_.setPixel(x, y, colour | 0xff000000u);
    const qreal ratio = image_.devicePixelRatio();
    const QRect dot =
        ratio == 1.0 ? QRect(x, y, 1, 1) : QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio).toAlignedRect();
    ownDirty_ += dot;
    // Scattered single pixels would make the region ever slower to extend; its outline serves as well.
    if (ownDirty_.rectCount() > 64)
        ownDirty_ = QRegion(ownDirty_.boundingRect());
    update(dot);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // A repaint that reaches beyond what this box itself invalidated was asked for from outside.
    const bool fromOutside = !(event->region() - ownDirty_).isEmpty();
    ownDirty_ = QRegion();
    fitImage();
    {
        QPainter painter(this);
        const qreal ratio = image_.devicePixelRatio();
        if (ratio == 1.0) {
            painter.drawImage(event->rect(), image_, event->rect());
        } else {
            const QRectF target(event->rect());
            painter.drawImage(target, image_, QRectF(target.topLeft() * ratio, target.size() * ratio));
        }
    }
    if (fromOutside)
        emit paintRequested();
}

void PictureBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first paint after showing belongs to this request, not to a second one.
    ownDirty_ += rect();
    emit paintRequested();
}

void PictureBox::drawLabels() const
{
    labelsPending_ = false;
    if (labels_.empty())
        return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QColor(0, 0, 0));
    for (const Label& label : labels_) {
        painter.setFont(label.font);
        painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label.text);
    }
}

} // namespace quillora::platform
