#pragma once
// Form4: the Animation Settings dialog (frame delay and animation style).

#include "menudef/Menu.h"

#include <QDialog>
#include <array>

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

private:
    void storeSettings();

    QLabel* introLabel_ = nullptr;
    QLabel* delayLabel_ = nullptr;
    platform::AnsiLineEdit* delayBox_ = nullptr;
    QGroupBox* styleFrame_ = nullptr;
    std::array<QRadioButton*, 4> styleOptions_{}; // in the order of the style numbers
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    menudef::MenuSettings& settings_;
};

} // namespace quillora::editor
