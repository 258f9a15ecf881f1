#pragma once
// GetFile: the wizard's file location dialog, in which the author picks a button's target.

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

    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    void Command1_Click();
    void Command2_Click();

    // Escape and the close box end the dialog as Cancel does.
    void reject() override;

    QLabel* Label1 = nullptr;
    platform::AnsiLineEdit* Text1 = nullptr;
    platform::FileListBox* File1 = nullptr;
    platform::DriveListBox* Drive1 = nullptr;
    platform::DirListBox* Dir1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    FileLocationResult& result_;
};

} // namespace quillora::wizard
