#pragma once
// The drive, directory and file list boxes of the design's toolkit. They speak Windows paths.

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace quillora::platform {

// Lists the drives ("c:", "d:", ...). Its Change handler runs (driveChanged) whenever the drive
// changes, by the user or from code.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);

    // The chosen drive as "C:".
    QString drive() const;
    QChar driveLetter() const;
    // Accepts "C:\", "c:", "C"; an unknown drive is ignored. Runs driveChanged when it changes.
    void setDrive(const QString& drive);

signals:
    void driveChanged();
};

// Made empty: a list its owner fills later, so nothing is listed before it is needed.
struct ListedLater {};

// Shows the opened folder's path from the root down, then its sub-folders. A double click or Enter
// on an entry opens it; an entry only highlighted is not open. pathChanged runs when the opened folder
// changes, by the user or from code.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    // Opens `windowsFolder` first; the current folder of the current drive when it is not there. Nothing else
    // is listed on the way.
    DirListBox(QWidget* parent, const QString& windowsFolder);
    // Empty until openFirst or setPath.
    DirListBox(QWidget* parent, ListedLater);

    // Opens `windowsFolder`; the current folder of the current drive when it is not there.
    void openFirst(const QString& windowsFolder);

    // The opened folder as a Windows path ("D:\" for a root, "D:\dir" otherwise).
    QString path() const { return path_; }
    // Opens a folder (found without regard to case). False, and nothing changes, when it is not there.
    bool setPath(const QString& windowsFolder);
    // Opens the current folder of a drive. False when the drive is not ready.
    bool setDrive(QChar letter);

    // The folder of the highlighted entry (which may not be opened).
    QString highlightedPath() const;
    // The folder an entry stands for, or empty.
    QString entryPath(int index) const;

signals:
    void pathChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    QString path_;
    QStringList entryPaths_;
};

// Lists the files of a folder that match its pattern, letter case ignored, sorted by name.
// clicked runs on a click and whenever the selection is set from code; doubleClicked on a double click.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    // Shows `windowsFolder` first (the current folder of the current drive when it is not there), already
    // with its pattern, so the folder is listed once.
    FileListBox(QWidget* parent, const QString& windowsFolder, const QString& pattern);
    // Empty, with its pattern, until setPath.
    FileListBox(QWidget* parent, ListedLater, const QString& pattern);

    QString path() const { return path_; }
    // Shows a folder (and re-reads it). False when it is not there.
    bool setPath(const QString& windowsFolder);

    QString pattern() const { return pattern_; }
    // "*.*" shows every file; the list is re-read.
    void setPattern(const QString& pattern);

    void refresh();

    int listCount() const { return count(); }
    QString entry(int index) const;
    // -1 when nothing is selected.
    int listIndex() const;
    // Selects an entry (-1 clears) and runs clicked when the selection changes.
    void setListIndex(int index);
    // The selected entry's name, or empty.
    QString fileName() const;

signals:
    void fileClicked();
    void fileDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
    bool refilling_ = false;
    int rowAtPress_ = -1;
};

// What a drive list's Change handler does: opens the chosen drive in the directory list. A drive that is not
// ready gives "Device unavailable." (critical, "Device didn't respond!") and the drive list goes back to C:.
void openChosenDrive(QWidget* parent, DriveListBox& drives, DirListBox& folders);

} // namespace quillora::platform
