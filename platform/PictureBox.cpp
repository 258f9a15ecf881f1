#include "platform/PictureBox.h"

#include "platform/Files.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>

namespace quillora::platform {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), background_(palette().color(QPalette::Window))
{
    // Every pixel comes from the image, so nothing underneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(background_);
}

bool PictureBox::loadPicture(const QString& windowsPath)
{
    const QString host = findHostFile(windowsPath);
    if (host.isEmpty())
        return false;
    QImageReader reader(host);
    reader.setDecideFormatFromContent(true);
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return false;
    setPicture(picture);
    return true;
}

void PictureBox::setPicture(const QImage& image)
{
    if (autoSize_)
        resize(image.size());
    QImage canvas(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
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

void PictureBox::setBackgroundColor(const QColor& color)
{
    background_ = color;
}

void PictureBox::addLabel(const QString& text, const QFont& font, const QRect& rect)
{
    labels_.push_back({text, font, rect});
    drawLabels();
    ownDirty_ += this->rect();
    update();
}

void PictureBox::clear()
{
    image_.fill(background_);
    drawLabels();
    ownDirty_ += rect();
    update();
}

QRgb PictureBox::pixel(int x, int y) const
{
    if (!image_.valid(x, y) || x >= width() || y >= height())
        return qRgb(0, 0, 0);
    return image_.pixel(x, y);
}

void PictureBox::setPixel(int x, int y, QRgb colour)
{
    if (!image_.valid(x, y) || x >= width() || y >= height())
        return;
    image_.setPixel(x, y, colour | 0xff000000u);
    const QRect dot(x, y, 1, 1);
    ownDirty_ += dot;
    update(dot);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // A repaint that reaches beyond what this box itself invalidated was asked for from outside.
    const bool fromOutside = !(event->region() - ownDirty_).isEmpty();
    ownDirty_ = QRegion();
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }
    if (fromOutside)
        emit paintRequested();
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (image_.size() == wanted)
        return;
    QImage resized(wanted, QImage::Format_RGB32);
    resized.fill(background_);
    {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = resized;
    drawLabels();
}

void PictureBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first paint after showing belongs to this request, not to a second one.
    ownDirty_ += rect();
    emit paintRequested();
}

void PictureBox::drawLabels()
{
    if (labels_.empty())
        return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QColor(0, 0, 0));
    for (const Label& label : labels_) {
        QFont font = label.font;
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label.text);
    }
}

} // namespace quillora::platform
