// Stage 4's command builder and stage 10's name check, driven through the real wizard window.
#include "support/TestSupport.h"
#include "wizard/WizardControls.h"

#include "platform/Controls.h"
#include "platform/ListBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "wizard/FileLocationDialog.h"
#include "wizard/WizardWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace quillora::wizard {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing::ProgramFolder;
using testing::ScriptedBoxes;
using testing::ScriptedModal;

// Compared with palette colours by exact equality, so the wizard has to set this very red; a
// theme's near shade would fail the tests.
const QColor Red(255, 0, 0);
// A function and not a constant like Red: main creates the QApplication long after this file's
// constants are initialised, so the palette has to be read when a test asks for it.
QColor normalText()
{
    return QApplication::palette().color(QPalette::Text);
}
// The normal colour of a command kind option. The tests read the option's own WindowText role but
// expect the application's ButtonText in it.
QColor normalButtonText()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

// Compared as a whole, bare carriage returns included. The tests also use it to tell a finished
// build from a refused one, since both end with a box.
const QString CreatedMessage = QStringLiteral("Quillora Setup Wizard has created your\rcommand.\r\r"
                                              "Please note that this command will be blank\r"
                                              "if you chose to create an Exit button.");
// Expected when a drive option is clicked and the command in the box has no counterpart in the
// other form; the command then stays as it was.
const QString UnrecognisedMessage = QStringLiteral("Could not change Command:\rUnrecognised Command");

// Also notes the command box's colours at the moment a box is shown.
class WatchedBoxes : public ScriptedBoxes {
public:
    // Stays null until the fixture has built the window; a box shown before that is still
    // recorded, but without colours.
    WizardWindow* window = nullptr;
    // Each box overwrites these, so after several boxes they hold the colours seen at the last
    // one. Before the first box they are invalid colours, which do not equal Red, so a build that
    // shows no box cannot pass the colour checks.
    QColor commandColourAtBox, typedKindColourAtBox;

    // The colours are read before the base class answers. Once this call returns, the builder goes
    // on and puts the normal colours back, so a test looking after the click could no longer see
    // the red.
    Answer message(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) override
    {
        if (window) {
            commandColourAtBox = find::commandBox(*window)->palette().color(QPalette::Text);
            typedKindColourAtBox = find::kindOption(*window, 5)->palette().color(QPalette::WindowText);
        }
        return ScriptedBoxes::message(parent, text, caption, icon, buttons);
    }
};

using DialogScript = std::function<void(FileLocationDialog&)>;

// Highlights the entry of a folder in the directory list; false when it is not listed.
bool highlightFolder(platform::DirListBox* dir, const QString& windowsFolder)
{
    // Walks the rows by making each one current, because the path can be asked only of the
    // highlighted row. A match is left highlighted, and openFolder's Return key depends on that;
    // without a match the last row stays current.
    for (int row = 0; row < dir->count(); ++row) {
        dir->setCurrentRow(row);
        if (dir->highlightedPath().compare(windowsFolder, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Goes to a folder as a user would: first the drive, then one entry of the folder list. For
// "D:\dir" the drive is "D:", the first two characters, and "dir" is then opened from the list.
// For "D:\" the list may already stand there once the drive is set, and nothing needs opening. The
// folder must be listed right after the drive change, as the list is searched just once.
void openFolder(FileLocationDialog& d, const QString& windowsFolder)
{
    find::driveList(d)->setDrive(windowsFolder.left(2));
    if (find::folderList(d)->path().compare(windowsFolder, Qt::CaseInsensitive) == 0)
        return;
    ASSERT_TRUE(highlightFolder(find::folderList(d), windowsFolder)) << windowsFolder.toStdString();
    // Return opens the row that highlightFolder left current; highlighting alone does not change
    // the list's path.
    QTest::keyClick(find::folderList(d), Qt::Key_Return);
    ASSERT_EQ(find::folderList(d)->path(), windowsFolder);
}

// Needs exactly one entry of that name, compared without regard to case, and then checks that the
// click carried the name into the name box. A file the dialog refuses cannot be picked through
// this helper, because the name box does not take its name.
void clickFile(FileLocationDialog& d, const QString& name)
{
    const auto items = find::fileList(d)->findItems(name, Qt::MatchFixedString);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    // The click goes to the viewport because visualItemRect gives the row's place in viewport
    // coordinates. A row scrolled out of view would not be hit.
    QTest::mouseClick(find::fileList(d)->viewport(), Qt::LeftButton, {},
                      find::fileList(d)->visualItemRect(items[0]).center());
    ASSERT_EQ(find::nameBox(d)->text(), name);
}

void clickOk(FileLocationDialog& d)
{
    QTest::mouseClick(find::okButton(d), Qt::LeftButton);
}

// Returns a script to be run later, when the dialog is up. The names are captured by value because
// the arguments are gone by then, and no widget is touched while the test cases are being listed.
DialogScript pickFile(const QString& folder, const QString& name)
{
    return [=](FileLocationDialog& d) {
        openFolder(d, folder);
        clickFile(d, name);
        clickOk(d);
    };
}

// Presses OK without clicking a file: for the folder kind the open folder is itself the answer,
// and the command gets a closing backslash.
DialogScript pickFolder(const QString& folder)
{
    return [=](FileLocationDialog& d) {
        openFolder(d, folder);
        clickOk(d);
    };
}

// Holds the program folder, the scripted boxes, the scripted dialogs and a wizard window that is
// not shown. The member order matters: the folder comes first, so its drive letters are set before
// the window is built, and the window comes last, so it is destroyed while the boxes and the modal
// runner still stand in for the real ones.
class CommandBuilder : public ::testing::Test {
protected:
    // Title and files are in place before the window is made, so it never sees a half-filled
    // folder. quilsub.ini lies in the program folder itself, while the two programs lie under cd,
    // which the tests reach as D:.
    CommandBuilder()
    {
        platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
        folder.write(QStringLiteral("cd/dir/file.exe"), "MZ");
        folder.write(QStringLiteral("cd/top.exe"), "MZ");
        folder.write(QStringLiteral("quilsub.ini"), "[Menu]\r\n");
        window = std::make_unique<WizardWindow>();
        boxes.window = window.get();
    }

    // Queues a script for the next dialog, narrowed to the file location dialog. If another kind
    // of dialog comes up, the test fails and the script does not run.
    void expectDialog(DialogScript script)
    {
        modal.expect([script = std::move(script)](QDialog& dialog) {
            auto* d = dynamic_cast<FileLocationDialog*>(&dialog);
            ASSERT_NE(d, nullptr);
            script(*d);
        });
    }

    // Index 0 is the CD form without a drive letter, 1 the form with one. Call it before putting a
    // command into the box, because changing the option also converts the command that stands
    // there.
    void chooseDriveOption(int index)
    {
        find::driveOption(*window, index)->click();
        ASSERT_TRUE(find::driveOption(*window, index)->isChecked());
    }

    // D: is the CD image inside the temporary folder; E: names a folder that is not there.
    ProgramFolder folder{QStringLiteral("D=%1/cd;E=%1/gone")};
    WatchedBoxes boxes;
    ScriptedModal modal;
    std::unique_ptr<WizardWindow> window;

    // The file location dialog while the builder keeps it loaded.
    FileLocationDialog* loadedDialog() const
    {
        // Finds the dialog whether it is visible or hidden, as long as it is a direct child of the
        // window. Returns nullptr when the builder has none loaded.
        return window->findChild<FileLocationDialog*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

// The state the other tests start from: option 5 stands for a typed command and drive option 0 for
// the CD. The file location dialog is not made along with the window but at the first use of
// another kind.
TEST_F(CommandBuilder, StartsWithTypedCommandOptionAndCdSelected)
{
    EXPECT_TRUE(find::kindOption(*window, 5)->isChecked());
    EXPECT_TRUE(find::driveOption(*window, 0)->isChecked());
    EXPECT_TRUE(find::commandBox(*window)->text().isEmpty());
    EXPECT_FALSE(find::blinkTimer(*window)->running());
    EXPECT_EQ(loadedDialog(), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(modal.shownCount(), 0);
}

struct BuildCase {
    const char* name;
    // 0 is a file, 1 a folder, 2 an internet address, 3 an exit button and 4 a submenu. Kind 5,
    // the typed command, has no case here because it is the option each build returns to.
    int kind;
    int driveOption;
    // Null for kinds that show no dialog. The test also takes from it whether the dialog should be
    // gone or merely hidden afterwards.
    DialogScript script;          // kinds that show the dialog
    std::optional<QString> input; // the internet address answer
    QString expected;
};
// GoogleTest finds this by the type's namespace and prints the case's name in failures, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << c.name;
}

class BuildCommand : public CommandBuilder, public ::testing::WithParamInterface<BuildCase> {};

// The answers are queued before the option is clicked, because click() does not return until the
// dialog has been driven, the boxes answered and the command written. The checks after it
// therefore see the finished build.
TEST_P(BuildCommand, PutsCommandIntoTheCommandBoxAndAnnouncesIt)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    const BuildCase& c = GetParam();
    chooseDriveOption(c.driveOption);
    // Set after the drive option, as a change of drive would try to convert this text. It differs
    // from the expected results, so a build that leaves the box alone is noticed, the empty exit
    // command included.
    find::commandBox(*window)->setText(QStringLiteral("old command"));
    if (c.script)
        expectDialog(c.script);
    if (c.kind == 2)
        boxes.expectInput(c.input);
    boxes.expect(Answer::Ok);

    find::kindOption(*window, c.kind)->click();

    EXPECT_EQ(find::commandBox(*window)->text(), c.expected);
    EXPECT_TRUE(find::kindOption(*window, 5)->isChecked());
    EXPECT_TRUE(find::driveOption(*window, c.driveOption)->isChecked());
    // The announcement is looked for at the end of the list, because an address case has its input
    // box recorded before it.
    const auto shown = boxes.take();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, CreatedMessage);
    EXPECT_EQ(shown.back().caption, QStringLiteral("Quillora Setup Wizard"));
    EXPECT_EQ(shown.back().icon, Icon::None);
    EXPECT_EQ(shown.back().buttons, Buttons::Ok);
    EXPECT_EQ(boxes.commandColourAtBox, Red);
    EXPECT_EQ(boxes.typedKindColourAtBox, Red);
    // Both colours are back to normal as soon as the box is answered. The running timer has not
    // ticked yet; its first tick turns the command box red again.
    EXPECT_EQ(find::commandBox(*window)->palette().color(QPalette::Text), normalText());
    EXPECT_EQ(find::kindOption(*window, 5)->palette().color(QPalette::WindowText), normalButtonText());
    EXPECT_TRUE(find::blinkTimer(*window)->running());
    EXPECT_EQ(find::blinkTimer(*window)->interval(), 100);
    // Only the kinds that show the dialog unload it; the others leave it loaded and hidden.
    if (c.script) {
        EXPECT_EQ(loadedDialog(), nullptr);
    } else {
        ASSERT_NE(loadedDialog(), nullptr);
        EXPECT_FALSE(loadedDialog()->isVisible());
    }
}

const QString Dir = QStringLiteral("D:\\dir");
// Opens no folder first: the dialog is expected to come up listing the program folder, where the
// fixture wrote quilsub.ini.
const DialogScript pickSubMenu = [](FileLocationDialog& d) {
    clickFile(d, "quilsub.ini");
    clickOk(d);
};
const QString Root = QStringLiteral("D:\\");

INSTANTIATE_TEST_SUITE_P(
    Kinds, BuildCommand,
    ::testing::Values(BuildCase{"FileOnCd", 0, 0, pickFile(Dir, "file.exe"), {}, "\\dir\\file.exe"},
                      BuildCase{"FileOnC", 0, 1, pickFile(Dir, "file.exe"), {}, "D:\\dir\\file.exe"},
                      BuildCase{"FileInRootOnCd", 0, 0, pickFile(Root, "top.exe"), {}, "\\top.exe"},
                      BuildCase{"FileInRootOnC", 0, 1, pickFile(Root, "top.exe"), {}, "D:\\top.exe"},
                      BuildCase{"FolderOnCd", 1, 0, pickFolder(Dir), {}, "\\dir\\"},
                      BuildCase{"FolderOnC", 1, 1, pickFolder(Dir), {}, "D:\\dir\\"},
                      BuildCase{"RootFolderOnCd", 1, 0, pickFolder(Root), {}, "\\"},
                      BuildCase{"RootFolderOnC", 1, 1, pickFolder(Root), {}, "D:\\"},
                      BuildCase{"AddressOnCd", 2, 0, nullptr, QString("https://shop.example.com/cat.htm"),
                                "https://shop.example.com/cat.htm"},
                      BuildCase{"AddressOnC", 2, 1, nullptr, QString("www.example.com"), "www.example.com"},
                      BuildCase{"ExitButton", 3, 0, nullptr, {}, ""},
                      BuildCase{"SubMenuOnCd", 4, 0, pickSubMenu, {}, "quilsub.ini"},
                      BuildCase{"SubMenuOnC", 4, 1, pickSubMenu, {}, "quilsub.ini"},
                      BuildCase{"TypedSubMenuThatDoesNotExist",
                                4,
                                0,
                                [](FileLocationDialog& d) {
                                    // Return in the name box accepts the dialog as OK does. The
                                    // name is typed because no such file was written, and a
                                    // submenu may be named before it exists.
                                    QTest::keyClicks(find::nameBox(d), "quilnew.ini");
                                    QTest::keyClick(find::nameBox(d), Qt::Key_Return);
                                },
                                {},
                                "quilnew.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CancelCase {
    const char* name;
    int kind;
    DialogScript script;
    // No value means the address box was cancelled, while an empty string means OK was pressed
    // with nothing typed. Both must leave the command alone.
    std::optional<QString> input;
};
void PrintTo(const CancelCase& c, std::ostream* os)
{
    *os << c.name;
}

class CancelBuild : public CommandBuilder, public ::testing::WithParamInterface<CancelCase> {};

// No answer is queued for a message box, so a stray one fails the test by itself through
// ScriptedBoxes. The clicked option must not stay selected either: the choice falls back to the
// typed command.
TEST_P(CancelBuild, LeavesCommandAloneWithoutMessageOrBlink)
{
    const CancelCase& c = GetParam();
    find::commandBox(*window)->setText(QStringLiteral("C:\\kept.exe"));
    if (c.script)
        expectDialog(c.script);
    if (c.kind == 2)
        boxes.expectInput(c.input);

    find::kindOption(*window, c.kind)->click();

    EXPECT_EQ(find::commandBox(*window)->text(), QStringLiteral("C:\\kept.exe"));
    EXPECT_TRUE(find::kindOption(*window, 5)->isChecked());
    EXPECT_FALSE(find::kindOption(*window, c.kind)->isChecked());
    // The address cases do show their input box, so the list may hold that; an announcement or a
    // refusal may not be in it.
    for (const auto& box : boxes.shown())
        EXPECT_TRUE(box.isInput) << "unexpected box " << box.text.toStdString();
    EXPECT_FALSE(find::blinkTimer(*window)->running());
    EXPECT_EQ(find::commandBox(*window)->palette().color(QPalette::Text), normalText());
}

const DialogScript pressCancel = [](FileLocationDialog& d) {
    QTest::mouseClick(find::cancelButton(d), Qt::LeftButton);
};
const DialogScript pressEscape = [](FileLocationDialog& d) { QTest::keyClick(find::nameBox(d), Qt::Key_Escape); };
// close() takes the way of the window's close box: QDialog answers the close event by rejecting.
const DialogScript closeBox = [](FileLocationDialog& d) { d.close(); };

// OK with an empty name counts as a cancel for a file and for a submenu. The folder kind has no
// such case, because OK without a name is how a folder is chosen.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CancelBuild,
    ::testing::Values(
        CancelCase{"FileCancelled", 0, pressCancel, {}}, CancelCase{"FileClosedByCloseBox", 0, closeBox, {}},
        CancelCase{"FileEscaped", 0, pressEscape, {}},
        CancelCase{"FileWithoutName", 0, [](FileLocationDialog& d) { clickOk(d); }, {}},
        CancelCase{"FolderCancelled", 1, pressCancel, {}}, CancelCase{"FolderClosedByCloseBox", 1, closeBox, {}},
        CancelCase{"AddressCancelled", 2, nullptr, std::nullopt}, CancelCase{"AddressEmpty", 2, nullptr, QString()},
        CancelCase{"SubMenuCancelled", 4, pressCancel, {}},
        CancelCase{"SubMenuWithoutName", 4, [](FileLocationDialog& d) { clickOk(d); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first build leaves a choice behind, and the second dialog is closed without making one. If
// the builder took up the old choice, \dir\file.exe would replace the hand-typed text.
TEST_F(CommandBuilder, CloseBoxAfterEarlierChoiceDoesNotReuseIt)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    expectDialog(pickFile(Dir, "file.exe"));
    boxes.expect(Answer::Ok);
    find::kindOption(*window, 0)->click();
    ASSERT_EQ(find::commandBox(*window)->text(), QStringLiteral("\\dir\\file.exe"));
    boxes.take();
    // Stops the blinking begun by the first build; without this the last check could not tell
    // whether the closed dialog had started it again.
    find::blinkTimer(*window)->setInterval(0);
    find::commandBox(*window)->setText(QStringLiteral("typed by hand"));

    expectDialog(closeBox);
    find::kindOption(*window, 0)->click();

    EXPECT_EQ(find::commandBox(*window)->text(), QStringLiteral("typed by hand"));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(find::blinkTimer(*window)->running());
}

// The address box is cancelled, so it is the one box recorded. The lead text is compared exactly,
// while of the sample and the preset only the host and the start are checked, leaving the rest of
// the address free to change.
TEST_F(CommandBuilder, InternetAddressBoxOffersSampleAndPlaceholder)
{
    boxes.expectInput(std::nullopt);
    find::kindOption(*window, 2)->click();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].isInput);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Open Internet Address"));
    const QString lead = QStringLiteral("Type the internet address you wish to enter. Please enter the full address, "
                                        "including page. E.G.:\r\r");
    ASSERT_TRUE(shown[0].text.startsWith(lead)) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.mid(lead.size()).contains(QStringLiteral("example.com/")));
    EXPECT_TRUE(shown[0].preset.contains(QStringLiteral("example.com/")));
    EXPECT_TRUE(shown[0].preset.startsWith(QStringLiteral("http")));
}

// Kinds 3 and 2 load the dialog without showing it, and kind 0 must then show that same object
// instead of making a second one. The dialog is rejected, so no announcement needs an answer.
TEST_F(CommandBuilder, ReusesDialogLeftLoadedAndUnloadsItAfterUse)
{
    boxes.expect(Answer::Ok);
    find::kindOption(*window, 3)->click();
    // Kept for comparing addresses. After the click on kind 0 the dialog has been destroyed, so
    // nothing may be read through this pointer from then on.
    FileLocationDialog* loaded = loadedDialog();
    ASSERT_NE(loaded, nullptr);

    boxes.expectInput(std::nullopt);
    find::kindOption(*window, 2)->click();
    EXPECT_EQ(loadedDialog(), loaded);

    bool sameDialog = false;
    modal.expect([&](QDialog& dialog) {
        sameDialog = &dialog == loaded;
        dialog.reject();
    });
    find::kindOption(*window, 0)->click();
    EXPECT_TRUE(sameDialog);
    EXPECT_EQ(loadedDialog(), nullptr);
    EXPECT_EQ(find::commandBox(*window)->text(), QString());
}

// A picked target whose name the menu's code page cannot hold is offered UTF-8, as typed text is: declined, the
// command is refused and stays as it was; taken, the command names the file as it is.
TEST_F(CommandBuilder, ATargetTheCodePageCannotHoldIsOfferedUtf8AndRefusedWhenDeclined)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    // U+6587 is a Chinese character with no place in code page 1252, so the question is bound to
    // come up.
    folder.write(QStringLiteral("cd/dir/\u6587.exe"), "MZ");
    // No has to come first. Yes switches the code page for the whole process to UTF-8, which holds
    // the name, so a later pass would not be asked; it also leaves the blink timer running, which
    // the No pass checks to be stopped.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "taken" : "declined");
        find::commandBox(*window)->setText(QStringLiteral("kept"));
        expectDialog(pickFile(Dir, QStringLiteral("\u6587.exe")));
        boxes.expect(answer);
        // Answers the second box, which is the refusal after No and the announcement after Yes.
        boxes.expect(Answer::Ok);

        find::kindOption(*window, 0)->click();

        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].buttons, platform::Buttons::YesNo);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("cannot hold the name \"D:\\dir\\\u6587.exe\"")))
            << shown[0].text.toStdString();
        EXPECT_TRUE(find::kindOption(*window, 5)->isChecked());
        if (answer == Answer::No) {
            EXPECT_EQ(find::commandBox(*window)->text(), QStringLiteral("kept"));
            EXPECT_NE(shown[1].text, CreatedMessage);
            EXPECT_FALSE(find::blinkTimer(*window)->running());
            EXPECT_EQ(platform::textCodePage().number(), 1252u);
        } else {
            EXPECT_EQ(find::commandBox(*window)->text(), QStringLiteral("\\dir\\\u6587.exe"));
            EXPECT_EQ(shown[1].text, CreatedMessage);
            EXPECT_TRUE(platform::textCodePage().isUtf8());
        }
    }
    // The code page outlives the window and the fixture, so it is put back for the tests that run
    // after this one.
    platform::setTextCodePage(menudef::CodePage::windows1252());
}

// A file name holding a line break is refused in the dialog, where it is picked; the command stays as it was.
TEST_F(CommandBuilder, AFileNameHoldingALineBreakIsRefusedWhereItIsPicked)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    if (quillora::testing::kWindowsDesktop)
        GTEST_SKIP() << "Windows names hold no line break";
    folder.write(QStringLiteral("cd/dir/two\rlines.exe"), "MZ");
    find::commandBox(*window)->setText(QStringLiteral("kept"));
    // This start value and the -1 below cannot come from a correct run, so a script that never ran
    // is not mistaken for one that saw an empty name box.
    QString nameAfterPick = QStringLiteral("not looked at");
    int boxesAtPick = -1;
    expectDialog([&](FileLocationDialog& d) {
        openFolder(d, Dir);
        const auto items = find::fileList(d)->findItems(QStringLiteral("two\rlines.exe"), Qt::MatchFixedString);
        ASSERT_EQ(items.size(), 1);
        // Clicked by hand and not through clickFile, which would fail here: it requires the name
        // box to take the name, and this test requires it to stay empty.
        QTest::mouseClick(find::fileList(d)->viewport(), Qt::LeftButton, {},
                          find::fileList(d)->visualItemRect(items[0]).center());
        // Counted before OK is pressed, to show that the refusal comes at the click on the file.
        // OK with the empty name is then a plain cancel and adds no second box, so the total is
        // still one.
        boxesAtPick = static_cast<int>(boxes.shown().size());
        nameAfterPick = find::nameBox(d)->text();
        clickOk(d);
    });
    boxes.expect(Answer::Ok);

    find::kindOption(*window, 0)->click();

    EXPECT_EQ(boxesAtPick, 1);
    EXPECT_EQ(nameAfterPick, QString());
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("This file's name holds a line break, which a menu file cannot store.\r"
                                            "Please rename the file and choose it again."));
    EXPECT_EQ(find::commandBox(*window)->text(), QStringLiteral("kept"));
    EXPECT_TRUE(find::kindOption(*window, 5)->isChecked());
    EXPECT_FALSE(find::blinkTimer(*window)->running());
}

// A typed name with a folder is cut to the bare name, and the author is told so before the command is announced.
TEST_F(CommandBuilder, SubMenuCommandCarriesNoFolderAndSaysSo)
{
    // The typed name and the command expected from it. Where the two differ a folder was cut:
    // menus\quiltwo.ini brings two boxes, the notice and then the announcement, while quilbare.ini
    // brings the announcement alone.
    const struct {
        const char* typed;
        const char* command;
    } cases[] = {{"menus\\quiltwo.ini", "quiltwo.ini"},
                 {"..\\quily.ini", "quily.ini"},
                 {"C:\\abs\\quilz.ini", "quilz.ini"},
                 {"quilbare.ini", "quilbare.ini"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        expectDialog([typed](FileLocationDialog& d) {
            QTest::keyClicks(find::nameBox(d), typed);
            clickOk(d);
        });
        const bool cut = typed != QLatin1String(c.command);
        if (cut)
            boxes.expect(Answer::Ok);
        boxes.expect(Answer::Ok);
        find::kindOption(*window, 4)->click();
        EXPECT_EQ(find::commandBox(*window)->text(), QString::fromLatin1(c.command));
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), cut ? 2u : 1u);
        if (cut) {
            EXPECT_EQ(shown[0].text, QStringLiteral("A submenu must be in the same folder as this menu, so the folder "
                                                    "was left off its name:\r\r%1\rbecomes\r%2")
                                         .arg(typed, QString::fromLatin1(c.command)));
        }
        EXPECT_EQ(shown.back().text, CreatedMessage);
    }
}

// The ticks are fired by hand, so the test does not wait for the interval. Ticks 1 and 3 turn the
// command red, ticks 2 and 4 turn it back, and the fourth stops the timer, hence running while
// tick is below 3. The typed command option is red only while the box is up and does not blink.
TEST_F(CommandBuilder, BlinksRedTwiceThenStops)
{
    boxes.expect(Answer::Ok);
    find::kindOption(*window, 3)->click();
    ASSERT_TRUE(find::blinkTimer(*window)->running());

    const QColor expected[] = {Red, normalText(), Red, normalText()};
    for (int tick = 0; tick < 4; ++tick) {
        find::blinkTimer(*window)->fire();
        EXPECT_EQ(find::commandBox(*window)->palette().color(QPalette::Text), expected[tick])
            << "after tick " << tick + 1;
        EXPECT_EQ(find::kindOption(*window, 5)->palette().color(QPalette::WindowText), normalButtonText());
        EXPECT_EQ(find::blinkTimer(*window)->running(), tick < 3) << "after tick " << tick + 1;
    }

    // The count starts over, so the next build blinks the same way.
    boxes.expect(Answer::Ok);
    find::kindOption(*window, 3)->click();
    find::blinkTimer(*window)->fire();
    // If the tick count had been carried over from the first round, this tick would not start a
    // new red phase with three more ticks to follow.
    EXPECT_EQ(find::commandBox(*window)->palette().color(QPalette::Text), Red);
    for (int tick = 1; tick < 4; ++tick) {
        find::blinkTimer(*window)->fire();
        EXPECT_EQ(find::commandBox(*window)->palette().color(QPalette::Text), expected[tick])
            << "after tick " << tick + 1;
        EXPECT_EQ(find::blinkTimer(*window)->running(), tick < 3) << "after tick " << tick + 1;
    }
}

// The whole road by mouse and keyboard: Next to stage 4, build, switch the drive form, on to stage 10,
// and leave the name box with Tab.
TEST_F(CommandBuilder, WorksFromTheShownStages)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // At most ten clicks, so a wizard that does not reach the stage fails the check below and does
    // not loop for ever.
    for (int i = 0; i < 10 && !find::stageFrame(*window, 4)->isVisible(); ++i)
        QTest::mouseClick(find::nextButton(*window), Qt::LeftButton);
    ASSERT_TRUE(find::stageFrame(*window, 4)->isVisible());

    expectDialog(pickFile(Dir, "file.exe"));
    boxes.expect(Answer::Ok);
    QTest::mouseClick(find::kindOption(*window, 0), Qt::LeftButton);
    EXPECT_EQ(find::commandBox(*window)->text(), QStringLiteral("\\dir\\file.exe"));
    EXPECT_TRUE(find::kindOption(*window, 5)->isChecked());
    QTest::mouseClick(find::driveOption(*window, 1), Qt::LeftButton);
    // Switching the option does not remember where the file was picked: it puts C: before the
    // leading backslash, although the file came from D:. Choosing the option before the pick would
    // have kept D:.
    EXPECT_EQ(find::commandBox(*window)->text(), QStringLiteral("C:\\dir\\file.exe"));
    EXPECT_EQ(boxes.take().size(), 1u);

    for (int i = 0; i < 10 && !find::stageFrame(*window, 10)->isVisible(); ++i) {
        // While this box is ticked, Next leads to the stages of one more button and not on to
        // stage 10, so it is cleared whenever it shows.
        if (find::anotherButtonBox(*window)->isVisible() && find::anotherButtonBox(*window)->isChecked())
            QTest::mouseClick(find::anotherButtonBox(*window), Qt::LeftButton);
        QTest::mouseClick(find::nextButton(*window), Qt::LeftButton);
    }
    ASSERT_TRUE(find::stageFrame(*window, 10)->isVisible());
    // The dialog took the activation while it was up; give it back as the desktop would.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    find::fileNameBox(*window)->setFocus();
    // Without the focus the Tab below would not leave this box, and the name check would not run.
    ASSERT_EQ(QApplication::focusWidget(), find::fileNameBox(*window));
    find::fileNameBox(*window)->clear();
    QTest::keyClicks(find::fileNameBox(*window), "menu.ini");
    // Queued before Tab, because the question comes up while the focus is leaving the box.
    boxes.expect(Answer::Yes);
    QTest::keyClick(find::fileNameBox(*window), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), find::fileNameBox(*window));
    EXPECT_EQ(find::fileNameBox(*window)->text(), QStringLiteral("quilmenu.ini"));
    EXPECT_EQ(boxes.take().size(), 1u);
}

// Shown for real (exec), the dialog is destroyed once it has closed and the builder reads what it left.
TEST_F(CommandBuilder, RealModalDialogHandsBackAndIsUnloaded)
{
    // Takes the scripted runner out, so the dialog runs its own modal loop. Scripts queued with
    // expectDialog would not be used in this test.
    platform::setModalRunner(nullptr);
    // Turns null by itself when the dialog is destroyed. It is null from the start too, so it is
    // the command text that proves the dialog was found and driven.
    QPointer<QDialog> shown;
    // Pending events also run while the dialog is set up, before it is shown: wait for it to be modal.
    std::function<void()> answer = [&] {
        auto* d = qobject_cast<FileLocationDialog*>(QApplication::activeModalWidget());
        if (!d) {
            // The function hands itself to the timer again every 10 ms until the dialog is the
            // active modal window.
            QTimer::singleShot(10, answer);
            return;
        }
        shown = d;
        QTest::keyClicks(find::nameBox(*d), "quilreal.ini");
        QTest::mouseClick(find::okButton(*d), Qt::LeftButton);
    };
    // Started before the click, which blocks until the dialog closes; the timer then fires from an
    // event loop running inside that click.
    QTimer::singleShot(0, answer);
    // Never hang the run if the dialog did not come up as the active modal window.
    QTimer::singleShot(5000, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
    });
    boxes.expect(Answer::Ok);

    find::kindOption(*window, 4)->click();

    EXPECT_EQ(find::commandBox(*window)->text(), QStringLiteral("quilreal.ini"));
    EXPECT_EQ(loadedDialog(), nullptr);
    EXPECT_TRUE(shown.isNull()) << "the dialog outlived its use";
}

struct ConvertCase {
    const char* name;
    QString command;
    // The option switched to: 0 asks for the CD form, 1 for the C: form.
    int clicked;
    QString expected;
    bool refused;
};
void PrintTo(const ConvertCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConvertCommand : public CommandBuilder, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertCommand, BetweenCdAndCForms)
{
    const ConvertCase& c = GetParam();
    // Starts from the opposite option, so the click is a real change. The command box is still
    // empty at this point, and an empty command is passed over without a box.
    chooseDriveOption(1 - c.clicked);
    find::commandBox(*window)->setText(c.command);
    if (c.refused)
        boxes.expect(Answer::Ok);

    find::driveOption(*window, c.clicked)->click();

    EXPECT_EQ(find::commandBox(*window)->text(), c.expected);
    // The option stays where it was clicked even when the command could not be converted.
    EXPECT_TRUE(find::driveOption(*window, c.clicked)->isChecked());
    const auto shown = boxes.take();
    if (c.refused) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, UnrecognisedMessage);
        EXPECT_EQ(shown[0].caption, QStringLiteral("Quillora Setup Wizard"));
        EXPECT_EQ(shown[0].icon, Icon::None);
    } else {
        EXPECT_TRUE(shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ConvertCommand,
    ::testing::Values(ConvertCase{"UpperCToCd", "C:\\app\\run.exe", 0, "\\app\\run.exe", false},
                      ConvertCase{"LowerCToCd", "c:\\app\\", 0, "\\app\\", false},
                      ConvertCase{"OtherDriveToCdRefused", "D:\\app\\run.exe", 0, "D:\\app\\run.exe", true},
                      ConvertCase{"CdFormToCdRefused", "\\app\\run.exe", 0, "\\app\\run.exe", true},
                      ConvertCase{"BackslashToC", "\\app\\run.exe", 1, "C:\\app\\run.exe", false},
                      ConvertCase{"RootToC", "\\", 1, "C:\\", false},
                      ConvertCase{"NoBackslashToCRefused", "app\\run.exe", 1, "app\\run.exe", true},
                      ConvertCase{"DriveFormToCRefused", "D:\\run.exe", 1, "D:\\run.exe", true},
                      ConvertCase{"AddressToCdUntouched", "HTTP://www.example.com", 0, "HTTP://www.example.com", false},
                      ConvertCase{"AddressToCUntouched", "https://www.example.com", 1, "https://www.example.com",
                                  false},
                      ConvertCase{"SubMenuToCdUntouched", "QuilSub.ini", 0, "QuilSub.ini", false},
                      ConvertCase{"SubMenuToCUntouched", "quilsub.ini", 1, "quilsub.ini", false},
                      ConvertCase{"EmptyToCdUntouched", "", 0, "", false},
                      ConvertCase{"EmptyToCUntouched", "", 1, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    QString typed;
    // Its length is also the number of questions the test requires, so an empty list means the
    // name must pass unasked.
    std::vector<Answer> answers; // one per question asked
    QString expected;
};
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class NameCheck : public CommandBuilder, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameCheck, AsksForSubMenuMaskOnLosingFocus)
{
    const NameCase& c = GetParam();
    ASSERT_NE(find::fileNameBox(*window), nullptr);
    find::fileNameBox(*window)->setText(c.typed);
    for (Answer a : c.answers)
        boxes.expect(a);

    // The signal is emitted directly because the window is not shown and has no real focus to
    // lose; WorksFromTheShownStages goes through the Tab key instead.
    emit find::fileNameBox(*window)->lostFocus();

    EXPECT_EQ(find::fileNameBox(*window)->text(), c.expected);
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), c.answers.size());
    for (const auto& box : shown) {
        EXPECT_EQ(box.text, QStringLiteral("Please note that the INI must conform to a \"quil*.ini\" mask for normal "
                                           "submenus. Your current entry does not conform to this mask, would you "
                                           "like the Wizard to change it?"));
        EXPECT_EQ(box.caption, QStringLiteral("Quillora Setup Wizard"));
        EXPECT_EQ(box.icon, Icon::None);
        EXPECT_EQ(box.buttons, Buttons::YesNo);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NameCheck,
                         ::testing::Values(NameCase{"PrefixAdded", "menu.ini", {Answer::Yes}, "quilmenu.ini"},
                                           NameCase{"ExtensionAdded", "quilx", {Answer::Yes}, "quilquil.ini"},
                                           NameCase{"NoThenYes", "menu.txt", {Answer::No, Answer::Yes}, "quilmenu.ini"},
                                           NameCase{"NoToBoth", "menu.txt", {Answer::No, Answer::No}, "menu.txt"},
                                           NameCase{"YesFixesBoth", "menu.txt", {Answer::Yes}, "quilmenu.ini"},
                                           NameCase{"NoKeepsName", "menu.ini", {Answer::No}, "menu.ini"},
                                           NameCase{"DefaultPasses", "Quillora.ini", {}, "Quillora.ini"},
                                           NameCase{"CasePasses", "QUILtwo.INI", {}, "QUILtwo.INI"},
                                           NameCase{
                                               "NoKeepsAnUpperCaseExtension", "Menu.INI", {Answer::No}, "Menu.INI"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillora::wizard

namespace quillora::wizard {
namespace {

// What the screen shows of a control is what its window would paint there now.
bool screenShowsItsState(QWidget* control)
{
    // Lets pending paints reach the screen first. Then the control's rectangle is taken twice,
    // once from the screen and once by having the window paint itself into an image; a repaint
    // that was missed shows up as a difference.
    QCoreApplication::processEvents();
    // Both pictures are cut out in window coordinates, so the control's own origin has to be
    // translated. Both are brought to one pixel format below, since the comparison should depend
    // on the colours alone.
    const QPoint at = control->mapTo(control->window(), QPoint(0, 0));
    const QImage screen =
        control->window()
            ->screen()
            ->grabWindow(control->window()->winId(), at.x(), at.y(), control->width(), control->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage now =
        control->window()->grab(QRect(at, control->size())).toImage().convertToFormat(QImage::Format_RGB32);
    return screen == now;
}

// Notes, at every box, whether the screen shows the command kind options as they are.
class ExposingBoxes : public ScriptedBoxes {
public:
    // Must be set before the first box, as both overrides use it without checking for null.
    WizardWindow* window = nullptr;
    // One entry for each message box, in order; input boxes add none.
    std::vector<bool> optionsShownRight;

    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& preset) override
    {
        // The box covers the window and uncovers it again: the window paints itself anew.
        window->update();
        // The repaint is forced while the input box is up, so the options reach the screen as they
        // are in the middle of the build. If the selection changes afterwards without a repaint,
        // message() finds the stale picture.
        QCoreApplication::processEvents();
        return ScriptedBoxes::input(parent, prompt, title, preset);
    }
    Answer message(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) override
    {
        // A real window system (wine's) paints a moment later: a wrong picture stays wrong while the box is up.
        const bool right = QTest::qWaitFor(
            [this] {
                // The picture is compared before the earlier result is looked at, so each of the
                // six options is examined in a round even after one has failed. Rounds repeat
                // until one is right throughout or a second has passed.
                bool all = true;
                for (int kind = 0; kind < 6; ++kind)
                    all = screenShowsItsState(find::kindOption(*window, kind)) && all;
                return all;
            },
            1000);
        optionsShownRight.push_back(right);
        return ScriptedBoxes::message(parent, text, caption, icon, buttons);
    }
};

// Built without the fixture because it needs ExposingBoxes and a window that is really shown. The
// folder and the boxes are declared before the window, so they outlive it.
TEST(CommandKinds, WhileTheBoxAfterAnOptionIsUpTheGroupShowsOneSelection)
{
    ProgramFolder folder;
    platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
    ExposingBoxes boxes;
    WizardWindow window;
    boxes.window = &window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 4 && !find::kindOption(window, 2)->isVisible(); ++i)
        QTest::mouseClick(find::nextButton(window), Qt::LeftButton);
    ASSERT_TRUE(find::kindOption(window, 2)->isVisible());
    QCoreApplication::processEvents();

    boxes.expectInput(QStringLiteral("http://www.example.com/"));
    boxes.expect(Answer::Ok); // has created your command
    QTest::mouseClick(find::kindOption(window, 2), Qt::LeftButton);
    // Exactly one message box, the announcement, with the options shown right. A second box would
    // lengthen the list and fail the comparison too.
    EXPECT_EQ(boxes.optionsShownRight, std::vector<bool>{true});
    EXPECT_EQ(find::commandBox(window)->text(), QStringLiteral("http://www.example.com/"));
}

} // namespace
} // namespace quillora::wizard
