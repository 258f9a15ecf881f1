// Draws the editor's program icon, the preview window's icon and the preview's placeholder picture;
// the PNGs beside it are its output.
// g++ -std=c++20 -fPIC make_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_images && ./make_images
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// A column of menu buttons under a title bar, the picture both icons share.
static void drawMenu(QPainter& p, const QRectF& r, const QColor& frame, const QColor& title)
{
    p.setPen(QPen(frame.darker(160), r.width() / 28.0));
    p.setBrush(QColor(236, 236, 232));
    p.drawRoundedRect(r, r.width() / 10.0, r.width() / 10.0);
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    p.drawRect(QRectF(r.left() + r.width() * 0.12, r.top() + r.height() * 0.12, r.width() * 0.76, r.height() * 0.2));
    p.setBrush(frame);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * (0.42 + i * 0.16), r.width() * 0.6,
                                 r.height() * 0.1),
                          2, 2);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);

    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        drawMenu(p, QRectF(4, 4, 48, 56), QColor(52, 92, 160), QColor(200, 170, 90));
        // A pencil across the corner: this is the program that changes menus.
        p.translate(61, 9);
        p.rotate(125);
        p.setPen(QPen(QColor(60, 40, 20), 1.5));
        p.setBrush(QColor(240, 190, 60));
        p.drawRect(QRectF(0, -5, 34, 10));
        p.setBrush(QColor(250, 225, 180));
        QPainterPath tip;
        tip.moveTo(34, -5);
        tip.lineTo(44, 0);
        tip.lineTo(34, 5);
        tip.closeSubpath();
        p.drawPath(tip);
    }
    icon.save(QStringLiteral("quiledit.png"));

    QImage small(32, 32, QImage::Format_ARGB32);
    small.fill(Qt::transparent);
    {
        QPainter p(&small);
        p.setRenderHint(QPainter::Antialiasing);
        drawMenu(p, QRectF(3, 2, 26, 28), QColor(52, 92, 160), QColor(200, 170, 90));
    }
    small.save(QStringLiteral("preview.png"));

    // 273 x 225 pixels, the picture box's design size: shown until a title bitmap is loaded.
    QImage placeholder(273, 225, QImage::Format_RGB32);
    {
        QPainter p(&placeholder);
        QLinearGradient sky(0, 0, 0, placeholder.height());
        sky.setColorAt(0, QColor(24, 40, 96));
        sky.setColorAt(1, QColor(70, 110, 170));
        p.fillRect(placeholder.rect(), sky);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 120), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(10, 10, 253, 205));
        p.setPen(QColor(245, 240, 225));
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(22);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 70, 273, 40), Qt::AlignCenter, QStringLiteral("Quillora"));
        font.setPixelSize(13);
        font.setBold(false);
        p.setFont(font);
        p.drawText(QRectF(0, 115, 273, 40), Qt::AlignCenter, QStringLiteral("Title bitmap"));
    }
    placeholder.save(QStringLiteral("placeholder.png"));
    return 0;
}
