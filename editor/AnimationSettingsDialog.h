#pragma once
// Form4: the Animation Settings dialog (frame delay and animation style).
// (Skeleton of the interface the editor uses; the dialogs issue fills it in.)

#include <QDialog>

namespace quillora::editor {

class EditorWindow;

class AnimationSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Load: fills the dialog from the editor's state. Show it with platform::showModal.
    explicit AnimationSettingsDialog(EditorWindow& editor);

private:
    EditorWindow& editor_;
};

} // namespace quillora::editor
