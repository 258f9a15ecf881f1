// Playing a menu: the demo walked through its sub-menu and back, access keys, what each command form's
// click says, --open through the desktop hook, exit buttons and the exit flag, the status line, expiry.
#include "PlayerTestSupport.h"

#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace quillora::player::test {
namespace {

using platform::Icon;

// An em dash with a space on both sides, which stands in box texts between what a command would do
// and the host path it leads to.
const QString kDash = QStringLiteral(" \u2014 ");

// The trail must go from one menu to two and back to one, twice: once left by Backspace and once
// by the bar's button. Title and picture size are compared after the first return, so a menu that
// changed the trail without redrawing the window would be caught.
TEST_F(PlayerTest, DemoSubMenuWalkThereAndBack)
{
    copyDemo();
    PlayerWindow& shown = play();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Quillora Demo CD"));
    EXPECT_EQ(shownCaptions(), (QStringList{QStringLiteral("&Read the guide"), QStringLiteral("&Browse the CD"),
                                            QStringLiteral("Visit our &web site"), QStringLiteral("&More..."),
                                            QStringLiteral("E&xit")}));
    // Back has nothing to return to while the trail holds one menu. The same check after the
    // sub-menu opens expects the opposite.
    EXPECT_FALSE(part<QPushButton>("BackButton")->isEnabled());

    button(3)->click(); // "&More..." opens quilmore.ini in the same window
    EXPECT_EQ(shown.menuTrail(), (QStringList{QStringLiteral("Quillora.ini"), QStringLiteral("quilmore.ini")}));
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("More to explore"));
    EXPECT_EQ(shownCaptions(), (QStringList{QStringLiteral("&Notepad"), QStringLiteral("&Back to the main menu")}));
    EXPECT_EQ(picture()->size(), QSize(300, 60)); // subhead.bmp
    EXPECT_TRUE(part<QPushButton>("BackButton")->isEnabled());

    // The key is sent to a menu button, not to the window, so Backspace has to work while the
    // focus is among the buttons.
    QTest::keyClick(button(0), Qt::Key_Backspace);
    EXPECT_EQ(shown.menuTrail(), QStringList{QStringLiteral("Quillora.ini")});
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Quillora Demo CD"));
    // The height goes 90, 60, 90: the main menu's own bitmap is back, not the sub-menu's.
    EXPECT_EQ(picture()->size(), QSize(300, 90));

    button(3)->click();
    part<QPushButton>("BackButton")->click(); // the bar's button does the same
    EXPECT_EQ(shown.menuTrail(), QStringList{QStringLiteral("Quillora.ini")});

    // No answer was queued in this test, as opening a sub-menu and going back are both silent.
    EXPECT_TRUE(boxes.shown().empty());
}

// An exit button closes one menu, not the window. From a trail of two it leaves one and the window
// stays; from a trail of one it hides the window and emits ended() once.
TEST_F(PlayerTest, ExitButtonClosesTheMenuThenEndsAtTheMainMenu)
{
    // An empty command, the third field, is what makes an exit button. The caption plays no part:
    // "&Leave" in the sub-menu is one as well.
    writeMenu({.buttons = {{"&Sub", "25", "quilsub.ini"}, {"E&xit", "25", ""}}});
    writeMenu({.caption = "Sub", .buttons = {{"&Leave", "25", ""}}}, QStringLiteral("quilsub.ini"));
    PlayerWindow& shown = play();
    // A spy counts from the moment it is attached, so it has to exist before the first click for
    // the counts 0 and 1 below to mean anything.
    QSignalSpy ended(&shown, &PlayerWindow::ended);
    // Exit buttons are told apart by an underlined font; a button with a command keeps the plain
    // one.
    EXPECT_TRUE(button(1)->font().underline());
    EXPECT_FALSE(button(0)->font().underline());

    button(0)->click();
    ASSERT_EQ(shown.menuTrail().size(), 2);
    button(0)->click(); // the sub-menu's exit button goes back
    EXPECT_EQ(shown.menuTrail(), QStringList{QStringLiteral("Quillora.ini")});
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(ended.count(), 0);

    // With one menu in the trail Backspace must do nothing, unlike the exit button. Had it closed
    // the window, ended() would have been emitted before the last click.
    QTest::keyClick(button(0), Qt::Key_Backspace); // nothing before the main menu
    EXPECT_TRUE(shown.isVisible());

    button(1)->click();
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(ended.count(), 1);
}

// Goes through Alt+S, U alone, G alone, "&" and Alt+C in one window. Each step relies on the menu
// the last one left: U exists only in the sub-menu, G and C only in the main menu.
TEST_F(PlayerTest, AccessKeysWithAltAndAlone)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the CD is drive D: here
    // In "Fish && &Chips" the doubled "&&" is a literal ampersand and the key is C. Its empty
    // command makes it the exit button, so pressing it shows up as ended().
    writeMenu(
        {.buttons = {{"&Sub", "25", "quilsub.ini"}, {"&Guide", "25", "\\guide.txt"}, {"Fish && &Chips", "25", ""}}});
    writeMenu({.caption = "Sub", .buttons = {{"&Up", "25", ""}}}, QStringLiteral("quilsub.ini"));
    cd.write(QStringLiteral("guide.txt"), "guide");
    PlayerWindow& shown = play();
    QSignalSpy ended(&shown, &PlayerWindow::ended);
    // QApplication::focusWidget() is null while no window of the program is active, and the key
    // clicks below are sent to what it returns. The test therefore stops here if activation fails.
    shown.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));

    // Qt presses a button for its access key as an animated click, which ends a moment later.
    QTest::keyClick(&shown, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.menuTrail().size() == 2; }, 2000));
    // A letter without Alt takes effect inside the key click itself, so the trail is checked right
    // after it with no wait, unlike Alt+S above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U); // the letter alone
    EXPECT_EQ(shown.menuTrail().size(), 1);

    // The answer is queued before the key, because the box comes up and is answered while the key
    // is still being handled. The tests below queue theirs ahead of the click for the same reason.
    boxes.expect(platform::Answer::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.take()[0].text.startsWith(QStringLiteral("would open D:\\guide.txt")));

    // "&&" is a plain "&", not an access key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Ampersand);
    // Had "&" been taken for an access key, the exit button would have been pressed and the count
    // would be 1.
    EXPECT_EQ(ended.count(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 2000));
}

// When several buttons have one access key, pressing it moves the focus to the next of them and
// round again, skipping buttons with other keys. Here R goes between buttons 0 and 2 and passes
// over "E&xit" at 1.
TEST_F(PlayerTest, SharedAccessKeyMovesTheFocusBetweenItsButtonsAndPressesNone)
{
    // Both R buttons open a sub-menu, so a press by mistake would give a trail of two, which the
    // loop checks for after each key.
    writeMenu({.buttons = {{"&Read", "25", "quilsub.ini"}, {"E&xit", "25", ""}, {"&Run", "25", "quilsub.ini"}}});
    writeMenu({.caption = "Sub", .buttons = {{"&Up", "25", ""}}}, QStringLiteral("quilsub.ini"));
    PlayerWindow& shown = play();
    QSignalSpy ended(&shown, &PlayerWindow::ended);
    shown.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    // The first button has the focus when a menu opens. The expected positions below are counted
    // from there.
    ASSERT_EQ(QApplication::focusWidget(), button(0));

    // The steps depend on their order, as each starts from the focus the last one left: 0 to 2, 0,
    // 2, 0 and 2 again. Caps Lock, Alt and Shift must make no difference to where it goes.
    struct Step {
        char key; // as typed: a capital stands for Caps Lock
        Qt::KeyboardModifiers modifiers;
        // Index of the button that must have the focus after the key, counted from 0.
        int focused;
    } steps[] = {{'r', Qt::NoModifier, 2},
                 {'r', Qt::NoModifier, 0},
                 {'R', Qt::NoModifier, 2},
                 {'r', Qt::AltModifier, 0},
                 {'r', Qt::ShiftModifier, 2}};
    for (const Step& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        testing::settle();
        EXPECT_EQ(QApplication::focusWidget(), button(step.focused)) << step.key << " " << int(step.modifiers);
        EXPECT_EQ(shown.menuTrail().size(), 1);
    }
    EXPECT_TRUE(boxes.shown().empty());
    // A key only one button has presses it, whatever its case.
    QTest::keyClick(QApplication::focusWidget(), 'X');
    // The capital X with no modifier matches "E&xit", which is the only button with that key, so
    // it is pressed and the main menu ends.
    EXPECT_EQ(ended.count(), 1);
}

// The window system takes titles of bounded length only (X11 ends the program past a few hundred kilobytes): a
// caption of any length gives a title cut to the platform's limit.
TEST_F(PlayerTest, ALongCaptionGivesABoundedTitle)
{
    // The string has to outlive writeMenu, which is given a pointer into it through c_str().
    const std::string caption(1'000'000, 'c');
    writeMenu({.caption = caption.c_str(), .buttons = {{"E&xit", "25", ""}}});
    PlayerWindow& shown = play();
    // The title must be exactly the limit long, so the cut may neither drop the title altogether
    // nor take off more than it has to.
    EXPECT_EQ(shown.windowTitle(), QString(platform::kWindowTitleLimit, QLatin1Char('c')));
}

// A title bitmap that is present but unreadable does not stop the menu. The window opens with a
// blank area in its place, and the status line gives the checker's finding, ending in its
// bracketed code.
TEST_F(PlayerTest, TitleBitmapThatWillNotLoadGivesTheCheckersReason)
{
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The explicit "PNG" overrides the format Qt would take from the .bmp suffix, so the file
    // exists and holds an image, but not a BMP.
    image.save(programFile(QStringLiteral("logo.bmp")), "PNG");
    writeMenu({.buttons = {{"E&xit", "25", ""}}});
    PlayerWindow& shown = play();
    EXPECT_TRUE(shown.statusText().startsWith(QStringLiteral("Quillora.ini: the title bitmap \"logo.bmp\" ")))
        << shown.statusText().toStdString();
    EXPECT_TRUE(shown.statusText().endsWith(QStringLiteral("[bitmap-unreadable]"))) << shown.statusText().toStdString();
    // The size is converted from twips instead of being written in pixels. At 15 twips to the
    // pixel, for instance, it would be 273 by 225.
    EXPECT_EQ(picture()->size(), platform::twipsRect(0, 0, 4095, 3375).size()); // the blank area
}

// Two texts are compared: statusText() keeps the whole sentence, while the label shows it on two
// lines with an ellipsis inside the path. The file name and the ending after it are what a user
// needs, so the cut must spare them.
TEST_F(PlayerTest, LongStatusLosesTheMiddleOfItsPathAndKeepsWhatFollows)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the CD is drive D: here
    const QString deep = QStringLiteral("\\docs\\a folder with a long name\\another folder deeper down\\yet one "
                                        "more folder\\missing-guide.txt");
    // The menu below is given a pointer into this array, so it is kept in a variable of its own.
    const QByteArray command = deep.toLatin1();
    writeBitmap(QStringLiteral("logo.bmp"), 360, 40); // a menu as wide as most: the ending fits, the middle not
    // The last field is the exit flag, and "1" adds ", then the menu closes" to the sentence. That
    // gives the test some text after the path which must survive the cut.
    writeMenu({.buttons = {{"&Gone", "25", command.constData(), "", "1"}}});
    PlayerWindow& shown = play();
    // The status line describes the button under the pointer, so the pointer has to be over it
    // first.
    QTest::mouseMove(button(0));
    testing::settle();
    auto* status = part<QLabel>("StatusLine");
    // The complete path, middle folders included, is still in statusText(); only the label's own
    // text is shortened.
    EXPECT_TRUE(
        shown.statusText().startsWith(QStringLiteral("Quillora.ini: button 1 \"Gone\" opens the document D:") + deep));
    EXPECT_TRUE(shown.statusText().endsWith(QStringLiteral("missing-guide.txt (not found), then the menu closes")))
        << shown.statusText().toStdString();
    const QStringList lines = status->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << status->text().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Quillora.ini: button 1 \"Gone\" opens")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\u2026")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("missing-guide.txt (not found), then the menu closes")))
        << lines[1].toStdString();
    // Measured with the label's own font and inner width, so the check holds whatever font the
    // machine supplies.
    for (const QString& line : lines)
        EXPECT_LE(status->fontMetrics().horizontalAdvance(line), status->contentsRect().width()) << line.toStdString();
}

// The script the menu session is held to, played on the window itself: its clicks, keys and Back, the boxes it
// shows, where the focus goes, and the menus shown after each step.
TEST_F(PlayerTest, FollowsTheSessionScript)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the fixture CD is drive D:
    const QDir fixture(QStringLiteral(QUILLORA_FIXTURES "/session/cd"));
    QDirIterator files(fixture.path(), QDir::Files, QDirIterator::Subdirectories);
    // The fixture is copied file by file into the test's CD under the same relative paths.
    // QFile::fileName() returns the full path the file was opened with, not just its last part,
    // which is why relativeFilePath() can work on it.
    while (files.hasNext()) {
        QFile source(files.next());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        cd.write(fixture.relativeFilePath(source.fileName()), source.readAll());
    }
    QFile script(QStringLiteral(QUILLORA_FIXTURES "/session/script.txt"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly | QIODevice::Text));
    // Empty until a "start" line has made a window to watch. The script has to begin with "start",
    // since the other inputs need that window.
    std::unique_ptr<QSignalSpy> ended;
    while (!script.atEnd()) {
        // readLine() keeps the line end, which trimmed() removes. Otherwise a blank line would not
        // count as empty.
        const QString line = QString::fromUtf8(script.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        SCOPED_TRACE(line.toStdString());
        // A line has three parts: the input, the steps it causes separated by commas, and the
        // menus shown afterwards or "end". Take "click 2 | show | Quillora.ini quilsub.ini": the
        // second button is clicked, no box is expected, the first button gets the focus, and the
        // trail must hold those two names.
        const QStringList parts = line.split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 3);
        const QStringList input = parts[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList steps = parts[1].split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Quilplay shows a box for each message and for each command it would run.
        int expectedBoxes = 0;
        // Button number counted from 1, as in the script; -1 means the line says nothing about the
        // focus and the check is skipped. The last step that sets it wins, so "show, focus 3"
        // expects the third button.
        int focused = -1;
        for (const QString& step : steps) {
            const QString kind = step.trimmed().section(QLatin1Char(' '), 0, 0);
            if (kind == QStringLiteral("message") || kind == QStringLiteral("problem") || kind == QStringLiteral("run"))
                ++expectedBoxes;
            if (kind == QStringLiteral("focus"))
                focused = step.trimmed().section(QLatin1Char(' '), 1).toInt();
            // A newly shown menu puts the focus on its first button.
            if (kind == QStringLiteral("show"))
                focused = 1;
        }
        // Queued ahead of the input for every kind of line, "start" included, as a menu may show a
        // message while it opens.
        for (int i = 0; i < expectedBoxes; ++i)
            boxes.expect(platform::Answer::Ok);
        if (input[0] == QStringLiteral("start")) {
            // The date is fixed, so no expiry in the fixture depends on the day the test is run.
            play(input[1], QDate(2026, 6, 1));
            ended = std::make_unique<QSignalSpy>(player.get(), &PlayerWindow::ended);
            player->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(player.get()));
        } else if (input[0] == QStringLiteral("click")) {
            // The script counts buttons from 1 and button() from 0: "click 2" presses button(1).
            button(input[1].toInt() - 1)->click();
        } else if (input[0] == QStringLiteral("key")) {
            // The character is passed on as written, so the script can tell "R" from "r".
            QTest::keyClick(QApplication::focusWidget(), input[1].at(0).toLatin1());
        } else {
            ASSERT_EQ(input[0], QStringLiteral("back"));
            part<QPushButton>("BackButton")->click();
        }
        testing::settle();
        // take() also empties the list, so each script line counts only its own boxes.
        EXPECT_EQ(int(boxes.take().size()), expectedBoxes);
        if (parts[2].trimmed() == QStringLiteral("end")) {
            // After the end there is no trail or focus left to compare, hence the continue. A
            // later "start" line would attach a fresh spy with its count at 0.
            EXPECT_EQ(ended->count(), 1);
            EXPECT_FALSE(player->isVisible());
            continue;
        }
        // The trail is compared from the main menu to the menu shown, with one space between the
        // names.
        EXPECT_EQ(player->menuTrail().join(QLatin1Char(' ')), parts[2].trimmed());
        if (focused > 0) {
            EXPECT_EQ(QApplication::focusWidget(), button(focused - 1));
        }
    }
    // Fails if the script had no "start" line, so an empty or fully commented script cannot pass
    // unnoticed.
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->count(), 1);
}

// One command form: what goes into a menu with a single button, and the box its click must bring.
struct CommandCase {
    // Also the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    const char* command;
    const char* argument;
    // The box's text; "%cd" stands for the CD's host folder, "%1" after a finding's prefix.
    const char* text;
    // Information goes with the "would ..." texts, Exclamation with the checker's findings.
    Icon icon;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it, failures would
// show the raw bytes of the struct, pointers included.
void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds the parameter to a fixture that already is a test. TestWithParam would
// bring in a second testing::Test base.
class CommandBoxTest : public PlayerTest, public ::testing::WithParamInterface<CommandCase> {};

const CommandCase kCommandCases[] = {
    {"cd_document", "\\docs\\guide.txt", "", "would open D:\\docs\\guide.txt \u2014 %cd/docs/guide.txt",
     Icon::Information},
    {"cd_program_with_argument", "\\setup.exe", "/quiet", "would start D:\\setup.exe /quiet \u2014 %cd/setup.exe",
     Icon::Information},
    {"cd_folder", "\\docs\\", "", "would open the folder D:\\docs \u2014 %cd/docs", Icon::Information},
    {"cd_root", "\\", "", "would open the folder D:\\ \u2014 %cd", Icon::Information},
    // The CD's own letter is found, spelled as on disk (and the checker warns of the letter elsewhere).
    {"drive_letter", "d:\\DOCS\\Guide.TXT", "", "would open D:\\docs\\guide.txt \u2014 %cd/docs/guide.txt",
     Icon::Information},
    {"web_page", "http://www.example.com/quillora/", "", "would open the web page http://www.example.com/quillora/",
     Icon::Information},
    {"missing_on_the_cd", "\\docs\\missing.txt", "",
     "Quillora.ini:13: error: button 1 \"&Try\": \\docs\\missing.txt is not on the CD (D:\\docs\\missing.txt) "
     "[missing-target]",
     Icon::Exclamation},
    {"missing_on_the_users_disk", "C:\\Quillora-none\\tool.exe", "",
     "Quillora.ini:13: info: button 1 \"&Try\": C:\\Quillora-none\\tool.exe names the user's own disk C:, not the "
     "disc [local-disk]\r\n"
     "Quillora.ini: button 1 \"&Try\" starts the program C:\\Quillora-none\\tool.exe \u2192 /Quillora-none/tool.exe "
     "(not found)",
     Icon::Exclamation},
    {"drive_this_machine_lacks", "Q:\\setup.exe", "",
     "Quillora.ini:13: warning: button 1 \"&Try\": Q:\\setup.exe names drive Q:, but a CD gets another letter on "
     "each machine: the CD form (\\setup.exe) works everywhere [other-drive]\r\n"
     "Quillora.ini: button 1 \"&Try\" starts the program Q:\\setup.exe (not found)",
     Icon::Exclamation},
    // A name without a drive or "\" is never looked for: where the menu program would look depends on the machine.
    {"bare_name", "readme.txt", "",
     "Quillora.ini:13: warning: button 1 \"&Try\": \"readme.txt\" has no drive and does not begin with \"\\\": "
     "where it is looked for depends on the machine; the CD form (\\folder\\name) works everywhere "
     "[relative-name]\r\n"
     "Quillora.ini: button 1 \"&Try\" opens the document readme.txt (where it is looked for is not fixed)",
     Icon::Exclamation},
    {"leading_outside_the_folder", "..\\..\\etc\\passwd", "",
     "Quillora.ini:13: warning: button 1 \"&Try\": \"..\\..\\etc\\passwd\" has no drive and does not begin with "
     "\"\\\": where it is looked for depends on the machine; the CD form (\\folder\\name) works everywhere "
     "[relative-name]\r\n"
     "Quillora.ini: button 1 \"&Try\" opens the document ..\\..\\etc\\passwd (where it is looked for is not fixed)",
     Icon::Exclamation},
    {"ini_outside_the_mask", "other.ini", "",
     "Quillora.ini:13: warning: button 1 \"&Try\": \"other.ini\" does not match quil*.ini: the menu program opens "
     "it as a document, not as a sub-menu [ini-not-submenu]\r\n"
     "Quillora.ini: button 1 \"&Try\" opens the document other.ini (where it is looked for is not fixed)",
     Icon::Exclamation},
    {"missing_sub_menu", "quilnone.ini", "",
     "Quillora.ini:13: error: button 1 \"&Try\": the sub-menu \"quilnone.ini\" is not in the program folder "
     "(D:\\Quillora\\quilnone.ini) [missing-submenu]",
     Icon::Exclamation},
};

// Each case gets a menu with one button, whose click must show exactly one box and leave the menu
// open, whether or not the target exists.
TEST_P(CommandBoxTest, ClickSaysWhatWouldHappen)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the CD is drive D: here
    const CommandCase& c = GetParam();
    cd.write(QStringLiteral("docs/guide.txt"), "guide");
    cd.write(QStringLiteral("setup.exe"), "MZ");
    // This file and other.ini do exist, so the cases for bare names show that such a name is not
    // looked for even when a file of that name is there.
    write(QStringLiteral("readme.txt"), "readme");
    write(QStringLiteral("other.ini"), "not a menu");
    writeMenu({.buttons = {{"&Try", "25", c.command, c.argument}}});
    PlayerWindow& shown = play();

    boxes.expect(platform::Answer::Ok);
    button(0)->click();
    const auto shownBoxes = boxes.take();
    ASSERT_EQ(shownBoxes.size(), 1u);
    // The CD's folder on the host differs from run to run, so it is filled in here:
    // "%cd/docs/guide.txt" becomes that folder followed by "/docs/guide.txt". fromUtf8 decodes the
    // dashes and arrows in the literals.
    EXPECT_EQ(shownBoxes[0].text, QString::fromUtf8(c.text).replace(QStringLiteral("%cd"), cd.hostPath()));
    EXPECT_EQ(shownBoxes[0].caption, kTitle);
    EXPECT_EQ(shownBoxes[0].icon, c.icon);
    EXPECT_EQ(shown.menuTrail().size(), 1); // the exit flag is 0: the menu stays
    EXPECT_TRUE(shown.isVisible());
}

// The case's name replaces the running number, giving for example
// Forms/CommandBoxTest.ClickSaysWhatWouldHappen/cd_root.
INSTANTIATE_TEST_SUITE_P(Forms, CommandBoxTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands in for the desktop while it lives: it records each URL handed over and gives a fixed
// answer. The hook is one for the whole process and is cleared, not restored, at the end, so two
// of these must not overlap.
class DesktopHook {
public:
    // With answer false the desktop refuses, and the URL is recorded all the same.
    explicit DesktopHook(bool answer = true)
    {
        // The hook holds this object's address, so the object must stay where it is until the
        // destructor has run.
        platform::testing::setDesktopOpenHook([this, answer](const QUrl& url) {
            opened.push_back(url);
            return answer;
        });
    }
    // Runs before the list is destroyed, so the hook cannot write to a list that is gone.
    ~DesktopHook() { platform::testing::setDesktopOpenHook(nullptr); }
    std::vector<QUrl> opened;
};

// With opening turned on, documents, folders and web pages go to the desktop without a box, and
// the status line reports them. A program still gets the "would start" box it has without that
// option.
TEST_F(PlayerTest, OpenForRealGoesToTheDesktopButNeverRunsPrograms)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the CD is drive D: here
    cd.write(QStringLiteral("docs/guide.txt"), "guide");
    cd.write(QStringLiteral("setup.exe"), "MZ");
    writeMenu({.buttons = {{"&Guide", "25", "\\docs\\guide.txt"},
                           {"&Folder", "25", "\\docs\\"},
                           {"&Web", "25", "www.example.com"},
                           {"&Setup", "25", "\\setup.exe"}}});
    // Installed before the window plays, so no click can reach the real desktop.
    DesktopHook desktop;
    // The third argument turns on opening for real; the tests that leave it out get a box for each
    // command.
    play(QStringLiteral("Quillora.ini"), QDate(2026, 12, 20), true);

    button(0)->click();
    button(1)->click();
    button(2)->click();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(desktop.opened, (std::vector<QUrl>{QUrl::fromLocalFile(cd.hostFile(QStringLiteral("docs/guide.txt"))),
                                                 QUrl::fromLocalFile(cd.hostFile(QStringLiteral("docs"))),
                                                 QUrl(QStringLiteral("http://www.example.com"))}));
    EXPECT_EQ(player->statusText(), QStringLiteral("Quillora.ini: opened www.example.com"));

    boxes.expect(platform::Answer::Ok);
    button(3)->click();
    // Still the three from before: the program was not handed over.
    EXPECT_EQ(desktop.opened.size(), 3u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.take()[0].text,
              QStringLiteral("would start D:\\setup.exe") + kDash + cd.hostFile(QStringLiteral("setup.exe")));
}

// Four targets are held back for different reasons: a launcher file, a shell script, a plain text
// file marked executable, and an address whose scheme is not among the four allowed.
TEST_F(PlayerTest, OpenForRealNeverHandsTheDesktopWhatItWouldRun)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the CD is drive D: here
    cd.write(QStringLiteral("tools/setup.desktop"), "[Desktop Entry]\nType=Application\nExec=true\n");
    cd.write(QStringLiteral("tools/install.sh"), "#!/bin/sh\ntrue\n");
    cd.write(QStringLiteral("tools/plain.txt"), "text");
    // The execute permission is the only thing that sets this file apart from an ordinary text
    // document, so it alone must be enough for the refusal.
    ASSERT_TRUE(QFile::setPermissions(cd.hostFile(QStringLiteral("tools/plain.txt")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    writeMenu({.buttons = {{"&Launcher", "25", "\\tools\\setup.desktop"},
                           {"&Script", "25", "\\tools\\install.sh"},
                           {"&Marked", "25", "\\tools\\plain.txt"},
                           {"&File page", "25", "file:///etc/passwd"}}});
    DesktopHook desktop;
    play(QStringLiteral("Quillora.ini"), QDate(2026, 12, 20), true);
    // A refusal is said in a box each time, so one answer is queued for each click.
    for (int i = 0; i < 4; ++i) {
        boxes.expect(platform::Answer::Ok);
        button(i)->click();
    }
    EXPECT_TRUE(desktop.opened.empty());
    const auto shownBoxes = boxes.take();
    ASSERT_EQ(shownBoxes.size(), 4u);
    // The usual "would open" text comes first and the reason follows on a line of its own. The
    // next two boxes are checked by that reason alone.
    EXPECT_EQ(shownBoxes[0].text, QStringLiteral("would open D:\\tools\\setup.desktop") + kDash +
                                      cd.hostFile(QStringLiteral("tools/setup.desktop")) +
                                      QStringLiteral("\r\nNot opened: the desktop would start it as a program."));
    EXPECT_TRUE(shownBoxes[1].text.endsWith(QStringLiteral("Not opened: the desktop would start it as a program.")));
    EXPECT_TRUE(shownBoxes[2].text.endsWith(QStringLiteral("Not opened: the desktop would start it as a program.")));
    // Any address with a scheme is described as a web page, even file:, and is then refused for
    // its scheme. The path behind it is not opened as a document either.
    EXPECT_EQ(shownBoxes[3].text, QStringLiteral("would open the web page file:///etc/passwd\r\nNot opened: only "
                                                 "http, https, ftp and mailto addresses are opened."));
}

// The box names what is missing, read from PATH as Qt's own opener looks there: xdg-open, or else a
// program for that kind of file.
TEST_F(PlayerTest, DesktopThatRefusesIsSaidWithWhatIsMissing)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the CD is drive D: here
    cd.write(QStringLiteral("docs/guide.txt"), "guide");
    writeMenu({.buttons = {{"&Guide", "25", "\\docs\\guide.txt"}}});
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // PATH belongs to the whole process, so the old value is kept and put back once both clicks
    // are done.
    const QByteArray oldPath = qgetenv("PATH");
    // The desktop refuses both times. What changes between the two clicks is whether PATH has an
    // xdg-open, and the message must follow that.
    DesktopHook desktop(false);
    play(QStringLiteral("Quillora.ini"), QDate(2026, 12, 20), true);

    // An empty folder as the whole PATH hides any xdg-open the machine has.
    qputenv("PATH", QFile::encodeName(bin.path()));
    boxes.expect(platform::Answer::Ok);
    button(0)->click();
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 3\n");
    opener.close();
    // A program found through PATH has to be executable, so writing the file is not enough.
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    boxes.expect(platform::Answer::Ok);
    button(0)->click();
    qputenv("PATH", oldPath);

    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 2u);
#ifndef Q_OS_WIN
    EXPECT_EQ(shown[0].text, QStringLiteral("Nothing could open D:\\docs\\guide.txt: the program xdg-open is missing. "
                                            "Install the package xdg-utils (sudo apt install xdg-utils)."));
#endif
    // With xdg-open present the blame moves to the missing program for that kind of file.
    EXPECT_EQ(shown[1].text, QStringLiteral("Nothing could open D:\\docs\\guide.txt: no program for that kind of file "
                                            "is set up. Install one, or choose one in the desktop's settings."));
    EXPECT_EQ(shown[0].icon, Icon::Exclamation);
}

// The flag takes effect only once the command has been carried out, and closes one menu. A
// document closes the sub-menu, a missing target leaves it open, and a sub-menu takes its place in
// the trail.
TEST_F(PlayerTest, ExitFlagClosesTheMenuAfterTheCommand)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    cd.write(QStringLiteral("docs/guide.txt"), "guide");
    writeMenu({.buttons = {{"&Sub", "25", "quilsub.ini"}}});
    // The fifth field is the exit flag, set on all three buttons, so the different outcomes come
    // from their commands alone.
    writeMenu({.caption = "Sub",
               .buttons = {{"&Guide", "25", "\\docs\\guide.txt", "", "1"},
                           {"&Missing", "25", "\\none.txt", "", "1"},
                           {"&Other", "25", "quilother.ini", "", "1"}}},
              QStringLiteral("quilsub.ini"));
    writeMenu({.caption = "Other", .buttons = {{"&Quit", "25", "", "", "1"}}}, QStringLiteral("quilother.ini"));
    PlayerWindow& shown = play();
    QSignalSpy ended(&shown, &PlayerWindow::ended);

    button(0)->click();
    boxes.expect(platform::Answer::Ok);
    button(0)->click(); // the box, then the sub-menu closes
    ASSERT_EQ(boxes.take().size(), 1u);
    EXPECT_EQ(shown.menuTrail(), QStringList{QStringLiteral("Quillora.ini")});

    // The first click closed the sub-menu, so it is opened again for the next two.
    button(0)->click();
    boxes.expect(platform::Answer::Ok);
    button(1)->click(); // a missing target: the finding, and the menu stays, for nothing ran
    ASSERT_EQ(boxes.take().size(), 1u);
    EXPECT_EQ(shown.menuTrail(), (QStringList{QStringLiteral("Quillora.ini"), QStringLiteral("quilsub.ini")}));

    // The trail stays at two entries, with quilother.ini where quilsub.ini was. Leaving it
    // therefore leads to the main menu, not back to quilsub.ini.
    button(2)->click(); // a sub-menu with the exit flag takes the place of the menu shown
    EXPECT_EQ(shown.menuTrail(), (QStringList{QStringLiteral("Quillora.ini"), QStringLiteral("quilother.ini")}));
    button(0)->click();
    EXPECT_EQ(shown.menuTrail(), QStringList{QStringLiteral("Quillora.ini")});
    // Only sub-menus were closed, so the window never ended.
    EXPECT_EQ(ended.count(), 0);
}

// With no button under the pointer the line holds just the menu's file name. Over a button it adds
// the number, the caption without its "&", and where the command leads.
TEST_F(PlayerTest, StatusLineNamesTheFileAndTheTargetUnderThePointer)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the CD is drive D: here
    copyDemo();
    PlayerWindow& shown = play();
    EXPECT_EQ(shown.statusText(), QStringLiteral("Quillora.ini"));
    // QRect::bottom() is the last row inside the area, so a line directly below it starts one
    // pixel further down.
    EXPECT_GE(part("StatusLine")->geometry().top(), part("MenuArea")->geometry().bottom());

    QTest::mouseMove(button(0));
    testing::settle();
    EXPECT_EQ(
        shown.statusText(),
        QStringLiteral("Quillora.ini: button 1 \"Read the guide\" opens the document D:\\docs\\guide.txt \u2192 ") +
            cd.hostFile(QStringLiteral("docs/guide.txt")));
    QTest::mouseMove(button(4));
    testing::settle();
    // The text counts buttons from 1, so button(4) is "button 5".
    EXPECT_EQ(shown.statusText(), QStringLiteral("Quillora.ini: button 5 \"Exit\" closes the menu"));

    button(3)->click();
    QTest::mouseMove(button(0));
    testing::settle();
    EXPECT_EQ(shown.statusText(),
              QStringLiteral("quilmore.ini: button 1 \"Notepad\" starts the program C:\\Windows\\notepad.exe \u2192 "
                             "/Windows/notepad.exe with the argument \"\\docs\\guide.txt\" (not found)"));
    // Moving off the buttons drops the description, and the name left is that of the sub-menu now
    // shown.
    QTest::mouseMove(part("StatusLine"));
    testing::settle();
    EXPECT_EQ(shown.statusText(), QStringLiteral("quilmore.ini"));
}

// The expiry date itself already counts as due: nothing on 30 December 2030, the message on the
// 31st and from then on. The message does not lock the menu, which still opens after it.
TEST_F(PlayerTest, ExpiryMessageComesFirstWhenDue)
{
    copyDemo();
    // A main menu without an expiry of its own, so that quilmore.ini can also be entered as a
    // sub-menu.
    writeMenu({.buttons = {{"&More", "25", "quilmore.ini"}}}, QStringLiteral("quilstart.ini"));
    struct Case {
        QDate today;
        bool shown;
    };
    // The demo's sub-menu expires on 2030-12-31.
    for (const Case& c :
         {Case{QDate(2030, 12, 30), false}, Case{QDate(2030, 12, 31), true}, Case{QDate(2031, 1, 1), true}}) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        if (c.shown)
            boxes.expect(platform::Answer::Ok);
        // The day is passed in, so the outcome does not depend on the clock.
        play(QStringLiteral("quilmore.ini"), c.today);
        const auto shownBoxes = boxes.take();
        ASSERT_EQ(shownBoxes.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(shownBoxes[0].text,
                      QStringLiteral("This demo CD has expired.\r\nPlease ask for the new edition."));
            EXPECT_EQ(shownBoxes[0].caption, kTitle);
        }
    }

    // Entering the sub-menu shows its message before the sub-menu itself.
    boxes.expect(platform::Answer::Ok);
    PlayerWindow& shown = play(QStringLiteral("quilstart.ini"), QDate(2031, 1, 1));
    // Starting shows nothing, so the answer queued above is still waiting for the click that opens
    // the expired sub-menu.
    EXPECT_TRUE(boxes.take().empty());
    button(0)->click();
    EXPECT_EQ(boxes.take().size(), 1u);
    EXPECT_EQ(shown.menuTrail().last(), QStringLiteral("quilmore.ini"));
}

// The year 2000 is long past by the date played, but the day of -1 leaves the date incomplete, and
// an incomplete date is never due.
TEST_F(PlayerTest, ExpiryWithAPartMissingNeverShows)
{
    writeMenu({.year = "2000", .month = "1", .day = "-1", .message = "old", .buttons = {{"&A", "25", ""}}});
    play(QStringLiteral("Quillora.ini"), QDate(2030, 1, 1));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PlayerTest, MissingMainMenuIsSaidAndNothingShows)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the CD is drive D: here
    PlayOptions options;
    options.fileName = QStringLiteral("Quillora.ini");
    options.today = QDate(2026, 12, 20);
    // Built directly instead of through play(), because the return value and the reason from
    // start() are what is tested.
    PlayerWindow shown(options);
    QString problem;
    EXPECT_FALSE(shown.start(&problem));
    EXPECT_EQ(problem, QStringLiteral("Quillora.ini is not in the program folder (D:\\Quillora)"));
    EXPECT_FALSE(shown.isVisible());

    // A menu beside the program folder is not played by a name that leads there.
    cd.write(QStringLiteral("outside.ini"), menuBytes({.buttons = {{"E&xit", "25", ""}}}));
    // The program folder now has a proper menu and outside.ini is one too, so the refusals below
    // are due to the names alone.
    writeMenu({.buttons = {{"E&xit", "25", ""}}});
    // A parent step, a path from the root, a full path and a name relative to the drive. Each is
    // refused, and the message quotes it as given.
    for (const QString& name : {QStringLiteral("..\\outside.ini"), QStringLiteral("\\outside.ini"),
                                QStringLiteral("D:\\outside.ini"), QStringLiteral("D:outside.ini")}) {
        options.fileName = name;
        PlayerWindow named(options);
        EXPECT_FALSE(named.start(&problem)) << name.toStdString();
        EXPECT_EQ(problem, name + QStringLiteral(" is not in the program folder (D:\\Quillora)"));
        EXPECT_FALSE(named.isVisible());
    }
}

// The status line counts the buttons the window cannot show, and only when there are any.
TEST_F(PlayerTest, ButtonsPastTheTwentyShownAreCountedInTheStatusLine)
{
    QUILLORA_NEEDS_DRIVE_TABLE(); // the CD is drive D: here
    // The two sides of the limit: 20 buttons all fit and the line stays plain, while 21 bring the
    // note with both numbers.
    for (const int count : {20, 21}) {
        TestMenu menu;
        for (int i = 0; i < count; ++i)
            menu.buttons.push_back({"B", "10", ""});
        writeMenu(menu);
        PlayerWindow& shown = play();
        EXPECT_EQ(shown.statusText(),
                  count == 20 ? QStringLiteral("Quillora.ini")
                              : QStringLiteral("Quillora.ini: only the first 20 of its 21 buttons are shown"));
        // The window goes before the next round writes its menu, so the second count is read by a
        // new window. The reference above is not valid after this.
        player.reset();
    }
}

} // namespace
} // namespace quillora::player::test

namespace quillora::player::test {
namespace {

// The menus are read in the code page the program folder records, whatever the platform's.
TEST_F(PlayerTest, ReadsTheMenusInTheFoldersRecordedCodePage)
{
    TestMenu menu;
    // Four Cyrillic letters as eight UTF-8 bytes. Read in a code page of one byte per character
    // they would give a title of eight characters.
    menu.caption = "\xd0\x9c\xd0\xb5\xd0\xbd\xd1\x8e";
    menu.buttons = {{"&\xd0\xa1\xd0\xbf\xd1\x80\xd0\xb0\xd0\xb2\xd0\xba\xd0\xb0", "25", ""}};
    writeMenu(menu);
    // Code page 65001 is UTF-8. The file has to be there before play(), which reads the menu.
    write(QStringLiteral("Quillora.cpg"), "65001\r\n");
    PlayerWindow& shown = play();
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("\u041c\u0435\u043d\u044e"));
    // The "&" is still in front of its letter after decoding, so an access key outside ASCII keeps
    // its place.
    EXPECT_EQ(shownCaptions(), QStringList{QStringLiteral("&\u0421\u043f\u0440\u0430\u0432\u043a\u0430")});
}

} // namespace
} // namespace quillora::player::test
