// The title bitmap's frames logo1.bmp, logo2.bmp, ... advance with the frame delay in the four styles,
// stepped by the held timer as a fake clock.
#include "PlayerTestSupport.h"

#include "menudef/MenuModel.h"
#include "platform/PictureBox.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace quillora::player::test {
namespace {

const QRgb kTitle = qRgb(10, 10, 10);
const QRgb kFrames[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)};

class AnimationTest : public PlayerTest {
protected:
    void writePicture(const QString& name, QRgb colour, QSize size = {120, 40})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "BMP"));
        write(name, bytes);
    }
    // logo.bmp and its frames logo1.bmp .. logoN.bmp, each a colour of its own.
    void writeFrames(int count)
    {
        writePicture(QStringLiteral("logo.bmp"), kTitle);
        for (int i = 0; i < count; ++i)
            writePicture(QStringLiteral("logo%1.bmp").arg(i + 1), kFrames[i]);
    }
    // The frame the picture shows, by its colour: 0 for the title bitmap, -1 for anything else.
    int pictureFrame()
    {
        const QRgb shown = picture()->pixel(5, 5) & 0xffffff;
        if (shown == (kTitle & 0xffffff))
            return 0;
        for (int i = 0; i < 3; ++i)
            if (shown == (kFrames[i] & 0xffffff))
                return i + 1;
        return -1;
    }
};

struct StyleCase {
    int style;
    std::vector<int> frames; // what each tick shows
    bool runsOn;             // the timer still runs after the last tick
};

TEST_F(AnimationTest, FramesAdvanceInEachStyle)
{
    const StyleCase cases[] = {
        {0, {1, 2, 3, 3, 3}, false},
        {1, {1, 2, 3, 1, 2, 3, 1}, true},
        {2, {1, 2, 3, 2, 1, 1, 1}, false},
        {3, {1, 2, 3, 2, 1, 2, 3, 2}, true},
    };
    writeFrames(3);
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(menudef::kAnimationStyleCaptions[static_cast<std::size_t>(c.style)].data());
        const QByteArray style = QByteArray::number(c.style);
        writeMenu({.frameDelay = "150", .style = style.constData(), .buttons = {{"E&xit", "25", ""}}});
        PlayerWindow& shown = play();
        EXPECT_EQ(timer()->interval(), 150);
        EXPECT_EQ(pictureFrame(), 0);
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            timer()->fire();
            seen.push_back(pictureFrame());
            EXPECT_EQ(shown.shownFrame(), seen.back());
        }
        EXPECT_EQ(seen, c.frames);
        EXPECT_EQ(timer()->running(), c.runsOn);
        EXPECT_EQ(picture()->size(), QSize(120, 40));
    }
}

TEST_F(AnimationTest, NoFramesShowsTheBitmapAlone)
{
    writePicture(QStringLiteral("logo.bmp"), kTitle);
    writePicture(QStringLiteral("logo2.bmp"), kFrames[1]); // frames count from 1: without logo1 there are none
    writeMenu({.style = "1", .buttons = {{"E&xit", "25", ""}}});
    play();
    EXPECT_FALSE(timer()->running());
    timer()->fire();
    EXPECT_EQ(pictureFrame(), 0);
}

TEST_F(AnimationTest, NumberingEndsAtTheFirstGapAndEachMenuStartsAfresh)
{
    writeFrames(2);
    writePicture(QStringLiteral("logo4.bmp"), kFrames[2]);
    writePicture(QStringLiteral("other.bmp"), kTitle, {80, 30});
    writeMenu({.style = "1", .buttons = {{"&Sub", "25", "quilsub.ini"}}});
    writeMenu({.bitmap = "other.bmp", .buttons = {{"&Up", "25", ""}}}, QStringLiteral("quilsub.ini"));
    play();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        timer()->fire();
        seen.push_back(pictureFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2}));

    // The animation never holds input up: the buttons work between frames, and a menu without frames stops it.
    button(0)->click();
    EXPECT_FALSE(timer()->running());
    EXPECT_EQ(picture()->size(), QSize(80, 30));
    button(0)->click();
    EXPECT_TRUE(timer()->running());
    EXPECT_EQ(pictureFrame(), 0);
    timer()->fire();
    EXPECT_EQ(pictureFrame(), 1);
}

TEST_F(AnimationTest, RealTimerAdvancesWithTheDelay)
{
    platform::testing::holdTimers(false);
    writeFrames(3);
    writeMenu({.frameDelay = "10", .style = "0", .buttons = {{"E&xit", "25", ""}}});
    PlayerWindow& shown = play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.shownFrame() == 3; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer()->running(); }, 5000));
}

} // namespace
} // namespace quillora::player::test
