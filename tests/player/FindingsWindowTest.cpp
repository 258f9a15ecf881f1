// The findings window: the checker's findings for the folder played, each leading to its menu and button, and
// checked again as the files change.
#include "PlayerTestSupport.h"

#include "player/FindingsWindow.h"

#include <QApplication>
#include <QTreeWidget>

namespace quillora::player::test {
namespace {

enum Column { Kind, Menu, Button, Message };

class FindingsTest : public PlayerTest {
protected:
    // A main menu and a sub-menu, each with a button whose file is not on the CD, a name without a place, and a
    // menu nobody reaches.
    void writeFolder()
    {
        writeMenu({.buttons = {{"&Sub", "25", "quilsub.ini"}, {"&Read", "25", "\\readme.txt"}, {"E&xit", "25", ""}}});
        writeMenu({.caption = "Sub",
                   .buttons = {{"&Up", "25", ""}, {"&Guide", "25", "\\guide.txt"}, {"&Notes", "25", "notes.txt"}}},
                  QStringLiteral("quilsub.ini"));
        writeMenu({.caption = "Spare", .buttons = {{"&Up", "25", ""}}}, QStringLiteral("quilspare.ini"));
    }

    FindingsWindow& openFindings()
    {
        FindingsWindow* window = player->showFindings();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->checking(); }, 10000));
        list = testing::control<QTreeWidget>(window, QStringLiteral("Findings"));
        return *window;
    }
    // The row whose finding ends with "[code]" in that menu, or nullptr.
    QTreeWidgetItem* row(const char* code, const char* menu) const
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->text(Message).endsWith(QStringLiteral("[%1]").arg(QLatin1String(code))) &&
                item->text(Menu) == QLatin1String(menu))
                return item;
        }
        return nullptr;
    }
    // Enter on the finding's row, as the keyboard's user activates it.
    void activate(FindingsWindow& window, QTreeWidgetItem* item)
    {
        focus(window);
        list->setFocus();
        list->setCurrentItem(item);
        QTest::keyClick(list, Qt::Key_Return);
        waitForPlayer();
    }

    // Waited for as the active window itself: the findings window shares activation with the player, its parent.
    static void focus(QWidget& window)
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 5000));
    }
    // The player comes to the front: the findings window, its child, would count as active for it.
    void waitForPlayer() const
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == player.get(); }, 5000));
    }

    QTreeWidget* list = nullptr;
};

TEST_F(FindingsTest, EachFindingNamesItsMenuAndButtonAndKind)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    writeFolder();
    play();
    openFindings();
    ASSERT_NE(list, nullptr);

    struct Case {
        const char* code;
        const char* menu;
        const char* kind;
        const char* button;
    };
    for (const Case& c : {Case{"missing-target", "Quillora.ini", "Error", "2 \"Read\""},
                          Case{"missing-target", "quilsub.ini", "Error", "2 \"Guide\""},
                          Case{"relative-name", "quilsub.ini", "Warning", "3 \"Notes\""},
                          Case{"unreached-menu", "quilspare.ini", "Info", ""}}) {
        SCOPED_TRACE(std::string(c.code) + " " + c.menu);
        const QTreeWidgetItem* item = row(c.code, c.menu);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(Kind), QLatin1String(c.kind)); // the word, beside the icon
        EXPECT_FALSE(item->icon(Kind).isNull());
        EXPECT_EQ(item->text(Button), QLatin1String(c.button));
    }
    // The three kinds have three icons.
    const auto iconOf = [&](const char* code, const char* menu) { return row(code, menu)->icon(Kind).cacheKey(); };
    EXPECT_NE(iconOf("missing-target", "quilsub.ini"), iconOf("relative-name", "quilsub.ini"));
    EXPECT_NE(iconOf("relative-name", "quilsub.ini"), iconOf("unreached-menu", "quilspare.ini"));
    EXPECT_TRUE(testing::control<QLabel>(list->window(), QStringLiteral("SummaryLine"))
                    ->text()
                    .startsWith(QStringLiteral("2 errors, 2 warnings")));
}

TEST_F(FindingsTest, ActivatingAFindingShowsItsMenuWithItsButtonFocused)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    writeFolder();
    PlayerWindow& shown = play();
    FindingsWindow& window = openFindings();
    ASSERT_NE(list, nullptr);

    // A menu not on the way to the one shown becomes the first.
    activate(window, row("missing-target", "quilsub.ini"));
    EXPECT_EQ(shown.menuTrail(), QStringList{QStringLiteral("quilsub.ini")});
    EXPECT_EQ(QApplication::focusWidget(), button(1));
    activate(window, row("missing-target", "Quillora.ini"));
    EXPECT_EQ(shown.menuTrail(), QStringList{QStringLiteral("Quillora.ini")});
    EXPECT_EQ(QApplication::focusWidget(), button(1));

    // One on the way is gone back to; a double-click activates as Enter does.
    button(0)->click();
    ASSERT_EQ(shown.menuTrail().size(), 2);
    focus(window);
    const QPoint at = list->visualItemRect(row("missing-target", "Quillora.ini")).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at); // a double-click follows a click
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // QTest keeps the button of a double-click down (its own record of the buttons): let it go, or every later
    // move of the pointer, in this test or the next, is a drag.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    waitForPlayer();
    EXPECT_EQ(shown.menuTrail(), QStringList{QStringLiteral("Quillora.ini")});
    EXPECT_EQ(QApplication::focusWidget(), button(1));

    // The window's button shows the finding chosen; the menu shown is kept when it is the finding's.
    button(0)->click();
    focus(window);
    list->setCurrentItem(row("relative-name", "quilsub.ini"));
    testing::control<QPushButton>(&window, QStringLiteral("Show in Menu"))->click();
    waitForPlayer();
    EXPECT_EQ(shown.menuTrail().size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), button(2));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(FindingsTest, AFindingWhoseMenuIsGoneKeepsTheMenuShown)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    writeFolder();
    PlayerWindow& shown = play();
    FindingsWindow& window = openFindings();
    QTreeWidgetItem* item = row("missing-target", "quilsub.ini");
    ASSERT_NE(item, nullptr);
    // Activated before the next check has seen the file go.
    ASSERT_TRUE(QFile::remove(programFile(QStringLiteral("quilsub.ini"))));
    boxes.expect(platform::Answer::Ok);
    list->setCurrentItem(item);
    testing::control<QPushButton>(&window, QStringLiteral("Show in Menu"))->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.take()[0].text.contains(QStringLiteral("quilsub.ini")));
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.menuTrail(), QStringList{QStringLiteral("Quillora.ini")});
}

TEST_F(FindingsTest, FixingTheFolderMakesTheFindingGo)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    writeFolder();
    play();
    openFindings();
    ASSERT_NE(row("missing-target", "quilsub.ini"), nullptr);

    // The missing file appears at the CD's root.
    cd.write(QStringLiteral("guide.txt"), "the guide");
    EXPECT_TRUE(QTest::qWaitFor([&] { return row("missing-target", "quilsub.ini") == nullptr; }, 10000));
    EXPECT_NE(row("missing-target", "Quillora.ini"), nullptr);

    // A menu saved again without its bad button.
    writeMenu({.buttons = {{"&Sub", "25", "quilsub.ini"}, {"E&xit", "25", ""}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return row("missing-target", "Quillora.ini") == nullptr; }, 10000));

    // And a file taken away brings its finding back.
    ASSERT_TRUE(QFile::remove(cd.hostFile(QStringLiteral("guide.txt"))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return row("missing-target", "quilsub.ini") != nullptr; }, 10000));
}

} // namespace
} // namespace quillora::player::test
