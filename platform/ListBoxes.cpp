/*
 * Provides three list widgets for choosing a drive, a folder and a file. The folder list shows the
 * path from the root to the opened folder and then its sub-folders, and keeps a parallel list of
 * full paths by which a row is turned back into a folder. The file list shows the names in one
 * folder that match a pattern, and reports clicks but not its own refills. The boxes do not follow
 * one another by themselves: the code that uses them passes a new drive or folder on, with
 * openChosenDrive for the step from drive to folder.
 */
#include "platform/ListBoxes.h"

#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace quillora::platform {

namespace {

// Holds a folder's depth, 0 for the root; fill() sets it and the delegate turns it into pixels.
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentPixels = 12;

// Shows each folder indented by its depth below the root, as the design's directory list does.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the left edge moves, so a folder at depth 2 starts 24 pixels in and still ends at the
    // list's right edge.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.adjust(index.data(DepthRole).toInt() * IndentPixels, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    // Wider by the same shift as in paint(), so the indent does not eat into the room for the
    // name.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(index.data(DepthRole).toInt() * IndentPixels, 0);
    }
};

// Takes anything that begins with a drive letter: " c:\x" gives C, and a blank text gives a null
// QChar.
QChar letterOf(const QString& drive)
{
    const QString trimmed = drive.trimmed();
    return trimmed.isEmpty() ? QChar() : trimmed.at(0).toUpper();
}

} // namespace

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    for (const QString& letter : driveLetters())
        addItem(letter.toLower() + QLatin1Char(':'), letter);
    const int current = findData(QString(currentDrive()));
    setCurrentIndex(current >= 0 ? current : 0);
    // Connected last: adding the first item and choosing the current drive both change the index,
    // and neither should count as a change of drive.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::driveChanged);
}

QString DriveListBox::drive() const
{
    return currentIndex() < 0 ? QString() : currentData().toString() + QLatin1Char(':');
}

QChar DriveListBox::driveLetter() const
{
    const QString letter = currentData().toString();
    return letter.isEmpty() ? QChar() : letter.at(0);
}

// A blank text or a drive not in the list leaves the choice as it is. A real change of index
// reaches driveChanged just as a user's choice does.
void DriveListBox::setDrive(const QString& drive)
{
    const QChar letter = letterOf(drive);
    if (letter.isNull())
        return;
    const int index = findData(QString(letter));
    if (index >= 0)
        setCurrentIndex(index);
}

DirListBox::DirListBox(QWidget* parent) : DirListBox(parent, QString()) {}

DirListBox::DirListBox(QWidget* parent, const QString& windowsFolder) : DirListBox(parent, ListedLater{})
{
    openFirst(windowsFolder);
}

// Sets the list up but reads no folder; it stays empty until openFirst() or setPath() is called.
DirListBox::DirListBox(QWidget* parent, ListedLater) : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int r = row(item);
        if (r >= 0 && r < entryPaths_.size())
            setPath(entryPaths_.at(r));
    });
}

// Tries the given folder, then the current folder of the current drive, then that drive's root.
void DirListBox::openFirst(const QString& windowsFolder)
{
    if (!windowsFolder.isEmpty() && setPath(windowsFolder))
        return;
    const QString start = currentFolder(currentDrive());
    if (!setPath(start))
        setPath(QString(currentDrive()) + QStringLiteral(":\\"));
}

// Returns false, with the list untouched, when the folder is not found. Opening the folder already
// shown succeeds without a refill or a signal.
bool DirListBox::setPath(const QString& windowsFolder)
{
    // The argument may refer to an element of entryPaths_, which fill() clears, so it must not be
    // read after this line.
    const QString folder = findFolder(windowsFolder);
    if (folder.isEmpty())
        return false;
    if (folder == path_)
        return true;
    // The path is set before fill(), which reads it, and the signal comes last, so receivers see
    // the new rows.
    path_ = folder;
    fill();
    emit pathChanged();
    return true;
}

// Opens the drive's current folder, or its root when that folder cannot be opened. On false the
// list keeps the folder it had.
bool DirListBox::setDrive(QChar letter)
{
    if (!driveReady(letter))
        return false;
    if (setPath(currentFolder(letter)))
        return true;
    return setPath(QString(letter.toUpper()) + QStringLiteral(":\\"));
}

QString DirListBox::highlightedPath() const
{
    const int r = currentRow();
    return r >= 0 && r < entryPaths_.size() ? entryPaths_.at(r) : path_;
}

QString DirListBox::entryPath(int index) const
{
    return index >= 0 && index < entryPaths_.size() ? entryPaths_.at(index) : QString();
}

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Keeps Enter from going on to the parent, where a dialog would press its default button.
        event->accept();
        const QString target = highlightedPath();
        if (!target.isEmpty())
            setPath(target);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::fill()
{
    clear();
    entryPaths_.clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The path from the root down to the opened folder, then the opened folder's sub-folders.
    const QString root = path_.left(3);
    QStringList names = path_.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString walked = root;
    const auto add = [this](const QString& text, const QString& path, int depth, const QIcon& icon) {
        // Giving the list as parent appends the item, so the path appended below lands at the same
        // index.
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(DepthRole, depth);
        item->setToolTip(path);
        entryPaths_.append(path);
    };
    add(root.toLower(), root, 0, openIcon);
    int depth = 0;
    for (const QString& name : names) {
        walked = joinPath(walked, name);
        add(name, walked, ++depth, openIcon);
    }
    // Taken before the sub-folders are added, while the opened folder is still the last row.
    const int openedRow = count() - 1;
    for (const QString& name : folderNames(path_))
        add(name, joinPath(path_, name), depth + 1, closedIcon);
    setCurrentRow(openedRow);
    // Scrolling lays every entry out at once; a hidden list scrolls to its current entry itself when shown.
    if (isVisible())
        scrollToItem(item(openedRow));
}

FileListBox::FileListBox(QWidget* parent) : FileListBox(parent, QString(), QStringLiteral("*.*")) {}

FileListBox::FileListBox(QWidget* parent, const QString& windowsFolder, const QString& pattern)
    : FileListBox(parent, ListedLater{}, pattern)
{
    if (!windowsFolder.isEmpty() && setPath(windowsFolder))
        return;
    const QString start = currentFolder(currentDrive());
    if (!setPath(start))
        setPath(QString(currentDrive()) + QStringLiteral(":\\"));
}

FileListBox::FileListBox(QWidget* parent, ListedLater, const QString& pattern) : QListWidget(parent), pattern_(pattern)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Also fires when the selection is changed from code, through setListIndex(); only a refill is
    // kept quiet.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!refilling_)
            emit fileClicked();
    });
    // A click on the entry already selected changes nothing, yet it is a click all the same.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // With row 2 selected, a click on row 5 finds rowAtPress_ at 2 and emits nothing here, as
        // the change of selection has already emitted. A second click on row 5 finds 5 in both
        // places and emits.
        if (row(item) == rowAtPress_ && row(item) == listIndex())
            emit fileClicked();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit fileDoubleClicked(); });
}

// Unlike DirListBox::setPath, this reads the folder again even when it is the one already shown.
bool FileListBox::setPath(const QString& windowsFolder)
{
    const QString folder = findFolder(windowsFolder);
    if (folder.isEmpty())
        return false;
    path_ = folder;
    refresh();
    return true;
}

void FileListBox::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

// Reads the folder anew and leaves no entry selected. The flag is up throughout, so losing the old
// selection is not reported as a click.
void FileListBox::refresh()
{
    refilling_ = true;
    clear();
    if (!path_.isEmpty()) {
        for (const QString& name : fileNames(path_))
            if (matchesPattern(name, pattern_))
                addItem(name);
    }
    setCurrentRow(-1);
    refilling_ = false;
}

QString FileListBox::entry(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

// Goes by the selection, not by the current row, since a row can stay current after its selection
// is cleared.
int FileListBox::listIndex() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

// An index out of range, or the one already selected, does nothing. Otherwise fileClicked is
// emitted, also for -1, when fileName() is then empty.
void FileListBox::setListIndex(int index)
{
    if (index < -1 || index >= count() || index == listIndex())
        return;
    if (index == -1) {
        clearSelection();
        return;
    }
    // Selects explicitly, as the row may already be the current one without being selected.
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString FileListBox::fileName() const
{
    const int index = listIndex();
    return index >= 0 ? item(index)->text() : QString();
}

void FileListBox::mousePressEvent(QMouseEvent* event)
{
    // Must be noted before the base class handles the press, which may move the selection.
    rowAtPress_ = listIndex();
    QListWidget::mousePressEvent(event);
}

// When the drive cannot be opened, the folder list keeps its folder and, after the message, the
// drive box goes to C:. That last step changes the drive box alone; the folder list follows only
// if the caller answers the change by calling this again.
void openChosenDrive(QWidget* parent, DriveListBox& drives, DirListBox& folders)
{
    if (folders.setDrive(drives.driveLetter()))
        return;
    boxes().message(parent, QStringLiteral("Device unavailable."), QStringLiteral("Device didn't respond!"),
                    Icon::Critical, Buttons::Ok);
    // C: is the root and always ready; never loop on it.
    if (drives.driveLetter().toUpper() != QLatin1Char('C'))
        drives.setDrive(QStringLiteral("C:\\"));
}

} // namespace quillora::platform
