// Quilplay's windows as the keyboard's user meets them: one control to each access key, every label's key leading
// to a control, Tab going as the eye does, and the status lines said as they change.
#include "PlayerTestSupport.h"

#include "player/DiscMaking.h"
#include "player/FindingsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTreeWidget>
#include <functional>

namespace quillora::player::test {
namespace {

// Gives each test a menu already playing, with three buttons and a second menu file beside it, and
// opens the further windows on demand through its two helpers, of which makeDisc() goes by way of
// findings().
class AccessKeysTest : public PlayerTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, and both menu files are written before play(), so that
        // they are there when the menu starts.
        PlayerTest::SetUp();
        writeMenu({.buttons = {{"&Guide", "25", "\\guide.txt"}, {"&Sub", "25", "quilsub.ini"}, {"E&xit", "25", ""}}});
        writeMenu({.caption = "Sub", .buttons = {{"&Up", "25", ""}}}, QStringLiteral("quilsub.ini"));
        play();
    }
    FindingsWindow* findings()
    {
        // The window checks the disc after it has opened, so this waits up to 10 seconds until it
        // is done and its texts and buttons have settled. After a timeout the failure is recorded
        // but the window is still returned.
        FindingsWindow* window = player->showFindings();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->checking(); }, 10000));
        return window;
    }
    // The Make Disc Image dialog as the Findings window opens it, or nullptr where this build makes no images.
    QDialog* makeDisc()
    {
        FindingsWindow* window = findings();
        if (!discMakingBuilt())
            return nullptr;
        // The dialog is looked up straight after the click, so the click must open it without
        // blocking; a dialog run by exec() would hold the test here.
        testing::control<QPushButton>(window, QStringLiteral("MakeDiscButton"))->click();
        auto* dialog = window->findChild<QDialog*>(QStringLiteral("MakeDiscDialog"));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
};

TEST_F(AccessKeysTest, EachWindowGivesEachAccessKeyToOneControl)
{
    // The list holds functions and not windows, so each window is opened only when its turn comes,
    // and a failure is traced to it by name.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows = {
        {"the player", [&] { return static_cast<QWidget*>(player.get()); }},
        {"Findings", [&] { return static_cast<QWidget*>(findings()); }},
        {"Make Disc Image", [&] { return static_cast<QWidget*>(makeDisc()); }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        QWidget* window = open();
        if (!window)
            continue; // not built here
        EXPECT_EQ(testing::accessKeyFaults(window), QStringList());
    }
}

TEST_F(AccessKeysTest, TheCheckerOfAccessKeysFindsSharedKeysAndLabelsLeadingNowhere)
{
    // Each widget here is one case. Save and Show share S; the first label has a key but no buddy
    // to pass the focus to. A doubled ampersand, one before a space and one before a bracket make
    // no key, and the hidden button does not count, or N would be reported as shared too.
    QWidget window;
    auto* first = new QPushButton(QStringLiteral("&Save"), &window);
    new QPushButton(QStringLiteral("&Show"), &window);
    new QLabel(QStringLiteral("&Name:"), &window);
    new QLabel(QStringLiteral("Tom && Jerry, Tom & Jerry, an ampersand (&)"), &window);
    auto* hidden = new QPushButton(QStringLiteral("&Name"), &window);
    hidden->hide();
    EXPECT_EQ(testing::accessKeyFaults(&window),
              (QStringList{QStringLiteral("label \"&Name:\" has an access key but no buddy"),
                           QStringLiteral("Alt+S is shared by QPushButton \"&Save\", QPushButton \"&Show\"")}));
    // Two changes clear both faults: Save moves to V and leaves S to Show, and the first label,
    // the one findChild() returns, gets a buddy.
    first->setText(QStringLiteral("Sa&ve"));
    window.findChild<QLabel*>()->setBuddy(first);
    EXPECT_EQ(testing::accessKeyFaults(&window), QStringList());
}

// Alt and a letter belong to the menu's own buttons: Findings has Ctrl+Shift+F, even from a button whose key is F.
TEST_F(AccessKeysTest, ControlShiftFOpensTheFindingsFromAMenuButtonWhoseKeyIsF)
{
    writeMenu({.buttons = {{"&Files", "25", "\\guide.txt"}, {"E&xit", "25", ""}}});
    play();
    player->activateWindow();
    // Shortcuts reach only the active window, and activation comes from the window system some
    // time after it is asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == player.get(); }, 5000));
    button(0)->setFocus();
    // Kept to compare with afterwards, since pressing the menu's button would change the status
    // line.
    const QString before = player->statusText();
    QTest::keyClick(button(0), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto* window = player->findChild<FindingsWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(player->statusText(), before); // the button was not pressed
    EXPECT_TRUE(testing::control<QPushButton>(player.get(), QStringLiteral("FindingsButton"))
                    ->toolTip()
                    .contains(QStringLiteral("Ctrl+Shift+F")));
}

TEST_F(AccessKeysTest, TheFindingsSummaryIsSaidByItsText)
{
    QWidget* window = findings();
    auto* summary = testing::control<QLabel>(window, QStringLiteral("SummaryLine"));
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(summary);
    ASSERT_NE(said, nullptr);
    // Without this, an empty label with an empty name would pass the comparison below.
    EXPECT_FALSE(summary->text().isEmpty());
    // An accessible name set on the label would be read out in place of its text and could fall
    // behind as the summary changes; the two must be the same.
    EXPECT_EQ(said->text(QAccessible::Name), summary->text());
}

TEST_F(AccessKeysTest, EnterPressesTheFocusedButtonOfTheFindingsWindow)
{
    QWidget* window = findings();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000));
    auto* close = testing::control<QPushButton>(window, QStringLiteral("CloseButton"));
    close->setFocus();
    // A Qt push button answers Space by itself, but Enter only when it is auto-default, which it
    // is from the start only inside a QDialog.
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
}

TEST_F(AccessKeysTest, MakeDiscImageStartsInTheImageBoxAndTabsAsTheEyeReads)
{
    QDialog* dialog = makeDisc();
    if (!dialog)
        GTEST_SKIP() << "no disc images in this build";
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 5000));
    // The walk starts from wherever the focus already is, without setting it, so the first name in
    // the list also checks where the dialog puts the focus on opening.
    QWidget* at = QApplication::focusWidget();
    QStringList order;
    // Tab stops form a ring with no end of their own, so the walk is cut off after the eight that
    // are expected.
    for (int i = 0; i < 8 && at; ++i, at = testing::nextTabStop(at))
        order << at->objectName();
    // Show in Folder waits for an image; Tab passes it by.
    EXPECT_EQ(order, (QStringList{"ImageBox", "LabelBox", "MenuProgramBox", "AutorunBox", "ChecksumsBox", "ReportBox",
                                  "MakeButton", "CancelButton"}));
}

TEST_F(AccessKeysTest, MakeDiscImageAgainBringsBackTheDialogOpen)
{
    QDialog* dialog = makeDisc();
    if (!dialog)
        GTEST_SKIP() << "no disc images in this build";
    FindingsWindow* window = findings();
    testing::control<QPushButton>(window, QStringLiteral("MakeDiscButton"))->click();
    // One dialog, and the same object as before: a second click must neither add another nor
    // replace the first, in which the user may have typed already.
    EXPECT_EQ(window->findChildren<QDialog*>(QStringLiteral("MakeDiscDialog")), QList<QDialog*>{dialog});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 5000));
}

} // namespace
} // namespace quillora::player::test
