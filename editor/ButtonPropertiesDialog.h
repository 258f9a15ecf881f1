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

signals:
    // "Set All Heights" changed every button's height.
    void allHeightsSet();
    // OK was pressed; the menu counts as changed even when the checks refuse it.
    void okPressed();

private:
    void storeButton();
    void setAllHeights();
    void useDefaultHeight();
    void heightChanged();
    // The height OK stores and the label shows: the stored text until the author sets a height.
    std::string chosenHeight() const;
    void showHeight();

    QLabel* captionLabel_ = nullptr;
    platform::AnsiLineEdit* captionBox_ = nullptr;
    QLabel* commandLabel_ = nullptr;
    platform::AnsiLineEdit* commandBox_ = nullptr;
    QLabel* argumentLabel_ = nullptr;
    platform::AnsiLineEdit* argumentBox_ = nullptr;
    QGroupBox* heightFrame_ = nullptr;
    QLabel* heightLabel_ = nullptr;
    QLabel* heightValue_ = nullptr;
    QScrollBar* heightBar_ = nullptr;
    QPushButton* setAllHeightsButton_ = nullptr;
    QPushButton* defaultHeightButton_ = nullptr;
    QCheckBox* exitCheck_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    std::vector<menudef::ButtonLines>& buttons_;
    int index_;
    // The stored height text (which may lie outside the bar's 0..100, or be no number) is kept unless the author
    // sets a height; the bar shows it at storedHeightAt_.
    std::string storedHeight_;
    int storedHeightAt_ = 0;
    bool heightSet_ = false;
};

} // namespace quillora::editor
