#pragma once
// The wizard's file location dialog, in which the author picks a button's target.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace quillora::platform {
class AnsiLineEdit;
class DriveListBox;
class DirListBox;
class FileListBox;
} // namespace quillora::platform

namespace quillora::wizard {

// What the dialog hands back: OK sets all three, Cancel only the flag.
struct FileLocationResult {
    bool cancelled = false; // unset counts as not cancelled
    QString folder;
    QString name;
};

class FileLocationDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { DocumentOrProgram, Directory, SubMenu };

    // Load: the dialog's own start-up, over the wizard window (whose font and icon it wears).
    // The hand-back values go to result.
    FileLocationDialog(QWidget* wizard, FileLocationResult& result);

    void setMode(Mode mode);

    // Escape and the close box end the dialog as Cancel does.
    void reject() override;

private:
    void openChosenDrive();
    void listChosenFolder();
    // Puts the picked file's name into the name box; false, after telling the author, when it may not go there.
    bool takePickedFile();
    void confirmPickedFile();
    void confirm();
    void cancel();

    QLabel* instructions_ = nullptr;
    platform::AnsiLineEdit* nameBox_ = nullptr;
    platform::FileListBox* fileList_ = nullptr;
    platform::DriveListBox* driveList_ = nullptr;
    platform::DirListBox* folderList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    FileLocationResult& result_;
};

} // namespace quillora::wizard
