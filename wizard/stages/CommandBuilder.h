#pragma once
// Stage 4, the command builder: the kinds of command, the command box, the drive form of the command,
// the file location dialog the kinds open, and the blink of the built command.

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
    // Creates the kinds, the command box and the drive forms inside stage 4's frame and connects their handlers.
    // window is the wizard window, parent of the dialog; blinkTimer blinks the built command.
    CommandBuilder(QWidget* window, QGroupBox* frame, platform::Timer& blinkTimer);
    ~CommandBuilder() override;

    QString command() const;
    void setCommand(const QString& command);

private:
    // Builds the command of a kind (0 file, 1 folder, 2 internet address, 3 exit, 4 sub-menu; 5 is typing it).
    void buildCommand(int kind);
    // Turns the command into its CD form (0, no drive) or its "C:" form (1).
    void convertCommandDrive(int form);
    void blink();

    void loadFileLocation();
    void showFileLocation(FileLocationDialog::Mode mode);
    QString chosenFolder() const;

    QWidget* window_;
    platform::Timer& blinkTimer_;
    std::array<QRadioButton*, 6> kindOptions_{};
    platform::AnsiLineEdit* commandBox_ = nullptr;
    std::array<QRadioButton*, 2> driveOptions_{}; // on the CD, on "C:"
    // The dialog while it is loaded (hidden between builds, gone after OK or Cancel).
    std::unique_ptr<FileLocationDialog> dialog_;
    // What the dialog handed back last; a Cancel changes only its cancelled flag.
    FileLocationResult fileLocation_;
    std::int16_t blinkCount_ = 0;
};

} // namespace quillora::wizard
