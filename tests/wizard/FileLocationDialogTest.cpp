// The file location dialog: start-up, its three modes, the list events and the hand-back values.
#include "support/TestSupport.h"
#include "wizard/WizardControls.h"

#include "platform/Controls.h"
#include "platform/ListBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "wizard/FileLocationDialog.h"
#include "wizard/WizardWindow.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace quillora::wizard {
namespace {

using platform::Answer;
using platform::Icon;
using platform::twipsRect;
using testing::ProgramFolder;
using testing::ScriptedBoxes;
using testing::ScriptedModal;
using Mode = FileLocationDialog::Mode;

// Makes a host folder the working directory (and so the current folder of its drive) while it lives.
class WorkingFolder {
public:
    // Saves the old directory in the initialiser list, before the body changes it. The folder is
    // created first because QDir::setCurrent fails on a path that doesn't exist. The environment
    // is reloaded last, once the new directory is in force.
    explicit WorkingFolder(const QString& hostPath) : old_(QDir::currentPath())
    {
        QDir().mkpath(hostPath);
        QDir::setCurrent(hostPath);
        platform::reloadEnvironment();
    }
    // Mirrors the constructor: directory first, then reload, so the next test doesn't start in
    // this one's folder.
    ~WorkingFolder()
    {
        QDir::setCurrent(old_);
        platform::reloadEnvironment();
    }

private:
    QString old_;
};

// Walks the rows by making each one current and comparing its full path. On success the match
// stays highlighted but is not opened; on failure the last row is left current.
bool highlightFolder(platform::DirListBox* dir, const QString& windowsFolder)
{
    for (int row = 0; row < dir->count(); ++row) {
        dir->setCurrentRow(row);
        if (dir->highlightedPath().compare(windowsFolder, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Returns null when the name is missing or listed more than once, so a test can't act on an
// ambiguous row. Qt::MatchFixedString ignores case by default. The list keeps ownership of the
// item.
QListWidgetItem* fileItem(FileLocationDialog& d, const QString& name)
{
    const auto items = find::fileList(d)->findItems(name, Qt::MatchFixedString);
    return items.size() == 1 ? items[0] : nullptr;
}

// Collects the entries in list order, so comparing the result checks sorting as well as content.
QStringList listed(const platform::FileListBox* list)
{
    QStringList names;
    for (int i = 0; i < list->listCount(); ++i)
        names << list->entry(i);
    return names;
}

// Members are destroyed in reverse order, so the dialog goes before the location it hands back
// into and before the window it was built with. Keep dialog declared last.
class FileLocation : public ::testing::Test {
protected:
    FileLocation()
    {
        platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
        // Drive D: maps to the cd folder, so this file is D:\dir\file.exe to the dialog, and
        // cd/top.exe below is D:\top.exe.
        folder.write(QStringLiteral("cd/dir/file.exe"), "MZ");
        folder.write(QStringLiteral("cd/dir/readme.txt"), "hello");
        folder.write(QStringLiteral("cd/dir/inner/deep.exe"), "MZ");
        folder.write(QStringLiteral("cd/top.exe"), "MZ");
        window = std::make_unique<WizardWindow>();
    }

    // Loads the dialog as the command builder does, handing back into location.
    FileLocationDialog& load()
    {
        // The new dialog is built before the assignment destroys the previous one, so a second
        // call leaves any reference from the first call dangling.
        dialog = std::make_unique<FileLocationDialog>(window.get(), location);
        return *dialog;
    }

    // Queues the script before showing the dialog, since showModal returns only when the dialog is
    // finished. The script must therefore close the dialog itself. The cast to a reference throws
    // if some other dialog turns up.
    void show(FileLocationDialog& d, std::function<void(FileLocationDialog&)> script)
    {
        modal.expect(
            [script = std::move(script)](QDialog& dialog) { script(dynamic_cast<FileLocationDialog&>(dialog)); });
        platform::showModal(d);
    }

    // E: points at a folder that the tests never create, which gives them a drive that is not
    // ready.
    ProgramFolder folder{QStringLiteral("D=%1/cd;E=%1/gone")};
    ScriptedBoxes boxes;
    ScriptedModal modal;
    std::unique_ptr<WizardWindow> window;
    FileLocationResult location;
    std::unique_ptr<FileLocationDialog> dialog;
};

TEST_F(FileLocation, LoadsHiddenInCurrentFolderOfCurrentDriveCentred)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    // Must come before load(), because the dialog takes its starting drive and folder at
    // construction. That is why D:\dir is expected below rather than D:\.
    WorkingFolder cwd(folder.hostFile(QStringLiteral("cd/dir")));
    // A real icon is needed here: two null icons share the same cache key, and the comparison
    // below would then pass without proving anything.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    window->setWindowIcon(QIcon(red));

    FileLocationDialog& d = load();

    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("File Location..."));
    EXPECT_EQ(d.windowIcon().cacheKey(), window->windowIcon().cacheKey());
    EXPECT_EQ(find::driveList(d)->drive(), QStringLiteral("D:"));
    EXPECT_EQ(find::folderList(d)->path(), QStringLiteral("D:\\dir"));
    EXPECT_EQ(find::fileList(d)->path(), QStringLiteral("D:\\dir"));
    // The subfolder inner is absent, since the file list holds files only.
    EXPECT_EQ(listed(find::fileList(d)), (QStringList{"file.exe", "readme.txt"}));

    EXPECT_EQ(d.size(), twipsRect(0, 0, 5895, 5535).size());
    EXPECT_EQ(find::fileList(d)->geometry(), twipsRect(120, 1380, 2775, 3570));
    EXPECT_EQ(find::fileList(d)->geometry().bottom(), find::folderList(d)->geometry().bottom());
    const QSize screen = platform::screenSizePixels();
    EXPECT_EQ(d.pos(), QPoint((screen.width() - d.width()) / 2, (screen.height() - d.height()) / 2));
    EXPECT_TRUE(boxes.shown().empty());
}

// One row of the mode table. Rectangles stay in twips here and are converted in the test, so the
// expected values go through the same rounding as the layout.
struct ModeCase {
    const char* name;
    Mode mode;
    QString caption;
    QString instructions;
    bool nameAndFilesShown;
    bool drivesAndFoldersShown;
    QRect nameBox, fileList, driveList, folderList; // twips
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Modes : public FileLocation, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, SetCaptionInstructionsAndLayout)
{
    const ModeCase& c = GetParam();
    // A menu file has to exist before setMode: without a match for Quil*.INI, sub-menu mode raises
    // a warning box, and the check for no boxes at the end would fail.
    folder.write(QStringLiteral("QuilSub.ini"), "[Menu]\r\n");
    FileLocationDialog& d = load();
    d.setMode(c.mode);

    EXPECT_EQ(d.windowTitle(), c.caption);
    EXPECT_EQ(find::instructions(d)->text(), c.instructions);
    // isVisibleTo tells whether the control would show along with its dialog. Plain isVisible
    // would be false throughout, because the dialog is never shown here.
    EXPECT_EQ(find::nameBox(d)->isVisibleTo(&d), c.nameAndFilesShown);
    EXPECT_EQ(find::fileList(d)->isVisibleTo(&d), c.nameAndFilesShown);
    EXPECT_EQ(find::driveList(d)->isVisibleTo(&d), c.drivesAndFoldersShown);
    EXPECT_EQ(find::folderList(d)->isVisibleTo(&d), c.drivesAndFoldersShown);
    EXPECT_TRUE(find::instructions(d)->isVisibleTo(&d));
    EXPECT_TRUE(find::okButton(d)->isVisibleTo(&d));
    EXPECT_TRUE(find::cancelButton(d)->isVisibleTo(&d));
    const auto inPixels = [](const QRect& t) { return twipsRect(t.x(), t.y(), t.width(), t.height()); };
    // Geometry is checked for hidden controls too: a mode that hides a pair of controls leaves
    // them at their usual place.
    EXPECT_EQ(find::nameBox(d)->geometry(), inPixels(c.nameBox));
    EXPECT_EQ(find::fileList(d)->geometry(), inPixels(c.fileList));
    EXPECT_EQ(find::driveList(d)->geometry(), inPixels(c.driveList));
    EXPECT_EQ(find::folderList(d)->geometry(), inPixels(c.folderList));
    EXPECT_TRUE(boxes.shown().empty());
}

// The file list sits on the directory list's bottom edge from start-up on.
const QRect nameBoxDesigned(120, 960, 2775, 315), fileListMoved(120, 1380, 2775, 3570);
// Both lists end at the same height: 1320 + 3630 = 4950 here and 1380 + 3570 = 4950 for the file
// list. A widened control runs from the left column's edge to the right column's: 120 + 5655 =
// 5775 = 3000 + 2775.
const QRect driveListDesigned(3000, 960, 2775, 315), folderListDesigned(3000, 1320, 2775, 3630);

// The visible pair takes the full width when the other pair is hidden: drives and folders in
// directory mode, name and files in sub-menu mode. The last argument turns the case name into the
// test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    All, Modes,
    ::testing::Values(
        ModeCase{"DocumentOrProgram", Mode::DocumentOrProgram, "Open Document or Program...",
                 "Locate below the program or file you wish to open. Once you have located the file, then click "
                 "\"OK\".",
                 true, true, nameBoxDesigned, fileListMoved, driveListDesigned, folderListDesigned},
        ModeCase{"Directory", Mode::Directory, "Open Directory...",
                 "Locate below the directory you wish to open. Once you have located the directory, then click "
                 "\"OK\".",
                 false, true, nameBoxDesigned, fileListMoved, QRect(120, 960, 5655, 315), QRect(120, 1320, 5655, 3630)},
        ModeCase{"SubMenu", Mode::SubMenu, "Open New Quillora Menu...",
                 "Locate below the sub-menu you wish to open. Once you have located the sub-menu, then click "
                 "\"OK\". If the submenu does not yet exist then type the name of the submenu and click \"OK\"",
                 true, false, QRect(120, 960, 5655, 315), QRect(120, 1380, 5655, 3570), driveListDesigned,
                 folderListDesigned}),
    [](const auto& info) { return std::string(info.param.name); });

// files are written to the program folder before loading; listed is what should remain after the
// pattern, in order. An empty listed also means that the warning is expected.
struct SubMenuCase {
    const char* name;
    QStringList files;
    QStringList listed;
};
void PrintTo(const SubMenuCase& c, std::ostream* os)
{
    *os << c.name;
}

class SubMenuFiles : public FileLocation, public ::testing::WithParamInterface<SubMenuCase> {};

TEST_P(SubMenuFiles, ListsMenuFilesOfProgramFolderOrWarns)
{
    const SubMenuCase& c = GetParam();
    for (const QString& name : c.files)
        folder.write(name, "[Menu]\r\n");
    // The working folder is deliberately not the program folder, so the path check below shows
    // that sub-menu mode moves the lists there.
    WorkingFolder cwd(folder.hostFile(QStringLiteral("cd/dir")));
    // The answer has to be queued before setMode, which raises the box during the call.
    if (c.listed.isEmpty())
        boxes.expect(Answer::Ok);

    FileLocationDialog& d = load();
    d.setMode(Mode::SubMenu);

    EXPECT_EQ(find::fileList(d)->pattern(), QStringLiteral("Quil*.INI"));
    EXPECT_EQ(find::fileList(d)->path().compare(platform::programFolder(), Qt::CaseInsensitive), 0);
    EXPECT_EQ(find::driveList(d)->driveLetter().toUpper(), platform::programFolder().at(0).toUpper());
    EXPECT_EQ(listed(find::fileList(d)), c.listed);
    const auto shown = boxes.take();
    if (c.listed.isEmpty()) {
        // Asserted rather than expected, because the lines below index the first element.
        ASSERT_EQ(shown.size(), 1u);
        // The lines of the message are parted by a bare carriage return, with no line feed.
        EXPECT_EQ(shown[0].text, QStringLiteral("No INI Files found in Current Directory\r"
                                                "Please type the INI name and remember to\r"
                                                "Include it with the program."));
        EXPECT_EQ(shown[0].caption, QStringLiteral("Quillora Setup Wizard"));
        EXPECT_EQ(shown[0].icon, Icon::None);
    } else {
        EXPECT_TRUE(shown.empty());
    }
}

// NoneMatching has names that fail on prefix or on extension. CaseIgnored also fixes the order:
// after "quil" come 2, l and s, giving quil2, Quillora, QUILsub. A case-sensitive sort would put
// QUILsub first.
INSTANTIATE_TEST_SUITE_P(Folders, SubMenuFiles,
                         ::testing::Values(SubMenuCase{"Empty", {}, {}},
                                           SubMenuCase{"NoneMatching", {"menu.ini", "quil.txt", "Quillora.bak"}, {}},
                                           SubMenuCase{"CaseIgnored",
                                                       {"quil2.INI", "QUILsub.ini", "menu.ini", "Quillora.ini"},
                                                       {"quil2.INI", "Quillora.ini", "QUILsub.ini"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileLocation, DriveNotReadyWarnsAndReturnsToC)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    FileLocationDialog& d = load();
    d.setMode(Mode::DocumentOrProgram);
    // Starting from D: makes the outcome telling: after the failure the dialog goes to C:, not
    // back to the drive that was last in use.
    find::driveList(d)->setDrive(QStringLiteral("D:"));
    ASSERT_EQ(find::folderList(d)->path(), QStringLiteral("D:\\"));
    boxes.expect(Answer::Ok);

    find::driveList(d)->setDrive(QStringLiteral("E:"));

    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Device unavailable."));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Device didn't respond!"));
    EXPECT_EQ(shown[0].icon, Icon::Critical);
    EXPECT_EQ(shown[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(find::driveList(d)->drive(), QStringLiteral("C:"));
    // The fallback opens the current folder of C:, which need not be its root, and the file list
    // has to follow it.
    EXPECT_EQ(find::folderList(d)->path(), platform::currentFolder(QLatin1Char('C')));
    EXPECT_EQ(find::fileList(d)->path(), find::folderList(d)->path());
}

TEST_F(FileLocation, OkHandsBackFolderAndNameAndCancelKeepsThem)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    FileLocationDialog& first = load();
    first.setMode(Mode::DocumentOrProgram);
    // An ASSERT inside the script leaves only the lambda, not the test, so the checks after show()
    // still run.
    show(first, [](FileLocationDialog& d) {
        find::driveList(d)->setDrive(QStringLiteral("D:"));
        ASSERT_TRUE(highlightFolder(find::folderList(d), QStringLiteral("D:\\dir")));
        // Highlighting alone doesn't change the folder; Enter opens D:\dir, and only then is
        // readme.txt in the file list.
        QTest::keyClick(find::folderList(d), Qt::Key_Return);
        ASSERT_TRUE(d.isVisible()) << "Enter in the directory list opens the folder, not OK";
        QListWidgetItem* item = fileItem(d, QStringLiteral("readme.txt"));
        ASSERT_NE(item, nullptr);
        // The item's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the list widget itself.
        QTest::mouseClick(find::fileList(d)->viewport(), Qt::LeftButton, {},
                          find::fileList(d)->visualItemRect(item).center());
        EXPECT_EQ(find::nameBox(d)->text(), QStringLiteral("readme.txt"));
        QTest::mouseClick(find::okButton(d), Qt::LeftButton);
    });
    EXPECT_EQ(first.result(), QDialog::Accepted);
    EXPECT_FALSE(location.cancelled);
    EXPECT_EQ(location.folder, QStringLiteral("D:\\dir"));
    EXPECT_EQ(location.name, QStringLiteral("readme.txt"));

    // Three ways to leave without accepting. The first also types a name, to show that edits are
    // dropped on cancel.
    const struct {
        const char* how;
        std::function<void(FileLocationDialog&)> script;
    } cancels[] = {
        {"Cancel button",
         [](FileLocationDialog& d) {
             QTest::keyClicks(find::nameBox(d), "other.exe");
             QTest::mouseClick(find::cancelButton(d), Qt::LeftButton);
         }},
        {"close box", [](FileLocationDialog& d) { d.close(); }},
        {"Escape", [](FileLocationDialog& d) { QTest::keyClick(find::nameBox(d), Qt::Key_Escape); }},
    };
    for (const auto& cancel : cancels) {
        // Reset each round so that a true value must come from this dialog. Folder and name are
        // left alone on purpose: they still hold the accepted D:\dir and readme.txt, which
        // cancelling must not touch.
        location.cancelled = false;
        // This destroys the dialog behind first, which must not be used from here on.
        FileLocationDialog& again = load();
        again.setMode(Mode::DocumentOrProgram);
        show(again, cancel.script);
        EXPECT_FALSE(again.isVisible()) << cancel.how;
        EXPECT_TRUE(location.cancelled) << cancel.how;
        EXPECT_EQ(location.folder, QStringLiteral("D:\\dir")) << cancel.how;
        EXPECT_EQ(location.name, QStringLiteral("readme.txt")) << cancel.how;
    }
}

TEST_F(FileLocation, DirectoryModeHandsBackOpenedFolderNotHighlightedOne)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    FileLocationDialog& d = load();
    d.setMode(Mode::Directory);
    show(d, [](FileLocationDialog& d) {
        find::driveList(d)->setDrive(QStringLiteral("D:"));
        ASSERT_TRUE(highlightFolder(find::folderList(d), QStringLiteral("D:\\dir")));
        QTest::mouseClick(find::okButton(d), Qt::LeftButton);
    });
    EXPECT_FALSE(location.cancelled);
    EXPECT_EQ(location.folder, QStringLiteral("D:\\"));
}

TEST_F(FileLocation, DoubleClickOnFileActsAsOk)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    FileLocationDialog& d = load();
    d.setMode(Mode::DocumentOrProgram);
    // top.exe lies in the root of D:, so choosing the drive is enough to list it.
    show(d, [](FileLocationDialog& d) {
        find::driveList(d)->setDrive(QStringLiteral("D:"));
        QListWidgetItem* item = fileItem(d, QStringLiteral("top.exe"));
        ASSERT_NE(item, nullptr);
        // A real double click: press and release, then the double-click press and its release.
        const QPoint at = find::fileList(d)->visualItemRect(item).center();
        QTest::mouseClick(find::fileList(d)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(find::fileList(d)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(find::fileList(d)->viewport(), Qt::LeftButton, {}, at);
    });
    // The script never touches the OK button, so acceptance can come only from the double click.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(location.cancelled);
    // A drive root keeps its trailing backslash, while a subfolder such as D:\dir is handed back
    // without one.
    EXPECT_EQ(location.folder, QStringLiteral("D:\\"));
    EXPECT_EQ(location.name, QStringLiteral("top.exe"));
}

} // namespace
} // namespace quillora::wizard
