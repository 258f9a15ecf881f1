#pragma once
// Form3: the Button Properties dialog, which edits one button of the menu.

#include "menudef/MenuFile.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace quillora::platform {
class AnsiLineEdit;
}

namespace quillora::editor {

class ButtonPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // Load: fills the dialog from button index of the store; OK writes it back there, "Set All Heights" writes
    // every button's height. Show it with platform::showModal.
    ButtonPropertiesDialog(QWidget* parent, std::vector<menudef::ButtonLines>& buttons, int index);

    std::array<QLabel*, 4> Label1{};
    std::array<platform::AnsiLineEdit*, 3> Text1{};
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QCheckBox* Check1 = nullptr;
    std::array<QPushButton*, 2> Command1{};

signals:
    // "Set All Heights" changed every button's height.
    void allHeightsSet();
    // OK was pressed; the menu counts as changed even when the checks refuse it.
    void okPressed();

private:
    void Command1_Click(int index);
    void Command2_Click();
    void Command3_Click();
    void HScroll1_Change();

    std::vector<menudef::ButtonLines>& buttons_;
    int index_;
    // The stored height text (which may lie outside the bar's 0..100) is kept unless the author sets a height.
    bool heightSet_ = false;
};

} // namespace quillora::editor
