#pragma once
// Form5: the Open INI File dialog, which picks another menu file of the program folder.

#include <QDialog>

class QLabel;
class QPushButton;

namespace quillora::platform {
class FileListBox;
}

namespace quillora::editor {

class EditorWindow;

class OpenIniDialog : public QDialog {
    Q_OBJECT
public:
    // Load: fills the dialog from the editor's state. Show it with platform::showModal.
    explicit OpenIniDialog(EditorWindow& editor);

    // The close box and Escape hand back nothing chosen, as Cancel does.
    void reject() override;

    QLabel* Label1 = nullptr;
    platform::FileListBox* File1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void Command1_Click();
    void Command2_Click();
    void File1_DblClick();

    EditorWindow& editor_;
};

} // namespace quillora::editor
