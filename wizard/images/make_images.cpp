// Draws the wizard's side picture and program icon; the PNGs beside it are its output.
// g++ -std=c++20 -fPIC make_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_images && ./make_images
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Draws the feather along the x axis from the origin, after moving the origin to the tip and
// turning the axes. As y grows downwards, -90 degrees would point straight up. The painter's state
// is restored at the end, so calls do not add up.
static void drawQuill(QPainter& p, QPointF tip, double length, double angle, const QColor& colour)
{
    p.save();
    p.translate(tip);
    p.rotate(angle);
    QPainterPath feather;
    feather.moveTo(0, 0);
    feather.cubicTo(length * 0.25, -length * 0.18, length * 0.75, -length * 0.22, length, -length * 0.05);
    feather.cubicTo(length * 0.7, length * 0.08, length * 0.3, length * 0.06, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(feather);
    // The shaft is a darker shade of the feather and scales with it: a length of 150 gives a pen
    // 2.5 wide.
    p.setPen(QPen(colour.darker(170), length / 60.0));
    p.drawLine(QPointF(0, 0), QPointF(length * 0.95, -length * 0.07));
    p.restore();
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);

    // 47 by 354 pixels is 705 by 5310 twips at 15 per pixel, the size the wizard gives the
    // picture.
    QImage side(47, 354, QImage::Format_RGB32);
    {
        // The block ends the painter before the image is saved.
        QPainter p(&side);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, side.height());
        sky.setColorAt(0, QColor(24, 40, 96));
        sky.setColorAt(0.6, QColor(52, 92, 160));
        sky.setColorAt(1, QColor(200, 170, 90));
        p.fillRect(side.rect(), sky);
        for (int i = 0; i < 9; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 30 + i * 6));
            // The dots alternate between x = 8 and x = 25 and step down 34 pixels each, from 20 to
            // 292.
            p.drawEllipse(QPointF(8 + (i * 17) % 34, 20 + i * 34), 2.0 + i % 3, 2.0 + i % 3);
        }
        drawQuill(p, QPointF(10, 330), 150, -80, QColor(245, 240, 225));
        drawQuill(p, QPointF(30, 300), 110, -95, QColor(230, 200, 120));
    }
    side.save(QStringLiteral("side.png"));

    QImage icon(64, 64, QImage::Format_ARGB32);
    // A new image has undefined pixels; clearing it keeps the corners outside the rounded square
    // transparent.
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(20, 30, 70), 2));
        p.setBrush(QColor(52, 92, 160));
        p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 240, 240));
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(12, 14 + i * 13, 26, 9), 2, 2);
        drawQuill(p, QPointF(40, 54), 40, -70, QColor(250, 210, 80));
    }
    icon.save(QStringLiteral("quilstart.png"));
    return 0;
}
