// The drive, directory and file list boxes driven with mouse and keyboard.
#include "support/TestSupport.h"

#include "platform/ListBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quillora::platform;
using quillora::testing::ProgramFolder;

namespace {

// The point is in viewport coordinates, because visualItemRect() measures there, so it may only be
// used for events sent to the viewport. The row must exist.
QPoint centreOf(QListWidget& list, int row)
{
    return list.visualItemRect(list.item(row)).center();
}

// Mouse events of a scroll area arrive at its viewport, so the click is sent there and not to the
// list itself.
void click(QListWidget& list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, row));
}

// A plain click comes first, as with a real mouse, so a single-click handler runs before the
// double click. The point is worked out again for the second event.
void doubleClick(QListWidget& list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, row));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, row));
}

QStringList texts(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out.append(list.item(i)->text());
    return out;
}

// Compares exactly, case included, and returns the first match, or -1 when no row has that text.
int rowOf(const QListWidget& list, const QString& text)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text() == text)
            return i;
    return -1;
}

} // namespace

TEST(DriveListBox, TakesEveryFormOfADriveAndSignalsEachChange)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1;E=%1/missing"));
    DriveListBox drives;
    QStringList items;
    for (int i = 0; i < drives.count(); ++i)
        items.append(drives.itemText(i));
    // E: is listed although its folder is never created here; the list shows the configured
    // drives, ready or not.
    EXPECT_EQ(items, (QStringList{"c:", "d:", "e:"}));
    EXPECT_EQ(drives.drive(), QStringLiteral("C:"));

    QSignalSpy changed(&drives, &DriveListBox::driveChanged);
    struct Case {
        QString set;
        QString drive;
        int emitted;
    };
    // The cases run in order on one box, so each starts from the drive the one before left. From
    // C:, "D:\" moves and signals once, "d:" is the same drive and stays silent, "e" moves, then
    // "Q:\" and the empty string leave E: alone. Reordering the rows changes the expected counts.
    const Case cases[] = {
        {QStringLiteral("D:\\"), QStringLiteral("D:"), 1},
        {QStringLiteral("d:"), QStringLiteral("D:"), 0},
        {QStringLiteral("e"), QStringLiteral("E:"), 1},
        {QStringLiteral("Q:\\"), QStringLiteral("E:"), 0},
        {QString(), QStringLiteral("E:"), 0},
        {QStringLiteral("C:\\"), QStringLiteral("C:"), 1},
    };
    for (const Case& c : cases) {
        changed.clear();
        drives.setDrive(c.set);
        EXPECT_EQ(drives.drive(), c.drive) << c.set.toStdString();
        EXPECT_EQ(changed.count(), c.emitted) << c.set.toStdString();
    }
    EXPECT_EQ(drives.driveLetter(), QChar('C'));

    changed.clear();
    drives.show();
    // The last case left the box at C:, so one step down lands on D:. A change by key signals just
    // as one from code does.
    QTest::keyClick(&drives, Qt::Key_Down);
    EXPECT_EQ(drives.drive(), QStringLiteral("D:"));
    EXPECT_EQ(changed.count(), 1);
}

class DirListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUILLORA_NEEDS_DRIVE_TABLE();
        QDir root(folder.hostPath());
        root.mkpath(QStringLiteral("Alpha/Inner"));
        // The lower-case name tells the sort orders apart: "another" comes before "Inner" only
        // when case is ignored.
        root.mkpath(QStringLiteral("Alpha/another"));
        root.mkpath(QStringLiteral("beta"));
        // The path is given in a different case from the folder on disk, so the tests can check
        // that path() returns the disk's spelling.
        ASSERT_TRUE(dirs.setPath(QStringLiteral("d:\\ALPHA")));
        dirs.resize(300, 300);
        dirs.show();
    }

    // Declared before dirs, so the folder and its drives exist before the list box is built and
    // outlive it.
    ProgramFolder folder{QStringLiteral("D=%1;E=%1/missing")};
    DirListBox dirs;
};

TEST_F(DirListBoxTest, ShowsThePathDownToTheOpenedFolderThenItsSubFolders)
{
    EXPECT_EQ(dirs.path(), QStringLiteral("D:\\Alpha"));
    // Row 0 is the root, row 1 the opened folder, and its sub-folders follow. "beta" is missing
    // because it lies beside the opened folder, not on the path or below it.
    EXPECT_EQ(texts(dirs), (QStringList{"d:\\", "Alpha", "another", "Inner"}));
    EXPECT_EQ(dirs.entryPath(0), QStringLiteral("D:\\"));
    EXPECT_EQ(dirs.entryPath(3), QStringLiteral("D:\\Alpha\\Inner"));
    EXPECT_EQ(dirs.highlightedPath(), dirs.path()) << "the opened folder starts highlighted";
}

TEST_F(DirListBoxTest, SingleClickOnlyHighlightsDoubleClickOpens)
{
    QSignalSpy changed(&dirs, &DirListBox::pathChanged);
    click(dirs, rowOf(dirs, QStringLiteral("Inner")));
    EXPECT_EQ(dirs.highlightedPath(), QStringLiteral("D:\\Alpha\\Inner"));
    EXPECT_EQ(dirs.path(), QStringLiteral("D:\\Alpha"));
    EXPECT_EQ(changed.count(), 0);

    doubleClick(dirs, rowOf(dirs, QStringLiteral("Inner")));
    EXPECT_EQ(dirs.path(), QStringLiteral("D:\\Alpha\\Inner"));
    EXPECT_EQ(changed.count(), 1);
    // Opening rebuilds the rows: "another" is now a sibling of the opened folder and drops out.
    // Row numbers change with it, which is why rows are looked up by text.
    EXPECT_EQ(texts(dirs), (QStringList{"d:\\", "Alpha", "Inner"}));

    // Row 0 is the root, so this goes up two levels in one step.
    doubleClick(dirs, 0);
    EXPECT_EQ(dirs.path(), QStringLiteral("D:\\"));
    EXPECT_EQ(texts(dirs), (QStringList{"d:\\", "Alpha", "beta"}));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DirListBoxTest, EnterOpensTheHighlightedEntryAndIsNotTheDialogsDefaultButton)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    dirs.setParent(&dialog);
    layout->addWidget(&dirs);
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    // With a default button in the dialog, a Return key that the list did not consume would press
    // it.
    ok->setDefault(true);
    layout->addWidget(ok);
    dialog.show();
    QSignalSpy pressed(ok, &QPushButton::clicked);
    QSignalSpy changed(&dirs, &DirListBox::pathChanged);

    dirs.setFocus();
    QTest::keyClick(&dirs, Qt::Key_Down); // Alpha -> another
    EXPECT_EQ(dirs.highlightedPath(), QStringLiteral("D:\\Alpha\\another"));
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(&dirs, Qt::Key_Return);
    EXPECT_EQ(dirs.path(), QStringLiteral("D:\\Alpha\\another"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pressed.count(), 0);
    // A dialog deletes its children, but dirs is a member of the fixture. It must be detached
    // before the dialog goes out of scope, or it would be destroyed twice.
    dirs.setParent(nullptr);
}

TEST_F(DirListBoxTest, MissingFoldersAndNotReadyDrivesChangeNothing)
{
    QSignalSpy changed(&dirs, &DirListBox::pathChanged);
    EXPECT_FALSE(dirs.setPath(QStringLiteral("D:\\nowhere")));
    EXPECT_FALSE(dirs.setPath(QStringLiteral("Q:\\")));
    EXPECT_FALSE(dirs.setDrive('E'));
    EXPECT_EQ(dirs.path(), QStringLiteral("D:\\Alpha"));
    // Success means the folder is open afterwards, not that anything changed, so this returns true
    // without a signal.
    EXPECT_TRUE(dirs.setPath(QStringLiteral("D:\\alpha\\")));
    EXPECT_EQ(changed.count(), 0) << "the same folder in another spelling is no change";

    EXPECT_TRUE(dirs.setDrive('d')); // not the working directory's drive: its root
    EXPECT_EQ(dirs.path(), QStringLiteral("D:\\"));
    EXPECT_EQ(changed.count(), 1);
}

// The opened folder is scrolled into view, whether the list was shown when it opened or only later.
TEST(DirListBox, OpenedFolderIsInViewAlsoWhenOpenedWhileHidden)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    // The same chain is built in two spellings: deep as a drive path, "D:\level0\level1", and host
    // as a relative path, "level0/level1/", for creating the folders.
    QString deep = QStringLiteral("D:");
    QString host;
    for (int i = 0; i < 30; ++i) {
        deep += QStringLiteral("\\level%1").arg(i);
        host += QStringLiteral("level%1/").arg(i);
    }
    ASSERT_TRUE(QDir(folder.hostPath()).mkpath(host));
    const int opened = 30; // the root, then thirty levels

    DirListBox shown;
    shown.resize(150, 100);
    shown.show();
    ASSERT_TRUE(shown.setPath(deep));
    // This box gets its path before it has its final size or is visible, so scrolling done only at
    // opening time would not be enough.
    DirListBox later(nullptr, deep);
    EXPECT_EQ(later.path(), shown.path());
    later.resize(150, 100);
    later.show();
    // Lets pending show and layout events run before any geometry is read.
    QApplication::processEvents();
    for (DirListBox* list : {&shown, &later}) {
        EXPECT_EQ(list->currentRow(), opened);
        EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(list->item(opened))));
    }
    // Proves that the list really had to scroll; if all rows fitted, the check above would pass by
    // itself.
    EXPECT_GT(later.verticalScrollBar()->value(), 0);
    EXPECT_EQ(later.verticalScrollBar()->value(), shown.verticalScrollBar()->value());
}

class FileListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUILLORA_NEEDS_DRIVE_TABLE();
        for (const char* name : {"b.BMP", "a.bmp", "notes.txt", "D.Bmp", "Quil2.INI", "quillora.ini", "menu.ini"})
            folder.write(QString::fromLatin1(name), "x");
        ASSERT_TRUE(files.setPath(QStringLiteral("D:\\")));
        files.resize(300, 300);
        files.show();
    }

    ProgramFolder folder{QStringLiteral("D=%1")};
    FileListBox files;
};

TEST_F(FileListBoxTest, PatternMatchesWithoutRegardToCaseAndNamesSortWithoutRegardToCase)
{
    // Sorting by character code would put "D.Bmp" and "Quil2.INI" ahead of "a.bmp".
    EXPECT_EQ(texts(files),
              (QStringList{"a.bmp", "b.BMP", "D.Bmp", "menu.ini", "notes.txt", "Quil2.INI", "quillora.ini"}));
    files.setPattern(QStringLiteral("*.bmp"));
    EXPECT_EQ(texts(files), (QStringList{"a.bmp", "b.BMP", "D.Bmp"}));
    files.setPattern(QStringLiteral("Quil*.INI"));
    EXPECT_EQ(texts(files), (QStringList{"Quil2.INI", "quillora.ini"}));
    EXPECT_EQ(files.listCount(), 2);
    EXPECT_EQ(files.entry(1), QStringLiteral("quillora.ini"));
    // With two entries the last index is 1; one past the end gives an empty string.
    EXPECT_EQ(files.entry(2), QString());

    folder.write(QStringLiteral("QUIL3.ini"), "x");
    files.refresh();
    // The pattern still applies after a refresh, and "QUIL3.ini" falls between the others because
    // '2' and '3' sort before 'l'.
    EXPECT_EQ(texts(files), (QStringList{"Quil2.INI", "QUIL3.ini", "quillora.ini"}));
    EXPECT_FALSE(files.setPath(QStringLiteral("D:\\gone")));
    EXPECT_EQ(files.path(), QStringLiteral("D:\\"));
}

TEST_F(FileListBoxTest, ClicksAndSelectionFromCodeRunTheClickHandler)
{
    files.setPattern(QStringLiteral("*.bmp"));
    QSignalSpy clicked(&files, &FileListBox::fileClicked);
    QSignalSpy doubled(&files, &FileListBox::fileDoubleClicked);
    QApplication::setActiveWindow(&files);
    // Qt's item views can take a first current row when focus arrives by keyboard, so this is the
    // arrival that could select something unasked.
    files.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.hasFocus(); }, 1000));
    EXPECT_EQ(clicked.count(), 0) << "coming into the list selects nothing";
    EXPECT_EQ(files.listIndex(), -1);
    EXPECT_EQ(files.fileName(), QString());

    click(files, 1);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(files.fileName(), QStringLiteral("b.BMP"));
    click(files, 1); // the same entry again is still a click
    EXPECT_EQ(clicked.count(), 2);

    files.setListIndex(2);
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_EQ(files.fileName(), QStringLiteral("D.Bmp"));
    // Neither call signals: row 2 is already selected, and 7 is beyond the three entries. A mouse
    // click on the selected row, by contrast, does count again.
    files.setListIndex(2);
    files.setListIndex(7);
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_EQ(files.listIndex(), 2);

    QTest::keyClick(&files, Qt::Key_Up);
    EXPECT_EQ(files.fileName(), QStringLiteral("b.BMP"));
    EXPECT_EQ(clicked.count(), 4);

    clicked.clear();
    doubleClick(files, 0);
    EXPECT_EQ(doubled.count(), 1);
    EXPECT_EQ(files.fileName(), QStringLiteral("a.bmp")) << "the first click of a double click selects";
    // Only a lower bound, since the number of click signals within a double click is not what
    // matters here.
    EXPECT_GE(clicked.count(), 1);

    clicked.clear();
    files.refresh();
    // A refresh drops the selection, even though row 0 was selected and its file is still there.
    EXPECT_EQ(files.listIndex(), -1);
    EXPECT_EQ(clicked.count(), 0) << "re-reading the folder is not a click";
}
