#pragma once
// Form1 of the editor: the preview of the menu, the button store, and the right-button drag.
// (Skeleton of the interface the dialogs use; the editor window issue fills it in.)

#include "editor/EditorState.h"

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>

namespace quillora::platform {
class PictureBox;
}

namespace quillora::editor {

class EditorWindow;

// A preview button carries its caption and its height text (pixels as decimal text).
class PreviewButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    QString heightText() const { return heightText_; }
    void setHeightText(const QString& text) { heightText_ = text; }

private:
    QString heightText_;
};

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(EditorState& state, EditorWindow& editor);

    // Lays the whole preview out from the editor's fields (loads the bitmap when due, sets the modified flag).
    void rebuild();
    // Lays the buttons and the window out again; touches neither the bitmap nor the modified flag.
    void relayout();

    EditorState& state() { return state_; }

    platform::PictureBox* Picture1 = nullptr;
    std::array<PreviewButton*, kPreviewButtons> LButton{};

private:
    EditorState& state_;
    EditorWindow& editor_;
};

} // namespace quillora::editor
