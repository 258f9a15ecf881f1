#pragma once
// Form3: the Button Properties dialog, which edits one button of the menu.
// (Skeleton of the interface the editor uses; the dialogs issue fills it in.)

#include <QDialog>

namespace quillora::editor {

class EditorWindow;

class ButtonPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // Load: fills the dialog from the editor's state. Show it with platform::showModal.
    explicit ButtonPropertiesDialog(EditorWindow& editor);

private:
    EditorWindow& editor_;
};

} // namespace quillora::editor
