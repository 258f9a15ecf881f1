#pragma once
// Form4: the Animation Settings dialog (frame delay and animation style).

#include "menudef/Menu.h"

#include <QDialog>
#include <array>
#include <map>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quillora::platform {
class AnsiLineEdit;
}

namespace quillora::editor {

class AnimationSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Load: fills the dialog from the menu's settings; OK writes them back there and accepts.
    // Show it with platform::showModal.
    AnimationSettingsDialog(QWidget* parent, menudef::MenuSettings& settings);

    std::map<int, QLabel*> Label1; // the labels 9 and 15 of the array
    platform::AnsiLineEdit* Text6 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 4> Option1{};
    std::array<QPushButton*, 2> Command1{};

private:
    void Command1_Click(int index);

    menudef::MenuSettings& settings_;
};

} // namespace quillora::editor
