// Finish on stage 10: the title bitmap test and copy, the menu file's bytes, and every way it can fail.
#include "WizardHarness.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/DiskFaults.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <cerrno>
#include <functional>

namespace quillora::wizard {
namespace {

using platform::Answer;
using platform::Icon;
using quillora::testing::fixture;
using testing::WizardRun;

// The tests compare a message box's whole text with these, so a change of the wizard's wording has
// to be made here as well. NotFound and Saved stand alone. WriteFailed may be followed by two
// carriage returns and the system's reason, which FailedWrites puts together for itself.
const QString NotFound = QStringLiteral("Background Image Not Found.");
const QString WriteFailed = QStringLiteral("Unable to write, please check filename entered and try again");
const QString Saved = QStringLiteral("Menu successfully created and saved.");

// Opens a sub-folder of the directory list the way the author does: highlight it, press Enter.
// The exact spelling is taken before one that differs only in case.
void openFolder(platform::DirListBox* dir, const QString& name)
{
    // The exact pass has to finish before the loose one starts. With both "menu" and "MENU" in the
    // list, a single pass that ignored case would open whichever came first. The loose pass serves
    // disks that report a folder in another case than the test wrote.
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int row = 0; row < dir->count(); ++row) {
            // highlightedPath() speaks of the current row, so the row is moved before the path is
            // read. Enter then opens that row.
            dir->setCurrentRow(row);
            if (platform::fileNamePart(dir->highlightedPath()).compare(name, cs) == 0) {
                QTest::keyClick(dir, Qt::Key_Return);
                // Opening the folder changes what the list shows, so the row numbers of this loop
                // no longer hold and the search ends here.
                return;
            }
        }
    }
    // This records a failure but does not stop the calling test, which goes on with the old folder
    // still open. Callers that depend on the change check the list's path afterwards.
    ADD_FAILURE() << "no folder " << name.toStdString() << " under " << dir->path().toStdString();
}

void clickFile(platform::FileListBox* files, const QString& name)
{
    // MatchFixedString ignores case, so two files that differ in case alone count as two matches
    // and fail the check below, as does a name that is missing. The ASSERT leaves this helper, not
    // the test that called it.
    const auto found = files->findItems(name, Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // The click goes to the viewport because visualItemRect() gives its rectangle in the
    // viewport's coordinates, not in those of the list widget with its frame.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
}

// Presses Next until the wizard stands on the given stage, and presses nothing if it is there
// already. The limit of 40 presses ends the loop when a stage refuses to be left or the walk keeps
// going round through new buttons. The check after the loop then reports where it stuck.
void nextUntil(WizardRun& run, int stage)
{
    for (int guard = 0; run.window->currentStage() != stage && guard < 40; ++guard)
        run.next();
    ASSERT_EQ(run.window->currentStage(), stage);
}

// The long walk, with a value of its own on nearly every stage, so that two values swapped in the
// file would show. Stages 4 to 8 are passed once for each button, and the finished file is
// compared byte for byte with a stored fixture. A change to any value typed here needs the same
// change in that fixture.
TEST(WizardFinish, WritesTheMenuAndCopiesTheBitmapFromAnotherDrive)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    WizardRun run(QStringLiteral("D=%1/cd"));
    run.folder.writeBitmap(QStringLiteral("alpha.bmp"), 4, 4);
    run.folder.writeBitmap(QStringLiteral("cd/art/Logo.bmp"), 9, 7);
    WizardWindow& w = run.start();
    // The wizard has picked a bitmap from its own folder at the start. The test needs that to be
    // so, because it goes on to show that a later choice from another drive replaces it.
    ASSERT_EQ(find::bitmapBox(w)->text(), QStringLiteral("alpha.bmp"));
    run.click(find::necessaryOnlyBox(w)); // every stage

    run.next();
    // Changing the drive moves the folder list to the drive's root, and opening a folder there
    // moves the file list. The two path checks pin this chain before a file is clicked, so a break
    // in it is not mistaken for a fault of Finish.
    find::bitmapDriveList(w)->setDrive(QStringLiteral("D:"));
    ASSERT_EQ(find::bitmapFolderList(w)->path(), QStringLiteral("D:\\"));
    openFolder(find::bitmapFolderList(w), QStringLiteral("art"));
    ASSERT_EQ(find::bitmapList(w)->path(), QStringLiteral("D:\\art"));
    clickFile(find::bitmapList(w), QStringLiteral("Logo.bmp"));
    EXPECT_EQ(find::bitmapBox(w)->text(), QStringLiteral("Logo.bmp"));

    run.next();
    WizardRun::type(find::captionBox(w), QStringLiteral("Caf"));
    // The accented letter is sent as a key event with key code 0 and the letter as its text, the
    // form in which text reaches a box without a matching key. Together with the typing before and
    // after it the caption becomes "Café Menu", which takes one non-ASCII letter through to the
    // file.
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(find::captionBox(w), &accented);
    QTest::keyClicks(find::captionBox(w), QStringLiteral(" Menu"));
    run.next();
    WizardRun::type(find::delayBox(w), QStringLiteral("35"));
    run.click(find::styleOption(w, 2));
    run.next();
    WizardRun::type(find::commandBox(w), QStringLiteral("C:\\tools\\app.exe"));
    run.next();
    WizardRun::type(find::buttonCaptionBox(w), QStringLiteral("&Start"));
    run.next();
    // The bar starts at 25 and each Down adds 1, so 15 presses give 40. A menu whose height was
    // never touched has 25 on that line, as the shorter tests below expect.
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(find::heightBar(w), Qt::Key_Down);
    ASSERT_EQ(find::heightBar(w)->value(), 40);
    run.next();
    run.click(find::exitOption(w));
    run.next();
    // The first Next went from stage 7 to stage 8. The box that asks for another button is ticked
    // there, so this one goes back to stage 4 with button 2 current, not on to stage 9.
    run.next(); // another button
    ASSERT_EQ(w.currentButton(), 2);
    run.next();
    WizardRun::type(find::buttonCaptionBox(w), QStringLiteral("E&xit"));
    nextUntil(run, 8);
    // This click clears the box, so Next leads out of the buttons to stage 9. Left ticked, it
    // would begin a third button.
    run.click(find::anotherButtonBox(w));
    run.next();
    ASSERT_EQ(w.currentStage(), 9);
    // The three date boxes cover three kinds of input: a number with spaces round it, a box never
    // touched (the month), and a negative number.
    WizardRun::type(find::dateBox(w, 0), QStringLiteral(" 12 "));
    WizardRun::type(find::dateBox(w, 2), QStringLiteral("-1"));
    find::expiryMessageBox(w)->setFocus();
    QTest::keyClicks(find::expiryMessageBox(w), QStringLiteral("Line one"));
    // Return inside the message makes a line break, which the file holds as the byte B6. The
    // message therefore stays on one line of the file although it has two lines in the box.
    QTest::keyClick(find::expiryMessageBox(w), Qt::Key_Return);
    QTest::keyClicks(find::expiryMessageBox(w), QStringLiteral("Line two"));
    QTest::keyClick(find::expiryMessageBox(w), Qt::Key_Return);
    run.next();
    ASSERT_EQ(w.currentStage(), 10);

    // The answer is queued before the click because the box comes up, and has to be answered,
    // while the click is still being handled. Where several boxes follow one another, their
    // answers are queued in the order of appearance.
    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    EXPECT_EQ(run.boxes.shown()[0].text, Saved);
    EXPECT_EQ(run.boxes.shown()[0].caption, QStringLiteral("Quillora Setup Wizard"));
    EXPECT_EQ(run.boxes.shown()[0].icon, Icon::None);
    const QByteArray expected = fixture(QStringLiteral("wizard_two_buttons.ini"));
    EXPECT_EQ(run.folder.read(QStringLiteral("Quillora.ini")), expected);
    EXPECT_EQ(run.folder.read(QStringLiteral("Logo.bmp")), run.folder.read(QStringLiteral("cd/art/Logo.bmp")));
    // The blank parts and the one typed as -1 show blank again; the typed year stays as typed.
    EXPECT_EQ(find::dateBox(w, 0)->text(), QStringLiteral(" 12 "));
    EXPECT_TRUE(find::dateBox(w, 1)->text().isEmpty());
    EXPECT_TRUE(find::dateBox(w, 2)->text().isEmpty());
    // The caption of the Cancel button tells whether the menu has been saved: "E&xit" after a
    // save, "&Cancel" before it. The tests of failed saves check that it still reads "&Cancel".
    EXPECT_EQ(find::cancelButton(w)->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(w.currentStage(), 10);

    // A second Finish replaces the file whole.
    run.back();
    find::expiryMessageBox(w)->setText(QString());
    run.next();
    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    // The second file must equal the first one without the message. Being shorter, it would show
    // left-over bytes at its end if the old file were overwritten in place and not cut. In the
    // literal the escape \xB6 ends at the "L", which is no hexadecimal digit; a following letter
    // from A to F would be read as part of it.
    QByteArray shorter = expected;
    shorter.replace("Line one\xB6Line two\xB6", "");
    EXPECT_EQ(run.folder.read(QStringLiteral("Quillora.ini")), shorter);

    // After a save, Exit closes without a question.
    run.click(find::cancelButton(w));
    EXPECT_FALSE(w.isVisible());
    // The record has been running since the start of the test, so two boxes are the two saves, and
    // Exit added none.
    EXPECT_EQ(run.boxes.take().size(), 2u);
}

// Two buttons "A" and "B" on the short path, ending on stage 10 with button 2 current.
void twoButtons(WizardRun& run)
{
    // Expects a wizard fresh from start(), on stage 0 with the short path chosen. That path leaves
    // out stages 3, 6, 7 and 9, so the presses lead 0, 1, 2, 4, 5, 8 for button 1, then 4, 5, 8
    // for button 2, then 10. Button 2 gets a caption but no command. A stage added to the short
    // path would shift each later step here.
    WizardWindow& w = *run.window;
    run.next();
    run.next();
    run.next();
    find::commandBox(w)->setText(QStringLiteral("C:\\a.exe"));
    run.next();
    WizardRun::type(find::buttonCaptionBox(w), QStringLiteral("A"));
    run.next();
    run.next();
    run.next();
    WizardRun::type(find::buttonCaptionBox(w), QStringLiteral("B"));
    run.next();
    run.click(find::anotherButtonBox(w));
    run.next();
    // These checks return from this helper alone, so a walk that went astray is reported here
    // while the calling test still runs on.
    ASSERT_EQ(w.currentStage(), 10);
    ASSERT_EQ(w.currentButton(), 2);
}

// One bitmap name that Finish has to refuse. The first member becomes the end of the test's name,
// where GoogleTest accepts letters, digits and underscores, so the file name itself could not
// serve for it.
struct BitmapCase {
    const char* name;
    const char* bitmapName;
};

class RefusedBitmaps : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(RefusedBitmaps, SendTheAuthorBackToStageOneWithButtonOne)
{
    WizardRun run;
    // The files make sure that a name is refused for its form and not because nothing is there.
    // Seen from the folder "art", "..\Logo.bmp" leads to a real bitmap, and "abc" is a real file
    // too.
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    run.folder.writeBitmap(QStringLiteral("art/inner.bmp"), 4, 4);
    run.folder.write(QStringLiteral("art/abc"), "BM");
    // Where the file system lets a name hold them, a pattern still names no bitmap.
    if (!quillora::testing::kWindowsDesktop) {
        // Files really called "*.bmp" and "inner.bm?" exist where the system permits such names,
        // so a plain test for existence would accept them. Windows does not allow these names,
        // which is why they are left out there.
        run.folder.writeBitmap(QStringLiteral("art/*.bmp"), 4, 4);
        run.folder.writeBitmap(QStringLiteral("art/inner.bm?"), 4, 4);
    }
    WizardWindow& w = run.start();
    find::bitmapFolderList(w)->setPath(platform::joinPath(run.folder.windowsPath(), QStringLiteral("art")));
    twoButtons(run);
    // The bad name goes in after the walk, when stage 1 has long been passed, so it is Finish that
    // has to find it.
    find::bitmapBox(w)->setText(QString::fromLatin1(GetParam().bitmapName));

    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    EXPECT_EQ(run.boxes.shown()[0].text, NotFound);
    EXPECT_EQ(w.currentStage(), 1);
    EXPECT_EQ(run.visibleStage(), 1);
    // Going back to stage 1 also makes button 1 current again and brings its values into the
    // boxes. Button 2 was current before, so "A" and its command show that the boxes were filled
    // anew.
    EXPECT_EQ(w.currentButton(), 1);
    EXPECT_EQ(find::buttonCaptionBox(w)->text(), QStringLiteral("A"));
    EXPECT_EQ(find::commandBox(w)->text(), QStringLiteral("C:\\a.exe"));
    EXPECT_EQ(find::cancelButton(w)->text(), QStringLiteral("&Cancel"));
    EXPECT_FALSE(run.folder.exists(QStringLiteral("Quillora.ini")));
    EXPECT_FALSE(run.folder.exists(QStringLiteral("art/Logo.bmp")));
}

INSTANTIATE_TEST_SUITE_P(Wizard, RefusedBitmaps,
                         ::testing::Values(BitmapCase{"Empty", ""}, BitmapCase{"Missing", "nothere.bmp"},
                                           BitmapCase{"ParentFolderBackslash", "..\\Logo.bmp"},
                                           BitmapCase{"ParentFolderSlash", "../Logo.bmp"},
                                           BitmapCase{"Drive", "C:Logo.bmp"}, BitmapCase{"Wildcard", "*.bmp"},
                                           BitmapCase{"QuestionMark", "inner.bm?"},
                                           BitmapCase{"ShorterThanFour", "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the second pass after a refusal: what was entered for both buttons is kept, can be
// changed on the way, and is written with the change. Button 1 is renamed to "A2", while button 2
// is passed without an edit.
TEST(WizardFinish, AfterARefusedBitmapThePassRunsThroughTheButtonsAgain)
{
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    WizardWindow& w = run.start();
    twoButtons(run);
    find::bitmapBox(w)->setText(QStringLiteral("gone.bmp"));
    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    ASSERT_EQ(w.currentStage(), 1);

    find::bitmapBox(w)->setText(QStringLiteral("Logo.bmp"));
    run.next();
    run.next();
    EXPECT_EQ(find::stageFrame(w, 4)->title(), QStringLiteral("Button 1 - Command"));
    run.next();
    WizardRun::type(find::buttonCaptionBox(w), QStringLiteral("A2"));
    run.next();
    // The total counts up to the button now being passed. It says 1 here although button 2 already
    // has its values from the first pass.
    EXPECT_EQ(find::buttonCountText(w)->text(), QStringLiteral("You now have a total of 1 buttons on this menu."));
    run.next();
    // The box that asks for another button was cleared at the end of twoButtons, yet it is ticked
    // again when button 1 reaches stage 8. Next therefore goes on to button 2, and the test has to
    // clear the box a second time there.
    EXPECT_EQ(w.currentButton(), 2);
    EXPECT_EQ(find::buttonCaptionBox(w)->text(), QStringLiteral("B"));
    nextUntil(run, 8);
    run.click(find::anotherButtonBox(w));
    run.next();
    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    EXPECT_EQ(run.boxes.take().back().text, Saved);
    const QByteArray file = run.folder.read(QStringLiteral("Quillora.ini"));
    // Each button takes five lines: caption, height, command, an empty line and 0. For "A2" these
    // are A2, 25, C:\a.exe, empty, 0. "B" has no command, so two empty lines follow its 25. Three
    // empty lines then end the file.
    EXPECT_TRUE(file.endsWith("\r\nA2\r\n25\r\nC:\\a.exe\r\n\r\n0\r\nB\r\n25\r\n\r\n\r\n0\r\n\r\n\r\n\r\n"))
        << file.toStdString();
}

// One way for the menu's write to fail. The arrange function runs on stage 10 just before Finish,
// when the wizard and its folder exist. Cases that leave out the later members ask no question,
// need no child process and expect no reason under the message.
struct WriteCase {
    const char* name;
    std::function<void(WizardRun&)> arrange;
    int maskQuestions = 0;        // the name misses "quil" or ".ini": Finish asks first (answered No)
    bool inFaultChild = false;    // arrange limits the file size, which only a child process may do
    const char* reason = nullptr; // the system's reason, said under the message
    int syncError = 0;            // the data's sync fails with this error, below Qt (a child with the fault shim)
};

// Makes the arrange step for the cases that differ in the file name alone. The lambda keeps the
// pointer and not a copy of the text, so the argument has to outlive it, as the string literals in
// the table do.
std::function<void(WizardRun&)> name(const char* text)
{
    return [text](WizardRun& run) { find::fileNameBox(*run.window)->setText(QString::fromLatin1(text)); };
}

class FailedWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FailedWrites, KeepTheWizardOnStageTenAndTheOldFileWhole)
{
    // Outside the child process that it needs, a case ends here, before a wizard is built. The
    // limit and the failing sync then touch nothing else that this test program runs.
    if (GetParam().inFaultChild && !quillora::testing::inFaultChild())
        return;
    if (GetParam().syncError && !quillora::testing::inShimChild({{QStringLiteral("QUILLORA_SHIM_SYNC_ERRNO"),
                                                                  QString::number(GetParam().syncError)}}))
        return;
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    run.folder.write(QStringLiteral("Quillora.ini"), "old menu\r\n");
    WizardWindow& w = run.start();
    twoButtons(run);
    // This has to follow the setup: a limit of 20 bytes set any earlier would already stop the
    // test from writing its own bitmap.
    GetParam().arrange(run);

    // One question comes for each part of the mask that the name misses. "C:quil.ini" ends in
    // ".ini" but does not begin with "quil", so it gets one; an empty name misses both and gets
    // two; "quil*.ini" fits and gets none. Answering No keeps the name as it is, so the write is
    // still tried with it.
    for (int i = 0; i < GetParam().maskQuestions; ++i)
        run.boxes.expect(Answer::No);
    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    ASSERT_EQ(run.boxes.shown().size(), GetParam().maskQuestions + 1u);
    // Without a reason from the system this is empty, and the message must then be WriteFailed
    // with nothing after it. That is so for the names, which are refused with no system error to
    // report.
    const QString reason =
        GetParam().reason ? QStringLiteral("\r\r") + QString::fromLatin1(GetParam().reason) : QString();
    EXPECT_EQ(run.boxes.shown().back().text, WriteFailed + reason);
    EXPECT_EQ(run.boxes.shown().back().icon, Icon::None);
    EXPECT_EQ(w.currentStage(), 10);
    EXPECT_EQ(find::cancelButton(w)->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(run.folder.read(QStringLiteral("Quillora.ini")), QByteArray("old menu\r\n"));
    // The whole folder is compared, not just the menu, so that a temporary file or a folder left
    // by the failed write would show too.
    EXPECT_EQ(QDir(run.folder.hostPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Logo.bmp"), QStringLiteral("Quillora.ini")}));
}

// The first two cases fail in the file system and carry its texts for the errors EFBIG and EIO.
// The others fail by their name: a path or drive in it, no name at all, a character Windows
// forbids, or a control character. Note that a name can fit the mask and still be refused, as
// "quil?.ini" does.
INSTANTIATE_TEST_SUITE_P(
    Wizard, FailedWrites,
    ::testing::Values(
        WriteCase{"FullDisk", [](WizardRun&) { quillora::testing::limitFileSize(20); }, 0, true, "File too large"},
        WriteCase{"SyncFails",
                  [](WizardRun& run) {
                      // The folder is passed on here because its path is not known until the
                      // WizardRun exists. The canonical path is used, so that a symbolic link on
                      // the way to the folder does not give it a second spelling.
                      qputenv("QUILLORA_SHIM_FOLDER",
                              QFile::encodeName(QFileInfo(run.folder.hostPath()).canonicalFilePath()));
                  },
                  0, false, "Input/output error", EIO},
        WriteCase{"BackslashInName", name("quil\\Quillora.ini")}, WriteCase{"SlashInName", name("../Quillora.ini"), 1},
        WriteCase{"DriveInName", name("C:quil.ini"), 1}, WriteCase{"NoName", name(""), 2},
        WriteCase{"StarInName", name("quil*.ini")}, WriteCase{"QuestionMarkInName", name("quil?.ini")},
        WriteCase{"QuoteInName", name("quil\".ini")}, WriteCase{"AngleBracketsInName", name("quil<a>.ini")},
        WriteCase{"BarInName", name("quil|.ini")}, WriteCase{"TabInName", name("quil\t.ini")},
        WriteCase{"DeleteInName", name("quil\x7f.ini")}, WriteCase{"LineFeedInName", name("quil\n.ini")}),
    [](const auto& info) { return std::string(info.param.name); });

// Stage 3's delay box starts at 20, and each style option is written as its own number.
TEST(WizardFinish, TheDelayStartsAtTwentyAndEachStyleIsWrittenAsItsNumber)
{
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE(style);
        WizardRun run;
        run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
        WizardWindow& w = run.start();
        run.click(find::necessaryOnlyBox(w)); // every stage
        // The stage is reached only on the long path, so the click above must come first. The
        // delay is read but never edited, and the 20 expected in the file is therefore the
        // starting value.
        nextUntil(run, 3);
        EXPECT_EQ(find::delayBox(w)->text(), QStringLiteral("20"));
        run.click(find::styleOption(w, style));
        run.next();
        find::commandBox(w)->setText(QStringLiteral("C:\\a.exe"));
        run.next();
        WizardRun::type(find::buttonCaptionBox(w), QStringLiteral("A"));
        nextUntil(run, 8);
        run.click(find::anotherButtonBox(w));
        nextUntil(run, 10);
        run.boxes.expect(Answer::Ok);
        run.click(find::finishButton(w));
        ASSERT_EQ(run.boxes.take().size(), 1u);
        // Splitting at the line feed leaves the carriage return at the end of each piece, which is
        // why the expected values end in "\r". The size check comes first because the indexes 4
        // and 5, the file's fifth and sixth lines, would otherwise run past the end of a short
        // file.
        const QList<QByteArray> lines = run.folder.read(QStringLiteral("Quillora.ini")).split('\n');
        ASSERT_GT(lines.size(), 6);
        EXPECT_EQ(lines[4], QByteArray("20\r"));
        EXPECT_EQ(lines[5], QByteArray::number(style) + "\r");
    }
}

TEST(WizardFinish, AFailedCopyIsReportedAndNothingIsWritten)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    WizardRun run(QStringLiteral("D=%1/cd"));
    run.folder.writeBitmap(QStringLiteral("cd/Logo.bmp"), 4, 4);
    // A folder of the bitmap's name in the program folder cannot be replaced by a file.
    QDir(run.folder.hostPath()).mkdir(QStringLiteral("Logo.bmp"));
    WizardWindow& w = run.start();
    find::bitmapDriveList(w)->setDrive(QStringLiteral("D:"));
    clickFile(find::bitmapList(w), QStringLiteral("Logo.bmp"));
    twoButtons(run);

    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    const auto& box = run.boxes.shown()[0];
    // The system's reason names no file: the message names it, by its Windows path.
    EXPECT_EQ(box.text, QStringLiteral("The title graphic could not be copied into the menu folder:\r%1: A folder of "
                                       "that name exists\r\rThe menu was not saved.")
                            .arg(platform::joinPath(platform::programFolder(), QStringLiteral("Logo.bmp"))));
    EXPECT_EQ(box.icon, Icon::None);
    EXPECT_EQ(w.currentStage(), 10);
    EXPECT_EQ(find::cancelButton(w)->text(), QStringLiteral("&Cancel"));
    // The copy comes before the menu is written, so a copy that fails leaves no menu that names a
    // missing bitmap.
    EXPECT_FALSE(run.folder.exists(QStringLiteral("Quillora.ini")));
}

// The copy's failure names the file as the programs speak of it (a Windows path), never by the host's path.
TEST(WizardFinish, AReadOnlyBitmapInTheMenuFolderIsNamedByItsWindowsPath)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    if (!quillora::testing::readOnlyFoldersRefuseWrites())
        GTEST_SKIP() << "this user writes read-only files";
    // Two drives lie over one tree: D: is the menu folder itself and E: its sub-folder with the
    // source. The expected message can thus name the target as D:\title.bmp, which is distinct
    // from the source on E: and from the host's path.
    WizardRun run(QStringLiteral("D=%1;E=%1/pictures"));
    run.folder.writeBitmap(QStringLiteral("pictures/title.bmp"), 4, 4);
    run.folder.write(QStringLiteral("title.bmp"), "old");
    // The old bitmap may be read but not written. A user whose rights override this, such as root,
    // would copy over it without an error, hence the skip above.
    ASSERT_TRUE(QFile::setPermissions(run.folder.hostFile(QStringLiteral("title.bmp")), QFile::ReadOwner));
    WizardWindow& w = run.start();
    find::bitmapDriveList(w)->setDrive(QStringLiteral("E:"));
    clickFile(find::bitmapList(w), QStringLiteral("title.bmp"));
    twoButtons(run);

    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    EXPECT_EQ(run.boxes.shown()[0].text,
              QStringLiteral("The title graphic could not be copied into the menu folder:\rExisting file "
                             "D:\\title.bmp is not writable\r\rThe menu was not saved."));
    EXPECT_EQ(run.folder.read(QStringLiteral("title.bmp")), QByteArray("old"));
    EXPECT_FALSE(run.folder.exists(QStringLiteral("Quillora.ini")));
}

// A file name together with the words that say what is wrong with it. The reason continues a
// sentence that already holds the name, so it begins with a verb in small letters and has no full
// stop. The suite for bitmaps uses the same type but does not read maskQuestions.
struct DiscNameCase {
    const char* name;
    const char* fileName;
    int maskQuestions; // answered No
    const char* reason;
};

class NamesTheDiscCannotHold : public ::testing::TestWithParam<DiscNameCase> {};

// The menu goes onto a CD: a name Windows would not open from there is refused before anything is written.
TEST_P(NamesTheDiscCannotHold, AreRefusedWithTheReason)
{
    const DiscNameCase& c = GetParam();
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    WizardWindow& w = run.start();
    twoButtons(run);
    find::fileNameBox(w)->setText(QString::fromLatin1(c.fileName));

    // The mask is asked about before the disc's rules are applied. "quiltest.ini " with its final
    // space does not end in ".ini" and gets one question, and so does "CON.ini", which lacks
    // "quil" at the start. "quil;a.ini" fits the mask and goes straight to the refusal.
    for (int i = 0; i < c.maskQuestions; ++i)
        run.boxes.expect(Answer::No);
    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    ASSERT_EQ(run.boxes.shown().size(), c.maskQuestions + 1u);
    EXPECT_EQ(run.boxes.shown().back().text,
              QStringLiteral("The menu file's name \"%1\" %2.\r\rThe menu was not saved.")
                  .arg(QString::fromLatin1(c.fileName), QString::fromLatin1(c.reason)));
    EXPECT_EQ(w.currentStage(), 10);
    EXPECT_EQ(QDir(run.folder.hostPath()).entryList(QDir::Files), QStringList{"Logo.bmp"});
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, NamesTheDiscCannotHold,
    ::testing::Values(
        DiscNameCase{"TrailingSpace", "quiltest.ini ", 1,
                     "ends in a space, which Windows drops: it would not find the file"},
        DiscNameCase{"TrailingDot", "quiltest.ini.", 1,
                     "ends in a dot, which Windows drops: it would not find the file"},
        DiscNameCase{"DeviceName", "CON.ini", 1,
                     "is a device name on Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9): Windows opens the device, not "
                     "the file"},
        DiscNameCase{"Semicolon", "quil;a.ini", 0,
                     "holds \";\", which Joliet stores as \"_\": Windows would not find it"},
        DiscNameCase{"LongerThanJoliet", "quilaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.ini", 0,
                     "is longer than the 64 characters a CD name may have (68)"}),
    [](const auto& info) { return std::string(info.param.name); });

class BitmapNamesTheDiscCannotHold : public ::testing::TestWithParam<DiscNameCase> {};

// The title bitmap goes onto the CD beside the menu: the name rule refuses its name where it is picked, and at
// Finish for a name typed into the box, in the menu name's words; nothing is copied or written.
TEST_P(BitmapNamesTheDiscCannotHold, AreRefusedWhenPickedAndAtFinish)
{
    const DiscNameCase& c = GetParam();
    const QString name = QString::fromLatin1(c.fileName);
#ifdef Q_OS_WIN
    if (name.startsWith(QLatin1String("CON")))
        GTEST_SKIP() << "Windows makes no file of a device's name";
#endif
    // The start of the message is the same in both places, and the ending tells them apart: where
    // the file is picked it asks for a rename, at Finish it says that the menu was not saved.
    const QString problem =
        QStringLiteral("The title graphic's file name \"%1\" %2.").arg(name, QString::fromLatin1(c.reason));
    WizardRun run;
    run.folder.writeBitmap(name, 4, 4);
    WizardWindow& w = run.start();
    EXPECT_EQ(find::bitmapBox(w)->text(), QString()) << "passed over when the wizard picks one itself";

    run.boxes.expect(Answer::Ok);
    clickFile(find::bitmapList(w), name);
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    // take() empties the record, where shown() leaves it as it is. The count after Finish can
    // therefore be 1 again.
    EXPECT_EQ(run.boxes.take()[0].text, problem + QStringLiteral("\rPlease rename the file and choose it again."));
    EXPECT_EQ(find::bitmapBox(w)->text(), QString());

    // Setting the text directly goes round the check made when a file is picked from the list,
    // which has just left the box empty. The refusal that follows is the one made by Finish.
    find::bitmapBox(w)->setText(name);
    twoButtons(run);
    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    EXPECT_EQ(run.boxes.shown()[0].text, problem + QStringLiteral("\r\rThe menu was not saved."));
    EXPECT_EQ(w.currentStage(), 10);
    EXPECT_EQ(QDir(run.folder.hostPath()).entryList(QDir::Files), QStringList{name});
}

INSTANTIATE_TEST_SUITE_P(Wizard, BitmapNamesTheDiscCannotHold,
                         ::testing::Values(
                             DiscNameCase{
                                 "DeviceName", "CON.bmp", 0,
                                 "is a device name on Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9): Windows opens the "
                                 "device, not the file"},
                             DiscNameCase{"Semicolon", "a;b.bmp", 0,
                                          "holds \";\", which Joliet stores as \"_\": Windows would not find it"}),
                         [](const auto& info) { return std::string(info.param.name); });

// When source and target are one file, copying would mean writing over the very file being read.
// The test reaches the bitmap through a link to the program folder, so comparing the two folder
// names as text would not reveal this.
TEST(WizardFinish, ABitmapThatIsAlreadyTheTargetIsLeftAlone)
{
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 6, 6);
    const QByteArray bitmap = run.folder.read(QStringLiteral("Logo.bmp"));
    // The same folder under another name: the file list's folder text differs, the file is the same.
    const QString again = run.folder.hostFile(QStringLiteral("again"));
    ASSERT_TRUE(QFile::link(run.folder.hostPath(), again));
    if (!QFileInfo(again).isDir())
        GTEST_SKIP() << "a link here is a shortcut file, not a second name for the folder";
    WizardWindow& w = run.start();
    openFolder(find::bitmapFolderList(w), QStringLiteral("again"));
    ASSERT_NE(find::bitmapList(w)->path(), platform::programFolder());
    clickFile(find::bitmapList(w), QStringLiteral("Logo.bmp"));
    twoButtons(run);

    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    EXPECT_EQ(run.boxes.take().at(0).text, Saved);
    EXPECT_EQ(run.folder.read(QStringLiteral("Logo.bmp")), bitmap);
    // With nothing copied, the menu still has to name the bitmap on a line of its own.
    EXPECT_TRUE(run.folder.read(QStringLiteral("Quillora.ini")).contains("\r\nLogo.bmp\r\n"));
}

TEST(WizardFinish, AMenuOfNoButtonsAfterClearingTheAnotherButtonBoxOnButtonZeroCannotHappen)
{
    // After a refused bitmap the walk starts at button 1, so the smallest menu still has one button.
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    WizardWindow& w = run.start();
    twoButtons(run);
    // The empty name serves to provoke the refusal, which puts the wizard back on stage 1 with
    // button 1.
    find::bitmapBox(w)->setText(QString());
    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    find::bitmapBox(w)->setText(QStringLiteral("Logo.bmp"));
    nextUntil(run, 8);
    // The box is cleared while button 1 is current, so the menu ends there. Button 2, entered in
    // the first pass, is left out, and the file has the five lines of "A" followed by the three
    // empty ones.
    run.click(find::anotherButtonBox(w));
    run.next();
    ASSERT_EQ(w.currentStage(), 10);
    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    const QByteArray file = run.folder.read(QStringLiteral("Quillora.ini"));
    EXPECT_TRUE(file.endsWith("\r\nA\r\n25\r\nC:\\a.exe\r\n\r\n0\r\n\r\n\r\n\r\n")) << file.toStdString();
}

// On a disk that tells letter case apart, .../MENU is another folder than the program folder .../menu.
TEST(WizardFinish, ABitmapFromAFolderDifferingOnlyInCaseIsCopied)
{
    WizardRun run(QStringLiteral("D=%1"));
    run.folder.writeBitmap(QStringLiteral("MENU/Logo.bmp"), 6, 6);
    QDir(run.folder.hostPath()).mkdir(QStringLiteral("menu"));
    // On a disk that ignores case, "menu" is the folder MENU made just before, so the bitmap is
    // seen through either name and there are no two folders to test with.
    if (QFileInfo::exists(run.folder.hostFile(QStringLiteral("menu/Logo.bmp"))))
        GTEST_SKIP() << "this file system does not tell letter case apart";
    // The program folder is taken from this variable, so it is set, and the environment read
    // again, before the wizard starts. The object puts the old value back at the end of its scope.
    const quillora::testing::ScopedEnv menuFolder("QUILLORA_FOLDER",
                                                  QFile::encodeName(run.folder.hostFile(QStringLiteral("menu"))));
    platform::reloadEnvironment();
    WizardWindow& w = run.start();
    ASSERT_EQ(find::bitmapList(w)->path(), QStringLiteral("D:\\menu"));
    find::bitmapFolderList(w)->setCurrentRow(0); // D:\ at the top of the list
    QTest::keyClick(find::bitmapFolderList(w), Qt::Key_Return);
    // Both folders are in this list, so the test relies on openFolder trying the exact spelling
    // first.
    openFolder(find::bitmapFolderList(w), QStringLiteral("MENU"));
    ASSERT_EQ(find::bitmapList(w)->path(), QStringLiteral("D:\\MENU"));
    clickFile(find::bitmapList(w), QStringLiteral("Logo.bmp"));
    twoButtons(run);

    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    EXPECT_EQ(run.boxes.take().at(0).text, Saved);
    EXPECT_EQ(run.folder.read(QStringLiteral("menu/Logo.bmp")), run.folder.read(QStringLiteral("MENU/Logo.bmp")));
    EXPECT_TRUE(run.folder.read(QStringLiteral("menu/Quillora.ini")).contains("\r\nLogo.bmp\r\n"));
}

// A file name Windows-1252 cannot hold would be written as "?": line 3 would name a file that is not there.
// A bitmap picked from the list whose name the folder's code page cannot hold: UTF-8 is offered as it is picked,
// as for typed text. Declined, Finish refuses the name before anything is copied; taken, the menu names it in
// UTF-8 and the bitmap is copied under it.
TEST(WizardFinish, ABitmapNameTheCodePageCannotHoldIsOfferedUtf8AndDeclinedRefusedBeforeAnythingIsCopied)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    // Windows-1252 has the second letter, U+00F3, but neither U+0142 nor U+017A, so this name
    // would be damaged in it. UTF-8 holds all of them.
    const QString name = QStringLiteral("\u0142\u00f3d\u017a.bmp");
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "taken" : "declined");
        WizardRun run(QStringLiteral("D=%1/cd"));
        run.folder.writeBitmap(QStringLiteral("cd/") + name, 4, 4);
        WizardWindow& w = run.start();
        find::bitmapDriveList(w)->setDrive(QStringLiteral("D:"));
        run.boxes.expect(answer);
        clickFile(find::bitmapList(w), name);
        auto shown = run.boxes.take();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].buttons, platform::Buttons::YesNo);
        EXPECT_TRUE(shown[0].text.startsWith(
            QStringLiteral("The menu's code page, Windows-1252 (Western European), cannot hold the name \"%1\".")
                .arg(name)))
            << shown[0].text.toStdString();
        // The name stays in the box after either answer. Declining refuses UTF-8 but does not undo
        // the choice, so the refusal is left to Finish.
        ASSERT_EQ(find::bitmapBox(w)->text(), name);
        twoButtons(run);

        run.boxes.expect(Answer::Ok);
        run.click(find::finishButton(w));
        shown = run.boxes.take();
        ASSERT_EQ(shown.size(), 1u);
        if (answer == Answer::No) {
            EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("The title graphic's file name holds characters")))
                << shown[0].text.toStdString();
            EXPECT_EQ(w.currentStage(), 10);
            // The source lies in the sub-folder "cd", so an empty list of files means that neither
            // a bitmap, a menu nor a code page record has been put into the menu folder.
            EXPECT_EQ(QDir(run.folder.hostPath()).entryList(QDir::Files), QStringList{});
            continue;
        }
        EXPECT_EQ(shown[0].text, Saved);
        // Splitting at the carriage return leaves each line feed at the front of the next piece,
        // so the third line begins with "\n". value() gives an empty array if the file is too
        // short, which fails the comparison without reading past the end.
        EXPECT_EQ(run.folder.read(QStringLiteral("Quillora.ini")).split('\r').value(2), "\n" + name.toUtf8());
        // 65001 is the number Windows gives to UTF-8. The record lets a later reader of the folder
        // know how the menu's bytes are to be read.
        EXPECT_EQ(run.folder.read(QStringLiteral("Quillora.cpg")), QByteArray("65001\r\n"));
        EXPECT_TRUE(run.folder.exists(name));
        // The code page belongs to the whole process and not to this WizardRun. Left at UTF-8 it
        // would carry over into later tests, where the question about the code page would then not
        // come up.
        platform::setTextCodePage(menudef::CodePage::windows1252());
    }
}

// Finish pressed with its access key while the name box has the focus still checks the name.
TEST(WizardFinish, AltFInTheNameBoxAsksTheMaskQuestion)
{
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    WizardWindow& w = run.start();
    twoButtons(run);
    // "menu.ini" does not begin with "quil", so the name needs correcting. The focus must remain
    // in the box: the test is about Finish being pressed without a click that would first move the
    // focus away.
    WizardRun::type(find::fileNameBox(w), QStringLiteral("menu.ini"));
    ASSERT_TRUE(find::fileNameBox(w)->hasFocus());

    run.boxes.expect(Answer::Yes); // change it to fit "quil*.ini"
    run.boxes.expect(Answer::Ok);
    QTest::keyClick(find::fileNameBox(w), Qt::Key_F, Qt::AltModifier);
    // The access key presses the button after a short animation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.boxes.shown().size() >= 2; }, 5000));
    const auto shown = run.boxes.take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Please note that the INI must conform")))
        << shown[0].text.toStdString();
    EXPECT_EQ(shown[1].text, Saved);
    // Yes puts "quil" in front of the name, and the menu is saved under the result. The name as
    // typed must not exist beside it.
    EXPECT_TRUE(run.folder.exists(QStringLiteral("quilmenu.ini")));
    EXPECT_FALSE(run.folder.exists(QStringLiteral("menu.ini")));
}

TEST(WizardFinish, EnterOnTheFocusedFinishButtonPressesIt)
{
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    WizardWindow& w = run.start();
    twoButtons(run);
    find::finishButton(w)->setFocus();
    run.boxes.expect(Answer::Ok);
    QTest::keyClick(find::finishButton(w), Qt::Key_Return);
    EXPECT_EQ(run.boxes.take().at(0).text, Saved);
}

// A title bitmap cut short by a full disk is reported; the old bitmap stays whole and no menu is written.
TEST(WizardFinish, AFullDiskDuringTheBitmapCopyKeepsTheOldBitmap)
{
    if (!quillora::testing::inFaultChild())
        return;
    WizardRun run(QStringLiteral("D=%1/cd"));
    run.folder.writeBitmap(QStringLiteral("cd/Logo.bmp"), 40, 40);
    run.folder.write(QStringLiteral("Logo.bmp"), "old");
    WizardWindow& w = run.start();
    find::bitmapDriveList(w)->setDrive(QStringLiteral("D:"));
    clickFile(find::bitmapList(w), QStringLiteral("Logo.bmp"));
    twoButtons(run);
    // The limit is set after the test's own files are written. The bitmap of 40 by 40 is larger
    // than 1000 bytes, so its copy breaks off part of the way, after some data has been accepted.
    quillora::testing::limitFileSize(1000);

    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    const auto shown = run.boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("The title graphic could not be copied")))
        << shown[0].text.toStdString();
    EXPECT_EQ(run.folder.read(QStringLiteral("Logo.bmp")), QByteArray("old"));
    // The one file left is the old bitmap: no partly written copy remains beside it, and no menu.
    EXPECT_EQ(QDir(run.folder.hostPath()).entryList(QDir::Files), QStringList{"Logo.bmp"});
}

} // namespace
} // namespace quillora::wizard

namespace quillora::wizard {
namespace {

// A caption the folder's code page cannot hold, taken in UTF-8: the menu is written in UTF-8 and the folder
// records it.
TEST(WizardFinish, AMenuTakenInUtf8IsWrittenInUtf8WithTheFoldersRecord)
{
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    WizardWindow& w = run.start();
    QLineEdit* caption = find::captionBox(w);
    caption->setText(QStringLiteral("Men"));
    caption->setFocus();
    // End puts the cursor behind "Men", so that the typed text is added there whatever taking the
    // focus did to the cursor or the selection.
    QTest::keyClick(caption, Qt::Key_End);
    run.boxes.expect(Answer::Yes);
    // Three characters arrive in one key event, as from an input method. Windows-1252 has the
    // first two but not U+0416, and the question is asked once for the whole piece. After Yes all
    // three are in the box, including those that needed no change of code page.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00fc \u0416"));
    QApplication::sendEvent(caption, &typed);
    ASSERT_EQ(run.boxes.take().size(), 1u);
    ASSERT_EQ(caption->text(), QStringLiteral("Men\u00fc \u0416"));
    twoButtons(run);

    run.boxes.expect(Answer::Ok);
    run.click(find::finishButton(w));
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    EXPECT_EQ(run.boxes.shown()[0].text, Saved);
    // The caption is the file's second line. In UTF-8 U+00FC becomes C3 BC and U+0416 becomes D0
    // 96, two bytes each, where Windows-1252 would have written the first as the single byte FC.
    EXPECT_EQ(run.folder.read(QStringLiteral("Quillora.ini")).split('\r').value(1),
              QByteArray("\nMen\xc3\xbc \xd0\x96"));
    EXPECT_EQ(run.folder.read(QStringLiteral("Quillora.cpg")), QByteArray("65001\r\n"));
    platform::setTextCodePage(menudef::CodePage::windows1252());
}

} // namespace
} // namespace quillora::wizard

namespace quillora::wizard {
namespace {

// A Quillora.cpg that is no record, a number the kit does not know or anything else: the wizard says why when
// it starts, writes no menu in a code page it would have to guess, and saves once the record is put right.
TEST(WizardFinish, ARecordThatIsNoneIsToldAndNoMenuIsWrittenUntilItIsPutRight)
{
    struct Case {
        const char* record;
        const char* reason;
    };
    // The two records fail in different ways: the first has the right form but a number that is
    // not supported, the second is not a number at all. Each has its own explanation, which must
    // be the same at the start and at Finish.
    const Case cases[] = {
        {"1200\r\n", "Quillora.cpg is no record of the menus' code page: it names code page 1200, which this kit "
                     "does not know."},
        {"Cyrillic", "Quillora.cpg is no record of the menus' code page: it holds something other than a code "
                     "page's number and CR LF."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        WizardRun run;
        run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
        run.folder.write(QStringLiteral("Quillora.cpg"), c.record);
        // The answer is queued before start() because the complaint belongs to the wizard's start,
        // before the test has touched a control.
        run.boxes.expect(Answer::Ok);
        WizardWindow& w = run.start();
        quillora::testing::settle();
        auto shown = run.boxes.take();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith(QLatin1String(c.reason))) << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(QLatin1String("write the code page's number and CR LF into it")));
        twoButtons(run);

        run.boxes.expect(Answer::Ok);
        run.click(find::finishButton(w));
        shown = run.boxes.take();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith(QLatin1String(c.reason)));
        EXPECT_TRUE(shown[0].text.endsWith(QLatin1String("The menu was not saved."))) << shown[0].text.toStdString();
        EXPECT_FALSE(run.folder.exists(QStringLiteral("Quillora.ini")));
        // The refused save leaves the faulty record as it was, so its owner can still see what it
        // held and correct it.
        EXPECT_EQ(run.folder.read(QStringLiteral("Quillora.cpg")), QByteArray(c.record));
        ASSERT_EQ(w.currentStage(), 10);

        // Put right by hand while the wizard is open: Finish now saves in the code page it names.
        run.folder.write(QStringLiteral("Quillora.cpg"), "1251\r\n");
        run.boxes.expect(Answer::Ok);
        run.click(find::finishButton(w));
        shown = run.boxes.take();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, Saved);
        EXPECT_TRUE(run.folder.exists(QStringLiteral("Quillora.ini")));
        EXPECT_EQ(run.folder.read(QStringLiteral("Quillora.cpg")), QByteArray("1251\r\n"));
        EXPECT_EQ(platform::textCodePage().number(), 1251u);
        // Puts back the usual code page, so that the next record in the loop and the tests that
        // follow do not begin in 1251.
        platform::setTextCodePage(menudef::CodePage::windows1252());
    }
}

} // namespace
} // namespace quillora::wizard
