#pragma once
// Stage 7: whether the menu exits when the User clicks the button being made.

class QGroupBox;
class QRadioButton;

namespace quillora::wizard {

class StageForm;

class TerminationStage {
public:
    TerminationStage(StageForm& form, QGroupBox* frame);

    bool exits() const;
    void setExits(bool exits);

private:
    QRadioButton* remainOption_ = nullptr;
    QRadioButton* exitOption_ = nullptr;
};

} // namespace quillora::wizard
