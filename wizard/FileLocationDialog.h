#pragma once
// GetFile: the wizard's file location dialog, in which the author picks a button's target.
// (Skeleton: the command builder issue fills it in.)

#include <QDialog>

namespace quillora::wizard {

class WizardWindow;

class FileLocationDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { DocumentOrProgram, Directory, SubMenu };

    // Load: the dialog's own start-up. The hand-back values go to wizard.fileLocation.
    explicit FileLocationDialog(WizardWindow& wizard);

    void setMode(Mode mode);

private:
    WizardWindow& wizard_;
};

} // namespace quillora::wizard
