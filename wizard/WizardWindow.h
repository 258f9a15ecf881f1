#pragma once
// Form1 of the wizard: the whole setup wizard, eleven stages behind Back and Next.
// (Skeleton: the wizard window issue fills in the window; the command builder section below
// belongs to the command builder and is implemented in CommandBuilder.cpp.)

#include "menudef/MenuModel.h"

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class QRadioButton;
class QGroupBox;

namespace quillora::platform {
class AnsiLineEdit;
class Timer;
} // namespace quillora::platform

namespace quillora::wizard {

class FileLocationDialog;

class WizardWindow : public QWidget {
    Q_OBJECT
public:
    WizardWindow();
    ~WizardWindow() override;

    // ---- Command builder (stage 4) and the name check of stage 10: CommandBuilder.cpp ----
    // Creates Option5(0..5), Text4 and Option6(0..1) inside stage 4's frame and connects their handlers.
    void buildStage4(QGroupBox* frame);
    void Option5_Click(int index);
    void Option6_Click(int index);
    void Timer2_Timer();
    void Text9_LostFocus();

    std::array<QRadioButton*, 6> Option5{};
    platform::AnsiLineEdit* Text4 = nullptr;
    std::array<QRadioButton*, 2> Option6{};
    platform::AnsiLineEdit* Text9 = nullptr; // created by stage 10, checked here
    platform::Timer* Timer2 = nullptr;       // created by the window

    // Hand-back values of the file location dialog, written only by it.
    struct FileLocationResult {
        bool cancelled = false; // unset counts as not cancelled
        QString folder;
        QString name;
    } fileLocation;

    // The dialog while it is loaded (hidden between builds, gone after OK or Cancel).
    std::unique_ptr<FileLocationDialog> GetFile;
    std::int16_t flashCount = 0;
    // ---- end of the command builder section ----

private:
    menudef::ButtonSlots slots_;
};

} // namespace quillora::wizard
