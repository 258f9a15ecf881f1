#pragma once
// Form6: the Expiry Settings dialog (expiry date and message).
// (Skeleton of the interface the editor uses; the dialogs issue fills it in.)

#include <QDialog>

namespace quillora::editor {

class EditorWindow;

class ExpirySettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Load: fills the dialog from the editor's state. Show it with platform::showModal.
    explicit ExpirySettingsDialog(EditorWindow& editor);

private:
    EditorWindow& editor_;
};

} // namespace quillora::editor
