// The editor window: start-up, the Information frame, help, the name boxes' guard, leaving.
#include "EditorTestSupport.h"

#include "platform/Controls.h"
#include "platform/Paths.h"
#include "platform/PictureBox.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace quillora::editor::test {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Drives a whole editor window through its widgets and checks what comes of it in the message
// boxes, in the preview and in the files of the program folder. A test typically writes a menu
// file, calls start(), acts by key, click or setter, and compares. Answers to message boxes are
// queued with boxes.expect before the step that raises them, and boxes.take hands back the boxes
// shown since the last call. The fixture holds the folder apart from the editor, so a test can end
// the window and start again on the same files.
const QString kFirstUseNotice = QStringLiteral("Before begining, please read the Information screen fully,\r\n"
                                               "it will allow you to make full use of Quillora in a minimum time.\r\n"
                                               "Scroll down to read the text fully.\r\n"
                                               "\r\n"
                                               "Remember you can click \"More Info\" (the blue text) to bring\r\n"
                                               "the Information Screen up again");

// Compared with INIProg.ini byte for byte, so the closing CR LF counts as much as the words.
const QByteArray kFlagFile = "This file is a flag that just says you have previously used the program, delete it to "
                             "bring up the first use message.\r\n";

using EditorWindowTest = EditorTest;

// Starts twice on one folder. The first start passes true, as the tests that expect the first-use
// notice do; the second has only the flag file left by the first to tell it that the notice was
// already shown.
TEST_F(EditorWindowTest, FirstUseShowsInformationOnceAndWritesTheFlagFile)
{
    // With a menu file in place the not-found box stays away, so the notice is the one box to
    // answer.
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(2)));
    folder.writeBitmap(QStringLiteral("logo.bmp"), 100, 40);
    boxes.expect(Answer::Ok);
    start({}, true);

    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], kFirstUseNotice, QStringLiteral("Please Note"), Icon::Information);
    // isVisibleTo asks whether the frame would show if the editor did, so the check does not
    // depend on the window being on screen.
    EXPECT_TRUE(informationFrame(*editor)->isVisibleTo(editor.get()));
    EXPECT_EQ(informationFrame(*editor)->geometry(), QRect(QPoint(0, 0), editor->size()))
        << "covers the whole inner area";
    EXPECT_EQ(folder.read(QStringLiteral("INIProg.ini")), kFlagFile);
    // Neither loading the menu nor showing the frame may count as a change to the menu.
    EXPECT_FALSE(editor->modified());

    // The next start finds the flag file: no frame, no notice.
    editor.reset();
    start();
    EXPECT_TRUE(boxes.take().empty());
    EXPECT_FALSE(informationFrame(*editor)->isVisibleTo(editor.get()));
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("Test"));
    // The window's own focusWidget names the child that has or would get the focus, so the window
    // need not be active as it must for QApplication::focusWidget.
    EXPECT_EQ(editor->focusWidget(), openButton(*editor));
}

// Links in the program folder that lead out of it: the menu is not read, the flag file not written there.
TEST_F(EditorWindowTest, LinksOutOfTheProgramFolderAreNotFollowed)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("passwd"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file outside is a valid menu captioned "Test". Were the link followed, the menu
        // would load and that caption would appear in the box, which the check on captionBox below
        // rules out.
        f.write(menuBytes(numberedButtons(3)));
    }
    ASSERT_TRUE(QFile::link(secret, folder.hostFile(QStringLiteral("Quillora.ini"))));
    // This link points at a file that does not exist yet. Writing the flag file through it would
    // create "flag" in the outside folder, and the listing at the end would then hold two names
    // instead of one.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("flag")), folder.hostFile(QStringLiteral("INIProg.ini"))));
    if (!QFileInfo(folder.hostFile(QStringLiteral("Quillora.ini"))).isSymbolicLink())
        GTEST_SKIP() << "a link here is a shortcut file, not a second name for the file";
    boxes.expect(Answer::Ok); // INI File not found.
    boxes.expect(Answer::Ok); // the first-use notice
    start({}, true);

    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("INI File not found."));
    EXPECT_NE(captionBox(*editor)->text(), QStringLiteral("Test"));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"passwd"}) << "the flag file went outside";
}

// Pins the fixed design: sizes, ranges, accessible names and tab order. Expected sizes go through
// twipsRect, so they follow its conversion to pixels and are not written here as pixel counts.
TEST_F(EditorWindowTest, DesignWindowAndKeyboard)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(1)));
    start();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Menu Editor - Quillora"));
    EXPECT_EQ(editor->size(), platform::twipsRect(0, 0, 2670, 6855).size());
    EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(editor->x(), 0);
    EXPECT_FALSE(editor->windowIcon().isNull());
    EXPECT_FALSE(preview().windowIcon().isNull());
    // Copies of one QIcon share a cache key, so different keys show that the two windows were
    // given different icons.
    EXPECT_NE(editor->windowIcon().cacheKey(), preview().windowIcon().cacheKey());
    EXPECT_EQ(fileNameBox(*editor)->geometry(), platform::twipsRect(120, 5040, 1575, 285));
    EXPECT_EQ(saveButton(*editor)->geometry(), platform::twipsRect(120, 6360, 1215, 375));
    EXPECT_EQ(buttonCountBar(*editor)->minimum(), 1);
    EXPECT_EQ(buttonCountBar(*editor)->maximum(), 20);
    EXPECT_EQ(buttonCountBar(*editor)->pageStep(), 2);
    EXPECT_EQ(gapBar(*editor)->maximum(), 20);
    EXPECT_EQ(gapBar(*editor)->pageStep(), 5);
    EXPECT_EQ(bitmapBox(*editor)->accessibleName(), QStringLiteral("Bitmap to be used*"));
    EXPECT_EQ(gapBar(*editor)->accessibleName(), QStringLiteral("Gap between Buttons"));
    EXPECT_EQ(moreInfoLink(*editor)->accessibleName(), QStringLiteral("More Info"));
    EXPECT_EQ(moreInfoLink(*editor)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(moreInfoLink(*editor)->font().underline());

    // The tab order as twelve widgets, checked as eleven neighbouring pairs. nextInFocusChain also
    // returns widgets that take no focus, such as labels, so no other widget may stand between two
    // of these. Where the chain goes after the exit button is left open.
    const std::vector<QWidget*> order = {openButton(*editor),       buttonCountBar(*editor), gapBar(*editor),
                                         bitmapBox(*editor),        moreInfoLink(*editor),   captionBox(*editor),
                                         defaultNameCheck(*editor), fileNameBox(*editor),    animationButton(*editor),
                                         expiryButton(*editor),     saveButton(*editor),     exitButton(*editor)};
    for (std::size_t k = 0; k + 1 < order.size(); ++k)
        EXPECT_EQ(order[k]->nextInFocusChain(), order[k + 1]) << order[k]->objectName().toStdString();
}

// Every horizontal scroll bar: Left lowers and Right raises its value, as on every scroll bar of the desktop;
// the page keys move by its large step, Home and End go to its ends.
TEST_F(EditorWindowTest, ArrowKeysLowerAndRaiseEveryHorizontalScrollBar)
{
    // Five buttons and a gap of "5" start both bars at 5, far enough from their ends that three
    // presses of Left are not cut short.
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(5), "5"));
    folder.writeBitmap(QStringLiteral("logo.bmp"), 100, 40);
    start();
    editor->show();
    editor->activateWindow();
    // QApplication::focusWidget is null while no window of the program is active, and the keys
    // below are sent to whatever it returns.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));

    // From the bar that has the focus, the values after Left, Left, Left, Right, PageDown, PageUp, End, Home.
    const auto pressKeys = [](QScrollBar* bar) {
        std::vector<int> values;
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageDown,
                                  Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
            // The key goes to the widget with the focus and not straight to the bar. If a key
            // moved the focus away, the bar would stop changing and the recorded values would show
            // it.
            QTest::keyClick(QApplication::focusWidget(), key);
            values.push_back(bar->value());
        }
        return values;
    };

    // The gap bar is reached as a user reaches it: Shift+Tab from the bitmap name box.
    bitmapBox(*editor)->setFocus();
    QTest::keyClick(bitmapBox(*editor), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), gapBar(*editor));
    // From 5: three Lefts give 4, 3, 2 and Right gives 3; the page step of 5 goes to 8 and back to
    // 3; End and Home reach 20 and 0.
    EXPECT_EQ(pressKeys(gapBar(*editor)), (std::vector<int>{4, 3, 2, 3, 8, 3, 20, 0}));
    EXPECT_EQ(gapValue(*editor)->text(), QStringLiteral("0"));

    QTest::keyClick(gapBar(*editor), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), buttonCountBar(*editor));
    // The same keys from 5 with a page step of 2: 3 goes to 5 and back to 3. Home stops at 1, as
    // this bar's minimum is 1 and not 0.
    EXPECT_EQ(pressKeys(buttonCountBar(*editor)), (std::vector<int>{4, 3, 2, 3, 5, 3, 20, 1}));
    EXPECT_EQ(buttonCountValue(*editor)->text(), QStringLiteral("1"));

    // Queued before the click on button 0, because that click opens the dialog and the dialog is
    // driven from in here. It ends with Cancel, which closes the dialog again.
    modal.expect([&](QDialog& dialog) {
        auto* properties = qobject_cast<ButtonPropertiesDialog*>(&dialog);
        ASSERT_NE(properties, nullptr);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        heightBar(*properties)->setFocus();
        // The height starts at 25, so Left gives 24 first. The page step is 8, taking 23 to 31 and
        // back, and the range runs from 0 to 100.
        EXPECT_EQ(pressKeys(heightBar(*properties)), (std::vector<int>{24, 23, 22, 23, 31, 23, 100, 0}));
        EXPECT_EQ(heightValue(*properties)->text(), QStringLiteral("0"));
        cancelButton(*properties)->click();
    });
    button(0)->click();
}

// Both windows are centred on their outer size, frame included, once the window system has given them a frame.
TEST_F(EditorWindowTest, WindowsAreCentredOnTheirFrames)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(3)));
    folder.writeBitmap(QStringLiteral("logo.bmp"), 100, 40);
    start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview()));
    testing::settle();

    const QRect outer = editor->frameGeometry();
    // Without a frame the outer and inner heights are equal, and the centring check below could
    // not tell which of them was used.
    ASSERT_GT(outer.height(), editor->height()) << "the window system gives no frame here";
    EXPECT_EQ(outer.left(), 0);
    // Integer division drops the half pixel: a screen 768 high and a window 487 high with its
    // frame leave 281, so the top is at 140.
    EXPECT_EQ(outer.top(), (platform::screenSizePixels().height() - outer.height()) / 2);

    // The preview's own layout places it from its frame's size: laying it out again moves nothing.
    const QRect shown = preview().frameGeometry();
    preview().relayout();
    EXPECT_EQ(preview().frameGeometry(), shown);
}

// One command line as the user gives it, and the bare file name the editor must make of it.
struct CommandLineCase {
    const char* argument;
    const char* name;
};

// Joins the editor fixture to the parameter; each case runs on a fixture of its own, so no file or
// window carries over to the next.
class CommandLineTest : public EditorTest, public ::testing::WithParamInterface<CommandLineCase> {};

// Only the name counts; the file is looked for in the program folder, never in the folder named.
TEST_P(CommandLineTest, TakesTheNameAndLoadsItFromTheProgramFolder)
{
    QByteArray elsewhere = menuBytes(numberedButtons(1));
    // The copy in the other folder differs in caption and in button count (1 against 3), so the
    // checks at the end tell which file was loaded. The line ends are part of the search text, so
    // that only a whole line reading "Test" is replaced.
    elsewhere.replace("\r\nTest\r\n", "\r\nElsewhere\r\n");
    folder.write(QStringLiteral("d/quil2.ini"), elsewhere); // D:\quil2.ini, the D drive's current folder
    folder.write(QStringLiteral("quil2.ini"), menuBytes(numberedButtons(3)));
    start(QString::fromLatin1(GetParam().argument));
    EXPECT_EQ(editor->currentFileName, QString::fromLatin1(GetParam().name));
    EXPECT_EQ(fileNameBox(*editor)->text(), QString::fromLatin1(GetParam().name));
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("Test"));
    EXPECT_EQ(buttonCountBar(*editor)->value(), 3);
}

// A drive with a folder, a drive alone and a bare name must all come out as the same name.
INSTANTIATE_TEST_SUITE_P(Forms, CommandLineTest,
                         ::testing::Values(CommandLineCase{"C:\\MENUS\\quil2.ini", "quil2.ini"},
                                           CommandLineCase{"D:quil2.ini", "quil2.ini"},
                                           CommandLineCase{"quil2.ini", "quil2.ini"}));

// A name that leads into a folder, typed on the command line or read from a menu's title bitmap line, loads
// nothing from there.
TEST_F(EditorWindowTest, NamesWithAFolderLoadNothingFromIt)
{
    folder.write(QStringLiteral("sub/quil3.ini"), menuBytes(numberedButtons(3)));
    folder.writeBitmap(QStringLiteral("sub/logo.bmp"), 200, 60);
    boxes.expect(Answer::Ok);
    // The file exists under sub, so the not-found box shows that the folder part was not followed.
    start(QStringLiteral("sub/quil3.ini"));
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], QStringLiteral("INI File not found."), kTitle);
    EXPECT_FALSE(editor->ready());

    for (const char* bitmap : {"sub\\logo.bmp", "sub/logo.bmp"}) {
        QByteArray menu = menuBytes(numberedButtons(1));
        // Puts the path in place of the title bitmap's line. The backslash and the forward slash
        // are each tried, since either could lead into the folder.
        menu.replace("\r\nlogo.bmp\r\n", QByteArray("\r\n") + bitmap + "\r\n");
        folder.write(QStringLiteral("Quillora.ini"), menu);
        start();
        EXPECT_TRUE(editor->ready()) << bitmap;
        // The picture in sub is the only one written here and measures 200 by 60, so any other
        // size means it was not loaded. The menu itself still loads: a refused bitmap does not
        // stop the editor from being ready.
        EXPECT_NE(picture(preview())->size(), QSize(200, 60)) << bitmap;
    }
}

// The editor stays open without a menu, keeps the default file name and holds the preview back
// until a file is opened.
TEST_F(EditorWindowTest, MissingMenuFileLeavesThePreviewInactiveUntilOneIsOpened)
{
    boxes.expect(Answer::Ok);
    start();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], QStringLiteral("INI File not found."), kTitle);
    EXPECT_FALSE(editor->ready());
    EXPECT_EQ(editor->currentFileName, QStringLiteral("Quillora.ini"));
    EXPECT_FALSE(preview().isVisible());

    platform::trySetValue(buttonCountBar(*editor), 4);
    EXPECT_FALSE(preview().isVisible()) << "the rebuild does nothing before a file is loaded";
    EXPECT_FALSE(editor->modified());

    folder.write(QStringLiteral("quilnew.ini"), menuBytes(numberedButtons(2)));
    openThroughDialog(QStringLiteral("quilnew.ini"));
    EXPECT_TRUE(editor->ready());
    EXPECT_TRUE(preview().isVisible());
    // The two buttons come from the opened file; the 4 set on the bar before the load leaves no
    // trace.
    EXPECT_EQ(shownCaptions(), (QStringList{QStringLiteral("B0"), QStringLiteral("B1")}));
    EXPECT_EQ(fileNameBox(*editor)->text(), QStringLiteral("quilnew.ini"));
}

TEST_F(EditorWindowTest, SecondCopyEndsAtOnce)
{
    // Two lock objects on the same folder stand for two running copies of the program.
    platform::SingleInstance first(folder.hostPath());
    ASSERT_TRUE(first.acquire());
    platform::SingleInstance second(folder.hostPath());
    // The refused copy must give up before it looks for the menu or writes the flag file, so both
    // are checked after the null result.
    EXPECT_EQ(EditorWindow::start(state, second, {}), nullptr);
    EXPECT_TRUE(boxes.take().empty()) << "neither the not-found box nor the first-use notice";
    EXPECT_FALSE(folder.exists(QStringLiteral("INIProg.ini")));

    // The copy that holds the lock starts normally.
    boxes.expect(Answer::Ok);
    // The folder holds neither a menu nor a flag file, so two boxes come: the not-found box and
    // the first-use notice.
    boxes.expect(Answer::Ok);
    const auto window = EditorWindow::start(state, first, {});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(folder.exists(QStringLiteral("INIProg.ini")));
}

// The frame is opened by mouse and closed with its button, then opened again with Enter on the
// link.
TEST_F(EditorWindowTest, InformationFrameByMouseAndKeyboard)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(1)));
    start();
    // isVisible is true only if the window itself is shown, unlike isVisibleTo, so the editor has
    // to be on screen for the checks below.
    editor->show();
    const QStringList lines = informationBox(*editor)->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 16) << "15 lines and the empty one after the final line end";
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Buttons with no command function as exit buttons.")));
    EXPECT_EQ(lines[9], QStringLiteral("open=Quillora\\Quillora.exe"));
    EXPECT_EQ(lines[14], QStringLiteral("Click on \"More Info\" to bring this up again."));
    EXPECT_TRUE(lines[15].isEmpty());
    EXPECT_TRUE(informationBox(*editor)->isReadOnly());

    QTest::mouseClick(moreInfoLink(*editor), Qt::LeftButton);
    EXPECT_TRUE(informationFrame(*editor)->isVisible());
    QTest::mouseClick(doneReadingButton(*editor), Qt::LeftButton);
    EXPECT_FALSE(informationFrame(*editor)->isVisible());

    moreInfoLink(*editor)->setFocus();
    QTest::keyClick(moreInfoLink(*editor), Qt::Key_Return);
    EXPECT_TRUE(informationFrame(*editor)->isVisible());
    EXPECT_TRUE(boxes.take().empty()) << "Enter on the link does not press Save";
}

// Goes through three states in turn: neither file, the manual alone, then the manual and the help
// file together. The count of recorded calls grows only when something was opened.
TEST_F(EditorWindowTest, ViewHelpOpensTheHelpFileOrSaysItIsMissing)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(1)));
    start();
    std::vector<platform::testing::ShellCall> opened;
    // Records each call for the checks below. It holds a reference to the local vector, so it must
    // be taken out again before the test returns.
    platform::testing::setShellOpenHook([&](const platform::testing::ShellCall& call) { opened.push_back(call); });

    boxes.expect(Answer::Ok);
    viewHelpButton(*editor)->click();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], QStringLiteral("Help File is missing, please visit our site to get the latest version."),
              kTitle);
    EXPECT_TRUE(opened.empty());

    // An installed manual stands in for the missing help file; the help file still comes first.
    QTemporaryDir docs;
    QFile manual(docs.filePath(QStringLiteral("manual.html")));
    // Opening for writing and closing again leaves an empty file; its presence is enough for the
    // manual to be chosen.
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    platform::testing::setManualFolder(docs.path());
    viewHelpButton(*editor)->click();
    EXPECT_TRUE(boxes.take().empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(platform::toHostPath(opened[0].file), docs.filePath(QStringLiteral("manual.html")));

    // Written in another letter case than the name the editor asks for, so the lookup must ignore
    // case. The path handed on keeps the editor's spelling, Quillora.hlp, and not the one on the
    // disc.
    folder.write(QStringLiteral("quillora.HLP"), "help");
    viewHelpButton(*editor)->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].file, platform::joinPath(folder.windowsPath(), QStringLiteral("Quillora.hlp")));
    // Maximised, in the program folder's drive, owned by the editor.
    EXPECT_EQ(opened[1].workingFolder, folder.windowsPath().left(2));
    EXPECT_EQ(opened[1].showCommand, 3);
    EXPECT_EQ(opened[1].window, quintptr(editor->effectiveWinId()));
    // The manual folder and the hook are set outside the fixture, so both are put back here. The
    // folder itself is deleted when docs goes out of scope.
    platform::testing::setManualFolder(QString());
    platform::testing::setShellOpenHook(nullptr);
}

#ifndef Q_OS_WIN
// Without xdg-open on PATH the desktop opens nothing; the editor says so and names the package to install.
TEST_F(EditorWindowTest, ViewHelpWithoutXdgOpenNamesXdgUtils)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(1)));
    folder.write(QStringLiteral("Quillora.hlp"), "help");
    start();
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray oldPath = qgetenv("PATH");
    // An empty folder becomes the whole search path, so xdg-open cannot be found even where it is
    // installed.
    qputenv("PATH", QFile::encodeName(bin.path()));
    boxes.expect(Answer::Ok);
    viewHelpButton(*editor)->click();
    // Put back before the first check: an ASSERT that fails leaves the test at once, and later
    // tests would then run with the empty path.
    qputenv("PATH", oldPath);
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Nothing could open ") +
                                         QDir(folder.hostPath()).filePath(QStringLiteral("Quillora.hlp"))))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("xdg-utils"))) << shown[0].text.toStdString();
}
#endif

// Ticks the box by mouse and unticks it with Space, so both ways of using it reach the name box.
// The name stays readable while its box is disabled.
TEST_F(EditorWindowTest, DefaultCheckDisablesTheNameBoxOnly)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(1)));
    start();
    editor->show();
    QTest::mouseClick(defaultNameCheck(*editor), Qt::LeftButton);
    EXPECT_FALSE(fileNameBox(*editor)->isEnabled());
    EXPECT_EQ(fileNameBox(*editor)->text(), QStringLiteral("Quillora.ini"));
    QTest::keyClick(defaultNameCheck(*editor), Qt::Key_Space);
    EXPECT_TRUE(fileNameBox(*editor)->isEnabled());
}

// A box, given by the object name that findChild looks up, and the one line of the refusal that
// differs between the boxes.
struct GuardCase {
    const char* box;
    const char* lineA;
};

// Runs the same refusals on each guarded box, with a fresh editor for each.
class PathGuardTest : public EditorTest, public ::testing::WithParamInterface<GuardCase> {};

// The character is refused itself, typed or pasted: the box keeps the text it had.
TEST_P(PathGuardTest, RefusesPathCharacters)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(1)));
    start();
    editor->show();
    auto* box = editor->findChild<platform::AnsiLineEdit*>(QString::fromLatin1(GetParam().box));
    ASSERT_NE(box, nullptr);
    const QString before = box->text();
    const QString expected = QStringLiteral("You cannot enter path information into this box\r\n"
                                            "So just don't you try...\r\n\r\n") +
                             QString::fromLatin1(GetParam().lineA) +
                             QStringLiteral("\r\ndirectory where this program is, Sorry.");
    box->setFocus();
    // Moves the cursor to the end and drops a selection, so that typed text is added to the name
    // and does not replace it.
    box->end(false);
    for (const char* typed : {"\\", "/", ":"}) {
        boxes.expect(Answer::Ok);
        QTest::keyClicks(box, QString::fromLatin1(typed));
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), 1u) << typed;
        expectBox(shown[0], expected, kTitle);
        EXPECT_EQ(box->text(), before) << typed;
    }
    // An ordinary character still goes in after the three refusals, so the guard neither locks the
    // box nor leaves it in a refused state.
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->text(), before + QStringLiteral("x"));

    // A paste is refused as a whole, not stripped of its bad character: the box keeps its text and
    // gains no "..up.bmp". It raises one box, as a single typed character does.
    QApplication::clipboard()->setText(QStringLiteral("..\\up.bmp"));
    boxes.expect(Answer::Ok);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    testing::settle();
    EXPECT_EQ(boxes.take().size(), 1u);
    EXPECT_EQ(box->text(), before + QStringLiteral("x"));
}

INSTANTIATE_TEST_SUITE_P(Boxes, PathGuardTest,
                         ::testing::Values(GuardCase{"Text1", "You have to move the image to the"},
                                           GuardCase{"Text5", "You have to save the INI file to the"}));

// The name is looked up as it is typed, and the preview keeps its last picture until the text
// names a file that exists.
TEST_F(EditorWindowTest, TypingABitmapNameReloadsOnlyWhenTheFileExists)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(1)));
    folder.writeBitmap(QStringLiteral("logo.bmp"), 100, 40);
    folder.writeBitmap(QStringLiteral("big.bmp"), 200, 60);
    start();
    ASSERT_EQ(picture(preview())->size(), QSize(100, 40));
    bitmapBox(*editor)->clear();
    // Neither the emptied box nor any beginning of the name up to "big.bm" is a file in the
    // folder, so the 100 by 40 picture stays until the final "p".
    QTest::keyClicks(bitmapBox(*editor), QStringLiteral("big.bm"));
    EXPECT_EQ(picture(preview())->size(), QSize(100, 40));
    // The preview is 4 pixels wider than its picture: 100 gives 104 here, and 200 gives 204 after
    // the reload.
    EXPECT_EQ(preview().width(), 104);
    QTest::keyClicks(bitmapBox(*editor), QStringLiteral("p"));
    EXPECT_EQ(picture(preview())->size(), QSize(200, 60));
    EXPECT_EQ(preview().width(), 204);
}

// The preview is a window of its own, so it has to follow the editor's state; the test changes
// only the editor's.
TEST_F(EditorWindowTest, MinimisingHidesThePreviewAndRestoringShowsIt)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(1)));
    start();
    ASSERT_TRUE(preview().isVisible());
    editor->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(preview().isVisible());
    editor->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(preview().isVisible());
}

TEST_F(EditorWindowTest, EnterInAFieldPressesSave)
{
    folder.write(QStringLiteral("Quillora.ini"), menuBytes(numberedButtons(1)));
    start();
    editor->show();
    captionBox(*editor)->setFocus();
    // Selecting the old caption makes the typed text replace it. Without this the saved line could
    // hold both texts, and the search for a whole line "Typed" at the end would fail.
    captionBox(*editor)->selectAll();
    QTest::keyClicks(captionBox(*editor), QStringLiteral("Typed"));
    // Queued before Enter, as the save and its message come while that key is handled.
    boxes.expect(Answer::Ok);
    QTest::keyClick(captionBox(*editor), Qt::Key_Return);
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], QStringLiteral("Menu successfully created and saved."), kTitle);
    EXPECT_TRUE(folder.read(QStringLiteral("Quillora.ini")).contains("\r\nTyped\r\n"));
}

} // namespace
} // namespace quillora::editor::test
