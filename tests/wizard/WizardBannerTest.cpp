// The highlight banners: the sweep's pixels, its restart after a clear, and its end when the box is hidden.
#include "WizardHarness.h"

#include "platform/PictureBox.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace quillora::wizard {
namespace {

using testing::WizardRun;

using Pixel = std::pair<int, int>;

std::set<Pixel> blackPixels(const platform::PictureBox& box)
{
    std::set<Pixel> black;
    for (int y = 0; y < box.image().height(); ++y) {
        for (int x = 0; x < box.image().width(); ++x) {
            if ((box.pixel(x, y) & 0xFFFFFFu) == 0)
                black.insert({x, y});
        }
    }
    return black;
}

bool isBackground(const platform::PictureBox& box, int x, int y)
{
    return QColor(box.pixel(x, y)) == box.backgroundColor();
}

// The sweep steps in whole pixels of 15 twips; its columns are only checkable at that scale.
class Banner : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (platform::twipsPerPixelX() != 15)
            GTEST_SKIP() << "the screen is not at 15 twips per pixel";
        window = &run.start();
        box = find::banner(*window, 0);
        platform::doEvents();
        box->clear();
    }

    WizardRun run;
    WizardWindow* window = nullptr;
    platform::PictureBox* box = nullptr;
};

TEST_F(Banner, SweepLeavesAGradientARedEdgeAndTheTextPixels)
{
    const std::set<Pixel> text = blackPixels(*box);
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(box->image().width(), 257);
    ASSERT_EQ(box->image().height(), 17);

    find::bannerTimer(*window)->fire();

    EXPECT_FALSE(find::bannerTimer(*window)->running());
    EXPECT_EQ(blackPixels(*box), text);
    QRgb previous = qRgb(255, 255, 0);
    for (int x = 0; x <= 255; ++x) {
        std::set<QRgb> colours;
        for (int y = 0; y < 17; ++y) {
            if (!text.count({x, y}))
                colours.insert(box->pixel(x, y) | 0xFF000000u);
        }
        ASSERT_EQ(colours.size(), 1u) << "column " << x;
        const QRgb c = *colours.begin();
        EXPECT_EQ(qRed(c), qGreen(c)) << "column " << x;
        EXPECT_LE(qRed(c), qRed(previous)) << "column " << x;
        EXPECT_GE(qBlue(c), qBlue(previous)) << "column " << x;
        previous = c;
    }
    EXPECT_EQ(QColor(box->pixel(0, 8)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(box->pixel(1, 8)), QColor(255, 255, 1));
    EXPECT_EQ(QColor(box->pixel(128, 8)), QColor(233, 233, 106));
    EXPECT_EQ(QColor(box->pixel(255, 8)), QColor(212, 212, 212));
    for (int y = 0; y < 17; ++y) {
        if (!text.count({256, y})) {
            EXPECT_EQ(QColor(box->pixel(256, y)), QColor(255, 0, 0)) << "row " << y;
        }
    }
}

TEST_F(Banner, AClearDuringTheSweepStartsItAgainFromTheLeft)
{
    bool clearedMidway = false;
    QTimer::singleShot(0, box, [&] {
        clearedMidway = QColor(box->pixel(0, 8)) == QColor(255, 255, 0) && isBackground(*box, 200, 8);
        box->clear();
    });
    find::bannerTimer(*window)->fire();
    ASSERT_TRUE(clearedMidway);
    EXPECT_EQ(QColor(box->pixel(0, 8)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(box->pixel(255, 8)), QColor(212, 212, 212));
}

TEST_F(Banner, AHiddenBoxEndsItsSweep)
{
    QTimer::singleShot(0, box, [&] { run.next(); });
    find::bannerTimer(*window)->fire();
    EXPECT_EQ(window->currentStage(), 1);
    EXPECT_EQ(QColor(box->pixel(0, 8)), QColor(255, 255, 0));
    // Where it stops depends on when the system delivers the hiding; it never reaches the last column.
    EXPECT_TRUE(isBackground(*box, 255, 8));
    EXPECT_FALSE(find::bannerTimer(*window)->running());
}

TEST_F(Banner, ATickDuringASweepStartsNoSecondOne)
{
    bool secondRan = true;
    QTimer::singleShot(0, box, [&] {
        find::bannerTimer(*window)->fire();
        secondRan = !isBackground(*box, 200, 8);
    });
    find::bannerTimer(*window)->fire();
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(QColor(box->pixel(255, 8)), QColor(212, 212, 212));
}

TEST_F(Banner, ABannerPaintedDuringASweepGetsItsOwnSweepAfterwards)
{
    run.click(find::necessaryOnlyBox(*window)); // every stage, so stage 3's banner comes up
    box->clear();
    QTimer::singleShot(0, box, [&] {
        run.next();
        run.next();
        run.next();
    });
    find::bannerTimer(*window)->fire();
    ASSERT_EQ(window->currentStage(), 3);
    EXPECT_TRUE(find::bannerTimer(*window)->running());

    platform::PictureBox* stage3 = find::banner(*window, 4);
    stage3->clear();
    find::bannerTimer(*window)->fire();
    EXPECT_EQ(QColor(stage3->pixel(0, 8)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(stage3->pixel(255, 8)), QColor(212, 212, 212));
    EXPECT_FALSE(find::bannerTimer(*window)->running());
}

// At a desktop scale of 2 the banner is drawn in device pixels: its text as sharp as every other text, and
// every pixel of the sweep in the gradient's colour at its own place. The scale is set before the application
// starts, so the case runs in a child of its own.
TEST(BannerAtScaleTwo, TextIsSharpAndEveryDevicePixelHasItsGradientColour)
{
    static const char* const kChild = "QUILLORA_SCALE_TWO_CHILD";
    if (!qEnvironmentVariableIsSet(kChild)) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BannerAtScaleTwo.*")});
        ASSERT_TRUE(child.waitForFinished(120000)) << "the child did not finish";
        const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    if (platform::twipsPerPixelX() != 15)
        GTEST_SKIP() << "the screen is not at 15 twips per pixel";
    WizardRun run;
    WizardWindow& window = run.start();
    platform::PictureBox* box = find::banner(window, 0);
    platform::doEvents();
    box->clear();
    ASSERT_EQ(box->pixelRatio(), 2.0);
    ASSERT_EQ(box->image().width(), 514);
    ASSERT_EQ(box->image().height(), 34);

    const std::set<Pixel> text = blackPixels(*box);
    ASSERT_FALSE(text.empty());
    // Text drawn at half the resolution and doubled would fill whole two-by-two blocks.
    const bool sharp = std::any_of(text.begin(), text.end(), [&](const Pixel& p) {
        const int x = p.first & ~1, y = p.second & ~1;
        return !(text.count({x, y}) && text.count({x + 1, y}) && text.count({x, y + 1}) && text.count({x + 1, y + 1}));
    });
    EXPECT_TRUE(sharp);

    find::bannerTimer(window)->fire();

    EXPECT_EQ(blackPixels(*box), text);
    for (int x = 0; x < 514; ++x) {
        const double d = x * 7.5; // twips from the label's left edge
        const QColor gradient(static_cast<int>(std::nearbyint(255 - d * (43 / 3825.0))),
                              static_cast<int>(std::nearbyint(255 - d * (43 / 3825.0))),
                              static_cast<int>(std::nearbyint(d * (212 / 3825.0))));
        const QColor expected = x <= 510 ? gradient : x == 511 ? QColor(255, 0, 0) : box->backgroundColor();
        for (int y = 0; y < 34; ++y) {
            if (!text.count({x, y})) {
                ASSERT_EQ(QColor(box->pixel(x, y)), expected) << "pixel " << x << ", " << y;
            }
        }
    }
    // The box shows its image pixel for pixel, not scaled.
    // The box shows its image pixel for pixel, not scaled. (A grab is a paint from outside: it clears the
    // box for a new sweep once it has been drawn.)
    const QImage swept = box->image().copy();
    EXPECT_EQ(box->grab().toImage().convertToFormat(QImage::Format_RGB32), swept);
}

} // namespace
} // namespace quillora::wizard
