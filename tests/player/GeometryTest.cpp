// Quilplay lays a menu out exactly as the editor's preview does: the same bitmap place, the same buttons,
// the same inner size, for a table of menus. The editor runs for real on the same folder.
#include "PlayerTestSupport.h"

#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/PreviewWindow.h"
#include "platform/PictureBox.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace quillora::player::test {
namespace {

// A menu and the size of its title bitmap. No expected positions are stored, since the editor's
// preview supplies them when the test runs.
struct GeometryCase {
    const char* name;
    TestMenu menu;
    int bitmapWidth;
    int bitmapHeight;
};

void PrintTo(const GeometryCase& c, std::ostream* out)
{
    *out << c.name;
}

// Buttons that differ in height alone. Heights stay text, as in the menu file, so a case can also
// hold "12.6", "abc" or nothing.
std::vector<TestButton> buttonsOfHeights(const std::vector<const char*>& heights)
{
    std::vector<TestButton> out;
    for (const char* height : heights)
        out.push_back({"&Button", height, "\\x.txt"});
    return out;
}

// The values lie on and beyond the edges on purpose: a gap of 20 beside one of 21, fractions, and
// heights that are empty, zero or no number. What each turns into is not stated here; the player
// only has to agree with the preview.
const std::vector<GeometryCase>& cases()
{
    static const std::vector<GeometryCase> table = {
        {"one_button", {.buttons = buttonsOfHeights({"25"})}, 120, 40},
        {"gap_zero_mixed_heights", {.buttons = buttonsOfHeights({"10", "40", "25", "150"})}, 200, 60},
        {"gap_twenty", {.gap = "20", .buttons = buttonsOfHeights({"25", "30", "35"})}, 90, 30},
        {"gap_with_fraction", {.gap = "7.9", .buttons = buttonsOfHeights({"25", "25"})}, 150, 50},
        {"gap_out_of_range", {.gap = "21", .buttons = buttonsOfHeights({"25", "25"})}, 150, 50},
        {"heights_rounded_and_not_numbers",
         {.gap = "3", .buttons = buttonsOfHeights({"12.6", "abc", "", "0", "31"})},
         160,
         45},
        {"twenty_buttons",
         {.gap = "2", .buttons = buttonsOfHeights({"11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                                                   "21", "22", "23", "24", "25", "26", "27", "28", "29", "30"})},
         300,
         20},
        {"exit_buttons", {.gap = "5", .buttons = {{"E&xit", "25", ""}, {"&Go", "30", "\\go.exe"}}}, 100, 100},
    };
    return table;
}

// PlayerTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class GeometryTest : public PlayerTest, public ::testing::WithParamInterface<GeometryCase> {};

// The preview's rectangles in its inner area, the player's in its menu area.
struct Laid {
    QRect bitmap;
    // Holds the visible buttons only, in index order; underlined runs parallel to it, one entry
    // for each button.
    std::vector<QRect> buttons;
    std::vector<bool> underlined;
    QSize inner;
};

// Reads the layout from the live widgets. isVisibleTo asks whether a button would show if the
// preview did, so a button counts even when the preview itself is not on screen.
Laid previewOf(editor::PreviewWindow& preview)
{
    Laid out{testing::control<QWidget>(&preview, QStringLiteral("Picture1"))->geometry(), {}, {}, preview.size()};
    for (int i = 0; i < editor::kPreviewButtons; ++i)
        if (auto* b = testing::control<QPushButton>(&preview, QStringLiteral("LButton[%1]").arg(i));
            b->isVisibleTo(&preview)) {
            out.buttons.push_back(b->geometry());
            out.underlined.push_back(b->font().underline());
        }
    return out;
}

// The inner size is taken from MenuArea and not from the window, which also holds the bars under
// the menu.
Laid playerOf(PlayerWindow& player)
{
    Laid out{testing::control<QWidget>(&player, QStringLiteral("Picture1"))->geometry(),
             {},
             {},
             testing::control<QWidget>(&player, QStringLiteral("MenuArea"))->size()};
    // The count is the player's own. As hidden buttons are skipped, the two lists can be compared
    // even if the windows have different numbers of button widgets.
    for (int i = 0; i < PlayerWindow::kButtons; ++i)
        if (auto* b = testing::control<QPushButton>(&player, QStringLiteral("LButton[%1]").arg(i));
            b->isVisibleTo(&player)) {
            out.buttons.push_back(b->geometry());
            out.underlined.push_back(b->font().underline());
        }
    return out;
}

TEST_P(GeometryTest, MenuAreaMatchesTheEditorsPreview)
{
    const GeometryCase& c = GetParam();
    // Written first, so writeMenu finds a logo.bmp and does not add its own of 120 by 40.
    writeBitmap(QStringLiteral("logo.bmp"), c.bitmapWidth, c.bitmapHeight);
    writeMenu(c.menu);
    write(QStringLiteral("INIProg.ini"), "flag\r\n");

    // The title is set for the whole process, so each program's own is put in place before its
    // window is built.
    platform::setProgramTitle(QStringLiteral("Quillora Menu Editor"));
    editor::EditorState state;
    editor::EditorWindow editor(state, QStringLiteral("Quillora.ini"));
    testing::settle();
    const Laid expected = previewOf(editor.preview());

    platform::setProgramTitle(kTitle);
    PlayerWindow& shown = play();
    const Laid actual = playerOf(shown);

    EXPECT_EQ(actual.bitmap, expected.bitmap);
    EXPECT_EQ(actual.buttons, expected.buttons);
    EXPECT_EQ(actual.underlined, expected.underlined);
    EXPECT_EQ(actual.inner, expected.inner);
    // Two layouts that both lost a button would still be equal; this ties them to the number the
    // menu file holds.
    ASSERT_EQ(actual.buttons.size(), c.menu.buttons.size());
    // The bars under the menu lie outside its area.
    EXPECT_GE(part("BackBar")->geometry().top(), actual.inner.height());
    EXPECT_GE(part("StatusLine")->geometry().top(), part("BackBar")->geometry().bottom());
    EXPECT_EQ(shown.width(), actual.inner.width());
}

TEST_F(PlayerTest, DemoMenusMatchTheEditorsPreview)
{
    copyDemo();
    write(QStringLiteral("INIProg.ini"), "flag\r\n");
    // Each file gets a fresh editor, which lives until the end of the round because its preview's
    // title is still read in the last check.
    for (const QString& file : {QStringLiteral("Quillora.ini"), QStringLiteral("quilmore.ini")}) {
        SCOPED_TRACE(file.toStdString());
        platform::setProgramTitle(QStringLiteral("Quillora Menu Editor"));
        editor::EditorState state;
        editor::EditorWindow editor(state, file);
        testing::settle();
        const Laid expected = previewOf(editor.preview());

        platform::setProgramTitle(kTitle);
        // The sub-menu has an expiry date; today lies before it.
        PlayerWindow& shown = play(file);
        const Laid actual = playerOf(shown);
        EXPECT_EQ(actual.bitmap, expected.bitmap);
        EXPECT_EQ(actual.buttons, expected.buttons);
        EXPECT_EQ(actual.underlined, expected.underlined);
        EXPECT_EQ(actual.inner, expected.inner);
        EXPECT_EQ(shown.windowTitle(), editor.preview().windowTitle());
    }
}

// A menu taller than the work area: the window and its title bar inside the work area, the menu whole in a
// scrolled area, and the button with the focus brought into view.
TEST_F(PlayerTest, ATallMenuStaysInsideTheWorkAreaAndScrollsToTheFocusedButton)
{
    // The first height gives a menu that should fit the work area, the other two ones that should
    // not.
    for (const char* height : {"150", "2000", "32767"}) {
        SCOPED_TRACE(height);
        writeMenu({.buttons = {{"&One", "25", "\\x.txt"}, {"&Tall", height, "\\x.txt"}, {"E&xit", "25", ""}}});
        PlayerWindow& shown = play();
        shown.show();
        testing::settle();
        const QRect work = shown.screen()->availableGeometry();
        // frameGeometry includes the title bar and borders, which geometry would leave out.
        EXPECT_TRUE(work.contains(shown.frameGeometry()))
            << "work " << work.height() << ", window at " << shown.frameGeometry().top() << " "
            << shown.frameGeometry().height() << " high";
        const auto* area = part("MenuArea");
        const auto* scroll = part<QScrollArea>("MenuScroll");
        const bool tall = std::string_view(height) != "150";
        // The 40 is the bitmap writeMenu makes and each 25 is one of the short buttons; the gap is
        // 0. For "150" this comes to 248, for "2000" to 2098.
        EXPECT_EQ(area->height(), 40 + 4 + 25 + QString::fromLatin1(height).toInt() + 25 + 4)
            << "the menu keeps its own size";
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), tall);
        // The last button lies below the tall one, so in a scrolled menu the focus has to bring it
        // into view.
        button(2)->setFocus();
        testing::settle();
        // mapTo takes the scroll position into account, giving the button's place as seen through
        // the viewport.
        const QRect exitInView(button(2)->mapTo(scroll->viewport(), QPoint(0, 0)), button(2)->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(exitInView));
        // Otherwise play() would build the next window while this one still exists, as the old one
        // is freed only when the new one is assigned.
        player.reset();
    }
}

// Only the GeometryTest case runs once per table entry; the PlayerTest ones run once each.
INSTANTIATE_TEST_SUITE_P(Menus, GeometryTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillora::player::test
