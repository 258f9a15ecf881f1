#pragma once
// Form6: the Expiry Settings dialog (expiry date and message).

#include "menudef/Menu.h"

#include <QDialog>
#include <array>
#include <map>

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

    std::map<int, QLabel*> Label1; // the labels 1, 8, 17 and 18 of the array
    std::array<QLabel*, 3> Label3{};
    std::array<platform::AnsiLineEdit*, 3> Text5{}; // year, month, day
    platform::AnsiTextEdit* Text7 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QPushButton*, 2> Command1{};

private:
    void Command1_Click(int index);

    menudef::MenuSettings& settings_;
};

} // namespace quillora::editor
