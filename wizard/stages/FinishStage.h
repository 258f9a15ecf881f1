#pragma once
// Stage 10: the menu file's name, checked against the sub-menu mask, and the Finish button.

#include <QString>
#include <functional>

class QGroupBox;
class QPushButton;
class QWidget;

namespace quillora::platform {
class AnsiLineEdit;
}

namespace quillora::wizard {

class StageForm;

class FinishStage {
public:
    // finish runs when Finish is pressed.
    FinishStage(StageForm& form, QGroupBox* frame, std::function<void()> finish);

    // The file name typed, its mask question asked first if it has not been asked for this name yet:
    // Finish may be pressed with its access key while the name box keeps the focus.
    QString checkedFileName();
    void focusFinish();

private:
    // Offers to make the name fit the "quil*.ini" mask of sub-menus.
    void offerSubMenuName();

    QWidget* window_;
    platform::AnsiLineEdit* nameBox_ = nullptr;
    QPushButton* finishButton_ = nullptr;
    QString checkedName_; // the file name whose mask question has been asked, so Finish asks it once
};

} // namespace quillora::wizard
