#pragma once
// Stage 4's command builder: the kinds of command (Option5), the command box (Text4), the drive form of
// the command (Option6), the file location dialog the kinds open, and the blink of the built command.

#include "wizard/FileLocationDialog.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <memory>

class QGroupBox;
class QRadioButton;

namespace quillora::platform {
class AnsiLineEdit;
class Timer;
} // namespace quillora::platform

namespace quillora::wizard {

class CommandBuilder : public QObject {
    Q_OBJECT
public:
    // Creates Option5(0..5), Text4 and Option6(0..1) inside stage 4's frame and connects their handlers.
    // window is the wizard window, parent of the boxes and the dialog; Timer2 blinks the built command.
    CommandBuilder(QWidget* window, QGroupBox* frame, platform::Timer& Timer2);
    ~CommandBuilder() override;

    void Option5_Click(int index);
    void Option6_Click(int index);
    void Timer2_Timer();

    std::array<QRadioButton*, 6> Option5{};
    platform::AnsiLineEdit* Text4 = nullptr;
    std::array<QRadioButton*, 2> Option6{};

private:
    void loadFileLocation();
    void showFileLocation(FileLocationDialog::Mode mode);
    QString chosenFolder() const;

    QWidget* window_;
    platform::Timer& Timer2_;
    // The dialog while it is loaded (hidden between builds, gone after OK or Cancel).
    std::unique_ptr<FileLocationDialog> GetFile;
    // What the dialog handed back last; a Cancel changes only its cancelled flag.
    FileLocationResult fileLocation;
    std::int16_t flashCount = 0;
};

} // namespace quillora::wizard
