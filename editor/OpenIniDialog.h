#pragma once
// Form5: the Open INI File dialog, which picks another menu file of the program folder.
// (Skeleton of the interface the editor uses; the dialogs issue fills it in.)

#include <QDialog>

namespace quillora::editor {

class EditorWindow;

class OpenIniDialog : public QDialog {
    Q_OBJECT
public:
    // Load: fills the dialog from the editor's state. Show it with platform::showModal.
    explicit OpenIniDialog(EditorWindow& editor);

private:
    EditorWindow& editor_;
};

} // namespace quillora::editor
