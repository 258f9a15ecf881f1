#pragma once
// Form1 of the editor: the preview of the menu, laid out from the menu, and the right-button drag.

#include "editor/EditorState.h"

#include <QPushButton>
#include <QWidget>
#include <array>
#include <optional>

namespace quillora::platform {
class PictureBox;
}

namespace quillora::editor {

class PreviewHost;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(EditorState& state, PreviewHost& host);

    // Lays the whole preview out from the menu (loads the bitmap when due, sets the modified flag).
    void rebuild();
    // Lays the buttons and the window out again; touches neither the bitmap nor the modified flag.
    void relayout();
    // Shows on the buttons the captions the menu holds now.
    void showCaptions();

    platform::PictureBox* Picture1 = nullptr;
    std::array<QPushButton*, kPreviewButtons> LButton{};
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
    // Places the buttons and sizes and centres the window; the rebuild also places the bitmap and the first button.
    void layOut(bool placeFirst);
    void sizeWindow();
    void placeMarker(double y);

    EditorState& state_;
    PreviewHost& host_;

    // The dragged button's index while a drag goes on.
    std::optional<int> dragSource_;
    double pressTop_ = 0;   // twips
    double gapTwips_ = 0;   // twips
    double endBarHalf_ = 0; // twips
    int lastIndex_ = 0;
    // Set only by a move that found a band during this drag: a plain right-click moves nothing.
    std::optional<int> dropPosition_;
};

} // namespace quillora::editor
