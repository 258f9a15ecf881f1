#pragma once
// Stage 10: the menu file's name, checked against the sub-menu mask, and the Finish button.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;
class QWidget;

namespace quillora::platform {
class AnsiLineEdit;
}

namespace quillora::wizard {

class StageForm;

// A QObject only to be the context of its controls' handlers: they go when the stage goes.
class FinishStage : public QObject {
public:
    // finish runs when Finish is pressed.
    FinishStage(StageForm& form, QGroupBox* frame, std::function<void()> finish);

    // The file name to save the menu as, its mask question asked first if it has not been asked for this name
    // yet (Finish may be pressed with its access key while the name box keeps the focus). Nothing, after
    // telling the author, when the name cannot be a file's, or could not be opened from a CD.
    std::optional<QString> fileNameToSave();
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
