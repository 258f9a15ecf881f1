// Loading and saving menu files, the modified flag, and the questions of leaving and opening.
#include "EditorTestSupport.h"

#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/DiskFaults.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

namespace quillora::editor::test {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

const QString kSaved = QStringLiteral("Menu successfully created and saved.");
const QString kUnableToWrite = QStringLiteral("Unable to write, please check filename entered and try again");
const QByteArray kEditorHeader = "Quillora Menu Editor Menu Definition File. Version: 2.0.0";

// A menu whose every value differs from the defaults, loaded before each case so that kept values show.
QByteArray previousMenu()
{
    QByteArray bytes = crlfLines({"header", "Previous", "logo.bmp", "4", "45", "3", "2026", "12", "31", "Old"});
    for (int i = 0; i < 5; ++i)
        bytes += crlfLines({"Old", "33", "\\old", "-old", "1"});
    return bytes + crlfLines({"", "", ""});
}

QByteArray caseMenu(const char* gap, const char* delay, const char* message, int buttons, bool endMarker = true)
{
    QByteArray bytes =
        crlfLines({"Another Program 9.9", "Case", "logo.bmp", gap, delay, "1", "2030", "1", "2", message});
    for (const TestButton& b : numberedButtons(buttons))
        bytes += crlfLines({b.caption, b.height, b.command, b.argument, b.exitFlag});
    return endMarker ? bytes + crlfLines({"", "", ""}) : bytes;
}

class LoadSaveTest : public EditorTest {
protected:
    void startOn(const QByteArray& menu)
    {
        folder.write(QStringLiteral("Quillora.ini"), menu);
        folder.writeBitmap(QStringLiteral("logo.bmp"), 80, 30);
        start();
        editor->show();
    }

    // Saves under name and returns the file's bytes.
    QByteArray saveAs(const QString& name)
    {
        editor->Text5->setText(name);
        boxes.expect(Answer::Ok);
        editor->Command2->click();
        const auto shown = boxes.take();
        EXPECT_EQ(shown.size(), 1u);
        if (!shown.empty())
            expectBox(shown[0], kSaved, kTitle);
        return folder.read(name);
    }
};

struct LoadCase {
    const char* name;
    QByteArray bytes;
    int fileButtons; // buttons the file holds that the store can take
    int count;
    int gap;
    int frameDelay;
    QString message;
    QString box; // a plain box the load shows, if any
};

class LoadTest : public LoadSaveTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, ReplacesTheWholeMenu)
{
    const LoadCase& c = GetParam();
    startOn(previousMenu());
    folder.write(QStringLiteral("quilcase.ini"), c.bytes);
    if (!c.box.isEmpty())
        boxes.expect(Answer::Ok);
    openThroughDialog(QStringLiteral("quilcase.ini"));

    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), c.box.isEmpty() ? 0u : 1u);
    if (!c.box.isEmpty())
        expectBox(shown[0], c.box, kTitle);
    EXPECT_EQ(editor->Text5->text(), QStringLiteral("quilcase.ini"));
    EXPECT_EQ(editor->Text6->text(), QStringLiteral("Case"));
    EXPECT_EQ(preview().windowTitle(), QStringLiteral("Case"));
    EXPECT_EQ(editor->HScroll1->value(), c.count);
    EXPECT_EQ(editor->Label2->text(), QString::number(c.count));
    EXPECT_EQ(editor->HScroll2->value(), c.gap);
    EXPECT_EQ(editor->Label4->text(), QString::number(c.gap));
    EXPECT_EQ(state.menu.settings.frameDelay, c.frameDelay);
    EXPECT_EQ(state.menu.settings.animationStyle, 1);
    EXPECT_EQ(state.menu.settings.expiryYear, 2030);
    EXPECT_EQ(state.menu.settings.expiryMonth, 1);
    EXPECT_EQ(state.menu.settings.expiryDay, 2);
    EXPECT_EQ(expiryMessage(state), c.message);
    EXPECT_EQ(shownCaptions().size(), c.count);
    EXPECT_FALSE(editor->modified());

    // The file's buttons, then blanks: nothing of the previous menu is left anywhere in the store.
    for (int i = 0; i < kPreviewButtons; ++i) {
        const bool fromFile = i < c.fileButtons;
        EXPECT_EQ(button(i)->text(), fromFile ? QStringLiteral("B%1").arg(i) : QStringLiteral("Blank Button")) << i;
        EXPECT_EQ(heightText(state, i), QStringLiteral("25")) << i;
        EXPECT_EQ(command(state, i), fromFile ? QStringLiteral("c%1").arg(i) : QString()) << i;
        EXPECT_EQ(argument(state, i), QString()) << i;
        EXPECT_EQ(exitFlag(state, i), 0) << i;
    }
    EXPECT_EQ(state.menu.buttons.size(), std::size_t{kPreviewButtons}) << "a 21st button is kept nowhere";
}

const QString kDefaultMessage = QStringLiteral("msg");

INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(
        LoadCase{"ThreeButtons", caseMenu("2", "20", "msg", 3), 3, 3, 2, 20, kDefaultMessage, {}},
        LoadCase{"NoButtonsShowsOneBlank", caseMenu("2", "20", "msg", 0), 0, 1, 2, 20, kDefaultMessage, {}},
        LoadCase{"TwentyButtons", caseMenu("2", "20", "msg", 20), 20, 20, 2, 20, kDefaultMessage, {}},
        LoadCase{"TwentyFiveButtonsShowsTwenty", caseMenu("2", "20", "msg", 25), 20, 20, 2, 20, kDefaultMessage,
                 QStringLiteral("This INI file holds 25 buttons. The editor shows only the first 20 of them, and "
                                "saving keeps only those 20.")},
        LoadCase{
            "NoEmptyLinesAfterTheLastButton", caseMenu("2", "20", "msg", 3, false), 3, 3, 2, 20, kDefaultMessage, {}},
        LoadCase{"GapFractionDropped", caseMenu("12.7", "20", "msg", 1), 1, 1, 12, 20, kDefaultMessage, {}},
        LoadCase{"GapTooWideKeepsTheOld", caseMenu("25", "20", "msg", 1), 1, 1, 4, 20, kDefaultMessage, {}},
        LoadCase{"DelayHalfToEvenDown", caseMenu("2", "20.5", "msg", 1), 1, 1, 2, 20, kDefaultMessage, {}},
        LoadCase{"DelayHalfToEvenUp", caseMenu("2", "21.5", "msg", 1), 1, 1, 2, 22, kDefaultMessage, {}},
        LoadCase{"DelayNotANumberKeepsTheOld", caseMenu("2", "abc", "msg", 1), 1, 1, 2, 45, kDefaultMessage, {}},
        LoadCase{"PilcrowsBecomeLineBreaks",
                 caseMenu("2", "20", "one\xb6two\xb6three", 1),
                 1,
                 1,
                 2,
                 20,
                 QStringLiteral("one\r\ntwo\r\nthree"),
                 {}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(LoadSaveTest, RaisingTheNumberShowsTheBlankNextButton)
{
    startOn(menuBytes(numberedButtons(3)));
    platform::trySetValue(editor->HScroll1, 4);
    EXPECT_EQ(shownCaptions().last(), QStringLiteral("Blank Button"));
    EXPECT_EQ(button(3)->height(), 25);
    EXPECT_TRUE(button(3)->font().underline()) << "no command: an exit button";
    EXPECT_TRUE(editor->modified());
}

struct RoundTripCase {
    const char* fixture;
    std::function<QByteArray(QByteArray)> expected;
};

class RoundTripTest : public LoadSaveTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Only the header and the number lines the loader converted change.
TEST_P(RoundTripTest, SavingALoadedFileKeepsItsLines)
{
    const QByteArray original = testing::fixture(QString::fromLatin1(GetParam().fixture));
    startOn(original);
    EXPECT_EQ(saveAs(QStringLiteral("quilout.ini")), GetParam().expected(original));
    EXPECT_FALSE(editor->modified());
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), original) << "the loaded file stays as it was";
    EXPECT_EQ(editor->currentFileName, QStringLiteral("Quillora.ini"));
}

INSTANTIATE_TEST_SUITE_P(Writers, RoundTripTest,
                         ::testing::Values(RoundTripCase{"editor_editor.ini", [](QByteArray b) { return b; }},
                                           RoundTripCase{"editor_wizard.ini", [](QByteArray b) {
                                                             b.replace("Quillora Setup Wizard", "Quillora Menu Editor");
                                                             b.replace("\r\n030\r\n2\r\n2027\r\n06\r\n",
                                                                       "\r\n30\r\n2\r\n2027\r\n6\r\n");
                                                             return b;
                                                         }}));

TEST_F(LoadSaveTest, SaveWithoutAFileWritesAWellFormedMenu)
{
    boxes.expect(Answer::Ok); // INI File not found.
    start();
    boxes.take();
    const QByteArray expected = crlfLines({kEditorHeader.constData(), "Quillora", "logo.bmp", "0", "20", "0", "-1",
                                           "-1", "-1", "", "Blank Button", "25", "", "", "0", "", "", ""});
    EXPECT_EQ(saveAs(QStringLiteral("quilnew.ini")), expected);
}

TEST_F(LoadSaveTest, WritesOnlyTheShownButtonsAndTheEditedValues)
{
    startOn(previousMenu());
    platform::trySetValue(editor->HScroll1, 2);
    platform::trySetValue(editor->HScroll2, 9);
    editor->Text6->setText(QStringLiteral("New caption"));
    state.menu.settings.message = "a\r\nb\r\n";
    QByteArray expected =
        crlfLines({kEditorHeader.constData(), "New caption", "logo.bmp", "9", "45", "3", "2026", "12", "31",
                   "a\xb6"
                   "b\xb6"});
    for (int i = 0; i < 2; ++i)
        expected += crlfLines({"Old", "33", "\\old", "-old", "1"});
    expected += crlfLines({"", "", ""});
    EXPECT_EQ(saveAs(QStringLiteral("Quillora.ini")), expected);

    // Saving again writes the same file anew.
    EXPECT_EQ(saveAs(QStringLiteral("Quillora.ini")), expected);
}

TEST_F(LoadSaveTest, FailedSaveLeavesTheOldFileWholeAndTheChangesMarked)
{
    if (!quillora::testing::inFaultChild())
        return;
    const QByteArray original = testing::fixture(QStringLiteral("editor_editor.ini"));
    startOn(original);
    platform::trySetValue(editor->HScroll1, 1);
    ASSERT_TRUE(editor->modified());

    quillora::testing::limitFileSize(20); // the disk is full
    boxes.expect(Answer::Ok);
    editor->Command2->click();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], kUnableToWrite, kTitle);
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), original);
    EXPECT_TRUE(editor->modified());
}

// An empty name, one leading into another folder, or one Windows cannot give a file is refused before
// anything is written. The program folder lies in a folder of the test's own, so that "..\quilup.ini" would
// land where the test can look, and no other program's file in the shared temporary folder matters.
TEST_F(LoadSaveTest, SaveRefusesEmptyNamesAndFolders)
{
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    const QString programFolder = own.filePath(QStringLiteral("Quillora"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    qputenv("QUILLORA_FOLDER", programFolder.toLocal8Bit()); // the fixture's folder puts the old value back
    qunsetenv("QUILLORA_DRIVES");
    platform::reloadEnvironment();
    for (const auto& [name, bytes] :
         {std::pair{"Quillora.ini", menuBytes(numberedButtons(1))}, std::pair{"INIProg.ini", QByteArray("flag\r\n")}}) {
        QFile file(QDir(programFolder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    editor = std::make_unique<EditorWindow>(state, QString());
    testing::settle();
    editor->show();
    for (const QString& name :
         {QString(), QStringLiteral("..\\quilup.ini"), QStringLiteral("sub/quilup.ini"), QStringLiteral("quil*.ini"),
          QStringLiteral("quil?.ini"), QStringLiteral("quil\".ini"), QStringLiteral("quil<>.ini"),
          QStringLiteral("quil|.ini"), QStringLiteral("quil\x01.ini")}) {
        editor->Text5->setText(name);
        boxes.expect(Answer::Ok);
        editor->Command2->click();
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), 1u) << name.toStdString();
        expectBox(shown[0], kUnableToWrite, kTitle);
    }
    EXPECT_EQ(QDir(own.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Quillora"});
    EXPECT_EQ(QDir(programFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"INIProg.ini", "Quillora.ini"}));
}

// The line boxes let no line break in; should a value hold one all the same, the save says which and writes nothing.
TEST_F(LoadSaveTest, SaveRefusesALineBreakInTheMenu)
{
    const QByteArray original = menuBytes(numberedButtons(2));
    startOn(original);
    editor->Text6->setText(QStringLiteral("Changed"));
    state.menu.buttons.at(1).command = "\\two.exe\r\n";
    boxes.expect(Answer::Ok);
    editor->Command2->click();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0],
              QStringLiteral("The command of button 2 holds a line break, which would move every later line of the "
                             "menu file.\rNothing was saved."),
              kTitle);
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), original);
    EXPECT_TRUE(editor->modified());
}

TEST_F(LoadSaveTest, ASuccessfulSaveClearsTheModifiedFlag)
{
    startOn(menuBytes(numberedButtons(2)));
    platform::trySetValue(editor->HScroll1, 1);
    saveAs(QStringLiteral("Quillora.ini"));
    editor->Command1->click(); // E&xit: a question here would be an unexpected box
    EXPECT_TRUE(boxes.take().empty());
    EXPECT_FALSE(editor->isVisible());
}

// Texts longer than Qt's usual line box limit, and a lone line feed, come back as they were read.
TEST_F(LoadSaveTest, LoadThenSaveKeepsLongTexts)
{
    const std::string caption(40000, 'c');
    const std::string command = "\\" + std::string(33000, 'x') + ".exe";
    const std::string bitmap = std::string(32767, 'b') + "\nlogo.bmp";
    QByteArray menu = crlfLines({"Quillora Setup Wizard Menu Definition File. Version: 2.0.0", caption.c_str(),
                                 bitmap.c_str(), "0", "20", "0", "-1", "-1", "-1", ""});
    menu += crlfLines({caption.c_str(), "25", command.c_str(), "", "0", "", "", ""});
    folder.write(QStringLiteral("INIProg.ini"), "flag\r\n");
    folder.write(QStringLiteral("Quillora.ini"), menu);
    start();
    const QByteArray saved = saveAs(QStringLiteral("quilsame.ini"));
    EXPECT_EQ(saved.mid(saved.indexOf("\r\n")), menu.mid(menu.indexOf("\r\n")));
}

struct ModifiedCase {
    const char* name;
    std::function<void(EditorWindow&)> change;
    bool modified;
};

class ModifiedTest : public LoadSaveTest, public ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(ModifiedTest, WhichChangesCount)
{
    startOn(menuBytes(numberedButtons(2)));
    ASSERT_FALSE(editor->modified());
    GetParam().change(*editor);
    EXPECT_EQ(editor->modified(), GetParam().modified);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ModifiedTest,
    ::testing::Values(
        ModifiedCase{"WindowCaption", [](EditorWindow& e) { QTest::keyClicks(e.Text6, QStringLiteral("x")); }, true},
        ModifiedCase{"BitmapName", [](EditorWindow& e) { QTest::keyClicks(e.Text1, QStringLiteral("x")); }, true},
        ModifiedCase{"NumberOfButtons", [](EditorWindow& e) { platform::trySetValue(e.HScroll1, 3); }, true},
        ModifiedCase{"Gap", [](EditorWindow& e) { platform::trySetValue(e.HScroll2, 3); }, true},
        ModifiedCase{"IniFileNameOnly", [](EditorWindow& e) { QTest::keyClicks(e.Text5, QStringLiteral("x")); },
                     false}),
    [](const ::testing::TestParamInfo<ModifiedCase>& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    bool closeBox; // the window's close box instead of E&xit
    bool modified;
    std::optional<Answer> answer;
    bool closed;
};

class LeaveTest : public LoadSaveTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, AsksOnlyWhenChangesWouldBeLost)
{
    const LeaveCase& c = GetParam();
    startOn(menuBytes(numberedButtons(2)));
    editor->setModified(c.modified);
    if (c.answer)
        boxes.expect(*c.answer);
    if (c.closeBox)
        editor->close();
    else
        editor->Command1->click();

    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), c.answer ? 1u : 0u);
    if (c.answer)
        expectBox(shown[0], QStringLiteral("Are you sure you want to exit without Writing INI?"),
                  QStringLiteral("Confirm Scrap Modifications"), Icon::Question, Buttons::YesNo);
    EXPECT_EQ(editor->isVisible(), !c.closed);
    EXPECT_EQ(preview().isVisible(), !c.closed);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(LeaveCase{"ExitUnchanged", false, false, std::nullopt, true},
                                           LeaveCase{"ExitChangedYes", false, true, Answer::Yes, true},
                                           LeaveCase{"ExitChangedNo", false, true, Answer::No, false},
                                           LeaveCase{"CloseBoxUnchanged", true, false, std::nullopt, true},
                                           LeaveCase{"CloseBoxChangedYes", true, true, Answer::Yes, true},
                                           LeaveCase{"CloseBoxChangedNo", true, true, Answer::No, false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

class OpenFlowTest : public LoadSaveTest {
protected:
    void SetUp() override
    {
        LoadSaveTest::SetUp();
        startOn(menuBytes(numberedButtons(2)));
        folder.write(QStringLiteral("quilother.ini"), menuBytes(numberedButtons(4)));
        platform::trySetValue(editor->HScroll1, 1); // an unsaved change
    }

    void expectSaveQuestion(const testing::ShownBox& box)
    {
        expectBox(box, QStringLiteral("Do you wish to save changes to current INI?"), kTitle, Icon::Question,
                  Buttons::YesNo);
    }
};

TEST_F(OpenFlowTest, YesSavesFirstThenOpens)
{
    boxes.expect(Answer::Yes);
    boxes.expect(Answer::Ok);
    openThroughDialog(QStringLiteral("quilother.ini"));
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 2u);
    expectSaveQuestion(shown[0]);
    expectBox(shown[1], kSaved, kTitle);
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")).count("\r\nB"), 1) << "saved with its one button";
    EXPECT_EQ(editor->HScroll1->value(), 4);
    EXPECT_EQ(editor->currentFileName, QStringLiteral("quilother.ini"));
    EXPECT_FALSE(editor->modified());
}

TEST_F(OpenFlowTest, NoLosesTheChangesOnceAnotherFileIsLoaded)
{
    const QByteArray before = folder.read(QStringLiteral("Quillora.ini"));
    boxes.expect(Answer::No);
    openThroughDialog(QStringLiteral("quilother.ini"));
    expectSaveQuestion(boxes.take().at(0));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), before);
    EXPECT_EQ(editor->HScroll1->value(), 4);
    EXPECT_EQ(editor->Text5->text(), QStringLiteral("quilother.ini"));
}

TEST_F(OpenFlowTest, CancelLoadsNothingAndKeepsTheName)
{
    boxes.expect(Answer::No);
    openThroughDialog({});
    boxes.take();
    EXPECT_EQ(editor->currentFileName, QStringLiteral("Quillora.ini"));
    EXPECT_EQ(editor->HScroll1->value(), 1);
    EXPECT_TRUE(editor->modified());
}

TEST_F(OpenFlowTest, FailedSaveStopsTheFlow)
{
    editor->Text5->clear();
    boxes.expect(Answer::Yes);
    boxes.expect(Answer::Ok);
    editor->Command7->click();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 2u);
    expectBox(shown[1], kUnableToWrite, kTitle);
    EXPECT_EQ(modal.shownCount(), 0) << "no dialog: the changes would be lost";
    EXPECT_EQ(editor->HScroll1->value(), 1);
    EXPECT_TRUE(editor->modified());
}

TEST_F(OpenFlowTest, UnchangedMenuOpensWithoutAQuestion)
{
    editor->setModified(false);
    openThroughDialog(QStringLiteral("quilother.ini"));
    EXPECT_TRUE(boxes.take().empty());
    EXPECT_EQ(editor->HScroll1->value(), 4);
}

TEST_F(LoadSaveTest, UnreadableFileChangesNothing)
{
    startOn(menuBytes(numberedButtons(2)));
    folder.write(QStringLiteral("quillocked.ini"), menuBytes(numberedButtons(5)));
    QFile locked(folder.hostFile(QStringLiteral("quillocked.ini")));
    locked.setPermissions(QFileDevice::WriteOwner);
    if (locked.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads every file (root)";
    boxes.expect(Answer::Ok);
    openThroughDialog(QStringLiteral("quillocked.ini"));
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], QStringLiteral("INI File could not be read."), kTitle);
    EXPECT_EQ(editor->HScroll1->value(), 2);
    EXPECT_EQ(editor->Text5->text(), QStringLiteral("Quillora.ini"));
}

} // namespace
} // namespace quillora::editor::test
