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

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editButton(int index);
    // The right-button drag over the preview buttons; x and y in twips from the button's top left corner.
    void startDrag(int index, Qt::MouseButton button, double x, double y);
    void showDropPlace(int index, Qt::MouseButtons buttons, double x, double y);
    void dropButton(int index, Qt::MouseButton button, double x, double y);
    // Places the buttons and sizes and centres the window; the rebuild also places the bitmap and the first button.
    void layOut(bool placeFirst);
    void sizeWindow();
    void placeMarker(double y);

    platform::PictureBox* picture_ = nullptr;
    std::array<QPushButton*, kPreviewButtons> buttons_{};
    // The insertion marker: left end bar, right end bar, the bar across.
    std::array<QWidget*, 3> marker_{};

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
