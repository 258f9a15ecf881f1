#pragma once
// Form6: the Expiry Settings dialog (expiry date and message).

#include "menudef/Menu.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

namespace quillora::platform {
class AnsiLineEdit;
class AnsiTextEdit;
} // namespace quillora::platform

namespace quillora::editor {

class ExpirySettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Load: fills the dialog from the menu's settings; OK writes them back there and accepts.
    // Show it with platform::showModal.
    ExpirySettingsDialog(QWidget* parent, menudef::MenuSettings& settings);

private:
    void storeSettings();

    QLabel* introLabel_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    std::array<QLabel*, 3> datePartLabels_{};
    std::array<platform::AnsiLineEdit*, 3> datePartBoxes_{}; // year, month, day
    QLabel* messageLabel_ = nullptr;
    platform::AnsiTextEdit* messageBox_ = nullptr;
    QLabel* noteTitle_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    menudef::MenuSettings& settings_;
    QString shownMessage_; // the message as the box showed it on loading
};

} // namespace quillora::editor
