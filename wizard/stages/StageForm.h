#pragma once
// What every stage builds its controls with: the stage frame's inner margins, fixed texts numbered in the
// order the stages make them, the highlight banners and option buttons whose captions wrap.

#include <QString>

class QLabel;
class QRadioButton;
class QWidget;

namespace quillora::platform {
class PictureBox;
}

namespace quillora::wizard {

class HighlightBanner;

// Every stage's controls share the frame's inner left edge and width.
inline constexpr double kInnerLeft = 120;
inline constexpr double kInnerWidth = 3855;

class StageForm {
public:
    // window: the wizard window, whose font and colours the banners take; banners: their sweep.
    StageForm(QWidget& window, HighlightBanner& banners);

    // A fixed text; the texts are named Label1[0], Label1[1], ... in the order they are made, across all stages.
    QLabel* fixedText(QWidget* stage, const QString& text, double left, double top, double width, double height);
    // The highlight banner index (0..4) on a stage.
    platform::PictureBox* banner(int index, QWidget* stage, double left, double top);

private:
    QWidget& window_;
    HighlightBanner& banners_;
    int fixedTexts_ = 0;
};

// Whether a name picked from a list holds a line break: a menu file holds each value on one line, so such a
// name is refused where it is picked, as the one-line boxes refuse it when typed or pasted.
bool holdsLineBreak(const QString& name);

// An option button whose caption is broken to fit its width when it is first shown.
QRadioButton* optionButton(QWidget* parent, const QString& caption, const QString& name, double left, double top,
                           double width, double height);

} // namespace quillora::wizard
