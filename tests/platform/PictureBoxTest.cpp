// The picture box: pixels in and out, labels that stay pure black, loading bitmaps, and when it asks to be painted.
#include "support/TestSupport.h"

#include "platform/PictureBox.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace quillora::platform;
using quillora::testing::ProgramFolder;
using quillora::testing::settle;

namespace {

// Black has two parts here: the colour of label text, and what pixel returns for a point outside
// the box. Tests therefore use another colour as the background.
const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(192, 192, 192);

// Gathers the places of the black pixels, so two drawings of a label can be compared for the same
// shape and not just the same number of pixels.
std::set<std::pair<int, int>> blackPixels(const PictureBox& box)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (box.pixel(x, y) == Black)
                out.insert({x, y});
    return out;
}

// Makes a one-coloured bitmap file in memory, so a test can write it whole or cut it short.
QByteArray bitmapBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, because a buffer has no file name whose ending could tell it.
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

TEST(PictureBox, LabelTextIsPureBlackAndEveryClearDrawsItAgain)
{
    PictureBox box;
    box.resize(257, 17);
    box.setBackgroundColor(QColor(Grey));
    QFont bold;
    bold.setBold(true);
    // The label ends at column 254 of a box 257 wide. The last two columns stay free of text,
    // which lets the check after the second clear read the background at column 256.
    box.addLabel(QStringLiteral("Please note:"), bold, QRect(0, 0, 255, 17));
    // The label is drawn by clear, so this call is needed before the pixels are read.
    box.clear();

    const auto text = blackPixels(box);
    // Without this check, a label that drew nothing would pass all the comparisons below, as two
    // empty sets are equal.
    ASSERT_GT(text.size(), 20u) << "the label drew nothing";
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            ASSERT_TRUE(box.pixel(x, y) == Black || box.pixel(x, y) == Grey)
                << "smoothed pixel " << std::hex << box.pixel(x, y) << " at " << std::dec << x << "," << y;

    // Turns everything but the text red. The clear that follows then has to bring back the
    // background, and the text must be the same pixel for pixel.
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (box.pixel(x, y) != Black)
                box.setPixel(x, y, qRgb(255, 0, 0));
    EXPECT_EQ(blackPixels(box), text);
    box.clear();
    EXPECT_EQ(box.pixel(box.width() - 1, 0), Grey);
    EXPECT_EQ(blackPixels(box), text);
}

TEST(PictureBox, PixelsReadBackAndOutsideTheBoxReadBlack)
{
    PictureBox box;
    box.resize(20, 10);
    box.setBackgroundColor(QColor(255, 255, 0));
    box.clear();
    box.setPixel(3, 4, qRgb(255, 0, 0));
    EXPECT_EQ(box.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_EQ(box.pixel(0, 0), qRgb(255, 255, 0));
    // One point just past each edge; in a box of 20 by 10, column 20 and row 10 are the first
    // outside. The write must do nothing, and the read gives black and not the colour written.
    for (const QPoint& p : {QPoint(-1, 0), QPoint(0, -1), QPoint(20, 0), QPoint(0, 10)}) {
        box.setPixel(p.x(), p.y(), qRgb(1, 2, 3));
        EXPECT_EQ(box.pixel(p.x(), p.y()), Black) << p.x() << "," << p.y();
    }

    // Growing keeps what was drawn and fills the new part with the background.
    box.resize(40, 30);
    // The point drawn before the box grew keeps its colour, while the new corner at 39,29 has the
    // background although clear was not called again.
    EXPECT_EQ(box.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_EQ(box.pixel(39, 29), qRgb(255, 255, 0));
    EXPECT_EQ(box.image().size(), QSize(40, 30));
}

// Whoever draws in answer to paintRequested writes pixels; if those writes asked for paint again,
// the drawing would never come to an end.
TEST(PictureBox, AsksForPaintWhenShownOrExposedButNotForItsOwnWrites)
{
    QWidget window;
    window.resize(100, 60);
    auto* box = new PictureBox(&window);
    box->setGeometry(10, 10, 50, 20);
    QSignalSpy asked(box, &PictureBox::paintRequested);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    EXPECT_EQ(asked.count(), 1);

    asked.clear();
    // Settling after each write keeps the writes apart, so a request caused by any one of them
    // would be counted.
    for (int x = 0; x < 50; ++x) {
        box->setPixel(x, 5, qRgb(255, 0, 0));
        settle();
    }
    box->clear();
    settle();
    EXPECT_EQ(asked.count(), 0);

    window.update(); // the window redraws itself, the box with it
    settle();
    EXPECT_EQ(asked.count(), 1);

    asked.clear();
    // Hiding and showing at once, with no settling between, must still lead to one request.
    box->hide();
    box->show();
    settle();
    EXPECT_EQ(asked.count(), 1);
}

TEST(PictureBox, LoadsBitmapsAndRefusesWhatIsNotOne)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    const QByteArray good = bitmapBytes(30, 12);
    folder.write(QStringLiteral("Logo.BMP"), good);
    // Half the file: the header promises more pixel rows than follow.
    folder.write(QStringLiteral("cut.bmp"), good.left(good.size() / 2));
    // A bitmap's file header is 14 bytes and its usual info header 40, so 54 bytes hold a full
    // description and no pixels.
    folder.write(QStringLiteral("header.bmp"), good.left(54));
    folder.write(QStringLiteral("text.bmp"), "this is not a picture\r\n");
    folder.write(QStringLiteral("empty.bmp"), QByteArray());

    PictureBox box;
    box.setAutoSize(true);
    // Asked for in lower case while the disk has Logo.BMP: pictures are found without regard to
    // case.
    ASSERT_TRUE(box.loadPicture(folder.path(QStringLiteral("logo.bmp"))));
    EXPECT_EQ(box.size(), QSize(30, 12));
    EXPECT_EQ(box.pixel(29, 11), qRgb(10, 200, 30));

    // A refused file must leave both the size and the pixels alone, so the new picture may replace
    // the old one only once it has been read in full.
    for (const char* name : {"cut.bmp", "header.bmp", "text.bmp", "empty.bmp", "missing.bmp"}) {
        EXPECT_FALSE(box.loadPicture(folder.path(QString::fromLatin1(name)))) << name;
        EXPECT_EQ(box.size(), QSize(30, 12)) << name;
        EXPECT_EQ(box.pixel(0, 0), qRgb(10, 200, 30)) << name << ": the old picture stays";
    }

    PictureBox fixed;
    fixed.resize(10, 10);
    fixed.setBackgroundColor(QColor(Grey));
    ASSERT_TRUE(fixed.loadPicture(folder.path(QStringLiteral("Logo.BMP"))));
    EXPECT_EQ(fixed.size(), QSize(10, 10)) << "without auto size the box keeps its size";
    // The picture of 30 by 12 is larger than the box, so even the box's last pixel shows it and no
    // grey.
    EXPECT_EQ(fixed.pixel(9, 9), qRgb(10, 200, 30));
}

// A picture set for later: the box takes its size at once, shows it when first read, and a picture loaded
// before that, or a clear, takes its place; a load that fails leaves it as it was.
TEST(PictureBox, PictureForLaterIsShownUnlessAnotherComesFirst)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    QImage later(20, 8, QImage::Format_RGB32);
    later.fill(QColor(200, 20, 20));
    // PNG loses nothing, so the box's image can be compared with this one exactly.
    ASSERT_TRUE(later.save(folder.hostFile(QStringLiteral("later.png"))));
    folder.write(QStringLiteral("logo.bmp"), bitmapBytes(30, 12));
    folder.write(QStringLiteral("text.bmp"), "this is not a picture\r\n");

    PictureBox shown;
    shown.setAutoSize(true);
    shown.setPictureLater(folder.hostFile(QStringLiteral("later.png")));
    // The size must be right before any pixel has been asked for.
    EXPECT_EQ(shown.size(), QSize(20, 8));
    // The failed load must not use up the picture still waiting, which the next line reads.
    EXPECT_FALSE(shown.loadPicture(folder.path(QStringLiteral("text.bmp"))));
    EXPECT_EQ(shown.image(), later);

    PictureBox replaced;
    replaced.setAutoSize(true);
    replaced.setPictureLater(folder.hostFile(QStringLiteral("later.png")));
    ASSERT_TRUE(replaced.loadPicture(folder.path(QStringLiteral("logo.bmp"))));
    EXPECT_EQ(replaced.size(), QSize(30, 12));
    // This is the last pixel of the waiting 20 by 8 picture and lies inside both. It would be red
    // if the waiting picture were still put over the loaded one.
    EXPECT_EQ(replaced.pixel(19, 7), qRgb(10, 200, 30));

    PictureBox cleared;
    cleared.setBackgroundColor(QColor(Grey));
    cleared.setPictureLater(folder.hostFile(QStringLiteral("later.png")));
    // Auto size is off in this box, so it is given the picture's size by hand.
    cleared.resize(20, 8);
    // The clear comes before any read, so the waiting picture must be dropped and not appear at
    // the first pixel call.
    cleared.clear();
    EXPECT_EQ(cleared.pixel(0, 0), Grey);
}
