#pragma once
// Form2: the editor's main window, "Menu Editor - Quillora".
// (Skeleton of the interface the dialogs use; the editor window issue fills it in.)

#include "editor/EditorState.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace quillora::editor {

class PreviewWindow;

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditorWindow(EditorState& state);
    ~EditorWindow() override;

    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }

    // The menu definition file loaded (a name without folder); the Open INI File dialog writes it.
    QString currentFileName;

    PreviewWindow& preview() { return *preview_; }
    EditorState& state() { return state_; }

private:
    EditorState& state_;
    std::unique_ptr<PreviewWindow> preview_;
    bool modified_ = false;
};

} // namespace quillora::editor
