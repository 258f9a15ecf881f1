#pragma once
// Stage 0: the welcome, and the choice to show only the stages a menu needs.

class QCheckBox;
class QGroupBox;

namespace quillora::wizard {

class StageForm;

class WelcomeStage {
public:
    WelcomeStage(StageForm& form, QGroupBox* frame);

    // Whether the stages a menu can do without (3, 6, 7 and 9) are passed over.
    bool necessaryOnly() const;

private:
    QCheckBox* necessaryOnlyBox_ = nullptr;
};

} // namespace quillora::wizard
