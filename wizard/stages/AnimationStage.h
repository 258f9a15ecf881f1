#pragma once
// Stage 3: the title graphic's animation, its frame delay and style.

#include <QString>
#include <array>

class QGroupBox;
class QRadioButton;

namespace quillora::platform {
class AnsiLineEdit;
}

namespace quillora::wizard {

class StageForm;

class AnimationStage {
public:
    AnimationStage(StageForm& form, QGroupBox* frame);

    QString frameDelay() const; // as typed
    int style() const;          // the style chosen, 0..3
    void focus();

private:
    platform::AnsiLineEdit* delayBox_ = nullptr;
    QGroupBox* styleFrame_ = nullptr;
    std::array<QRadioButton*, 4> styleOptions_{};
};

} // namespace quillora::wizard
