#pragma once
// Stage 6: the height of the button being made, shown on a sample button that answers back when clicked.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <random>

class QGroupBox;
class QPushButton;
class QScrollBar;
class QWidget;

namespace quillora::wizard {

class StageForm;

// A QObject only to be the context of its controls' handlers: they go when the stage goes.
class ButtonHeightStage : public QObject {
public:
    ButtonHeightStage(StageForm& form, QGroupBox* frame);

    // The screen's twips per pixel, as the window took them at its load; the sample is sized by them.
    void setTwipsPerPixel(float twipsPerPixel) { twipsPerPixel_ = twipsPerPixel; }
    // The sample button's draw of a number in [0, 1); tests replace it to get both late replies.
    void setRandomSource(std::function<double()> source) { random_ = std::move(source); }

    int height() const;
    void setHeight(int pixels); // refused, as the bar refuses it, outside the wizard's range
    void focus();

private:
    void showSampleHeight();
    void useDefaultHeight();
    void answerSampleClick();

    QWidget* window_;
    QPushButton* sampleButton_ = nullptr;
    QScrollBar* heightBar_ = nullptr;
    QPushButton* defaultSizeButton_ = nullptr;
    float twipsPerPixel_ = 15.0f;

    std::int16_t replyCount_ = 0;
    std::mt19937 generator_;
    std::function<double()> random_;
};

} // namespace quillora::wizard
