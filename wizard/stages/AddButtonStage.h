#pragma once
// Stage 8: the count of buttons so far, and whether another follows.

class QCheckBox;
class QGroupBox;
class QLabel;

namespace quillora::wizard {

class StageForm;

class AddButtonStage {
public:
    AddButtonStage(StageForm& form, QGroupBox* frame);

    // Shown for button number button; lastButton is the last button of the menu so far (-1 before any).
    void showFor(int button, int lastButton);
    bool wantsAnother() const;

private:
    QLabel* countText_ = nullptr;
    QCheckBox* anotherButtonBox_ = nullptr;
};

} // namespace quillora::wizard
