#pragma once
// Form1 of the editor: the preview of the menu, the button store, and the right-button drag.

#include "editor/EditorState.h"

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

namespace quillora::platform {
class PictureBox;
}

namespace quillora::editor {

class EditorWindow;

// A preview button carries its caption and its height text (pixels as decimal text).
class PreviewButton : public QPushButton {
    Q_OBJECT
public:
    PreviewButton(const QString& caption, QWidget* parent) : QPushButton(parent) { setText(caption); }
    QString heightText() const { return heightText_; }
    void setHeightText(const QString& text) { heightText_ = text; }

    // The whole caption is kept; the button shows no more than fits on any screen, since laying out a
    // caption takes some 36 bytes a character (a file may hold one of millions).
    static constexpr int kLongestShown = 4096;
    QString text() const { return caption_; }
    void setText(const QString& caption)
    {
        caption_ = caption;
        QPushButton::setText(caption.left(kLongestShown));
    }

private:
    QString heightText_;
    QString caption_;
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
    // The insertion marker: left end bar, right end bar, the bar across.
    std::array<QWidget*, 3> Line1{};

    // Mouse events of the preview buttons; x and y in twips from the button's top left corner.
    void LButton_MouseDown(int index, Qt::MouseButton button, double x, double y);
    void LButton_MouseMove(int index, Qt::MouseButtons buttons, double x, double y);
    void LButton_MouseUp(int index, Qt::MouseButton button, double x, double y);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LButton_Click(int index);
    void sizeFirstButton();
    void layFollowingButtons();
    void sizeWindow();
    void centre();
    void placeMarker(double y);

    EditorState& state_;
    EditorWindow& editor_;

    // The drag: 0 while none goes on, otherwise the dragged button's index + 1.
    int dragSource_ = 0;
    double pressTop_ = 0;   // twips
    double gapTwips_ = 0;   // twips
    double endBarHalf_ = 0; // twips
    int lastIndex_ = 0;
    // Set only by a move that found a band during this drag: a plain right-click moves nothing.
    std::optional<int> dropPosition_;
};

} // namespace quillora::editor
