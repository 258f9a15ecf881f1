// Where Qt's own message and input boxes appear: on their owner's window when it is shown, else on the screen,
// and never partly off the screen.
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace quillora::platform {
namespace {

struct Placement {
    const char* name;
    bool owner;
    bool ownerShown;
    // Where the owner's window lies, as fractions of the screen's free area (its top left corner).
    double ownerX;
    double ownerY;
};

class BoxPlacement : public ::testing::TestWithParam<Placement> {
protected:
    void SetUp() override
    {
        const Placement& p = GetParam();
        if (!p.owner)
            return;
        owner = std::make_unique<QWidget>();
        owner->setWindowTitle(QStringLiteral("Owner"));
        owner->resize(320, 200);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        owner->move(area.left() + static_cast<int>(p.ownerX * area.width()),
                    area.top() + static_cast<int>(p.ownerY * area.height()));
        if (p.ownerShown) {
            owner->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
        }
    }

    // Runs show with Qt's boxes and returns the box's outer rectangle as it was shown.
    template <typename Show> QRect placedBox(Show show)
    {
        QRect seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen = box->frameGeometry();
            box->reject();
        });
        poll.start(20);
        show();
        return seen;
    }

    void expectPlaced(const QRect& box)
    {
        ASSERT_FALSE(box.isNull()) << "no box was shown";
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(area.contains(box)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                        << box.height() << " is partly off the screen";
        const bool onOwner = owner && owner->isVisible();
        const QRect around = onOwner ? owner->frameGeometry() : area;
        // Where the box centred fits on the screen, it is centred, to the pixel the halving allows.
        QRect centred(QPoint(), box.size());
        centred.moveCenter(around.center());
        if (!area.contains(centred))
            return;
        EXPECT_LE(std::abs(box.center().x() - around.center().x()), 1) << (onOwner ? "owner" : "screen");
        EXPECT_LE(std::abs(box.center().y() - around.center().y()), 1) << (onOwner ? "owner" : "screen");
    }

    std::unique_ptr<QWidget> owner;
};

TEST_P(BoxPlacement, MessageBoxes)
{
    const QRect box = placedBox([this] {
        boxes().message(owner.get(),
                        QStringLiteral("A message long enough to give the box a width of its own, over\rtwo lines."),
                        QStringLiteral("Please Note"), Icon::Information, Buttons::Ok);
    });
    expectPlaced(box);
}

TEST_P(BoxPlacement, InputBoxes)
{
    const QRect box = placedBox([this] {
        boxes().input(owner.get(), QStringLiteral("Enter the caption:"), QStringLiteral("Caption"), QString());
    });
    expectPlaced(box);
}

INSTANTIATE_TEST_SUITE_P(Owners, BoxPlacement,
                         ::testing::Values(Placement{"OwnerShown", true, true, 0.2, 0.2},
                                           Placement{"OwnerHidden", true, false, 0.0, 0.0},
                                           Placement{"NoOwner", false, false, 0, 0},
                                           Placement{"OwnerPastTheRightAndBottomEdges", true, true, 0.9, 0.9},
                                           Placement{"OwnerInTheTopLeftCorner", true, true, 0.0, 0.0}),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

} // namespace
} // namespace quillora::platform
