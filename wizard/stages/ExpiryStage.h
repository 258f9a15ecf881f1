#pragma once
// Stage 9: the menu's expiry date and message.

#include <array>

class QGroupBox;
class QWidget;

namespace quillora::menudef {
struct MenuSettings;
}
namespace quillora::platform {
class AnsiLineEdit;
class AnsiTextEdit;
} // namespace quillora::platform

namespace quillora::wizard {

class StageForm;

class ExpiryStage {
public:
    ExpiryStage(StageForm& form, QGroupBox* frame);

    // False, with the focus on the part and the author told, when a part of the date is not a number.
    bool checkDate();
    // The date (an empty part as -1) and the message into the menu's settings.
    void writeTo(menudef::MenuSettings& settings);
    void focus();

private:
    QWidget* window_;
    std::array<platform::AnsiLineEdit*, 3> dateBoxes_{}; // year, month, day
    platform::AnsiTextEdit* messageBox_ = nullptr;
};

} // namespace quillora::wizard
