#pragma once
// Form1 of the wizard: the whole setup wizard, eleven stages behind Back and Next.
// Stage 4's command builder and the highlight banners' sweep are units of their own.

#include "menudef/MenuModel.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

class QRadioButton;
class QGroupBox;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace quillora::platform {
class AnsiLineEdit;
class AnsiTextEdit;
class DirListBox;
class DriveListBox;
class FileListBox;
class PictureBox;
class Timer;
} // namespace quillora::platform

namespace quillora::wizard {

class CommandBuilder;
class HighlightBanner;

class WizardWindow : public QWidget {
    Q_OBJECT
public:
    WizardWindow();
    ~WizardWindow() override;

    // Stage 4's controls, made and handled by the command builder.
    std::array<QRadioButton*, 6> Option5{};
    platform::AnsiLineEdit* Text4 = nullptr;
    std::array<QRadioButton*, 2> Option6{};
    platform::Timer* Timer2 = nullptr; // blinks the command built

    void Form_Load();
    void Command1_Click(int index); // 0 Back, 1 Next
    void Command2_Click();          // Cancel / Exit
    void Command7_Click();          // Finish
    void Text9_LostFocus();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void VScroll1_Change();
    void Command8_Click();
    void Command3_Click();
    void HLBack_Paint(int index);
    void Timer1_Timer();

    // Button slot n <-> the controls of the button stages.
    void capture(int n);
    void restore(int n);

    // The sample button's draw of a number in [0, 1); tests replace it to get both late replies.
    void setRandomSource(std::function<double()> source) { random_ = std::move(source); }

    int currentStage() const { return stage_; }
    int lastStage() const { return lastStage_; }
    int currentButton() const { return button_; }
    int lastButtonMarker() const { return lastButton_; }
    bool moved() const { return moved_; }
    const menudef::ButtonRecord& buttonSlot(int n) const { return slots_[n]; }

    QLabel* Image1 = nullptr;
    std::array<QGroupBox*, 11> StageF{};
    std::array<QFrame*, 2> Line1{};
    std::array<QPushButton*, 2> Command1{};
    QPushButton* Command2 = nullptr;
    platform::Timer* Timer1 = nullptr;
    std::array<QLabel*, 32> Label1{}; // the stages' fixed texts; 31 is stage 8's count
    // stage 0
    QCheckBox* Check2 = nullptr;
    // stage 1
    platform::AnsiLineEdit* Text1 = nullptr;
    platform::FileListBox* File1 = nullptr;
    platform::DirListBox* Dir1 = nullptr;
    platform::DriveListBox* Drive1 = nullptr;
    // stage 2
    platform::AnsiLineEdit* Text2 = nullptr;
    // stage 3
    platform::AnsiLineEdit* Text6 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 4> Option1{};
    // stage 5
    platform::AnsiLineEdit* Text3 = nullptr;
    // stage 6
    QPushButton* Command3 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPushButton* Command8 = nullptr;
    // stage 7
    std::array<QRadioButton*, 2> Option3{};
    // stage 8
    QCheckBox* Check1 = nullptr;
    // stage 9
    std::array<platform::AnsiLineEdit*, 3> Text5{};
    platform::AnsiTextEdit* Text7 = nullptr;
    // stage 10
    platform::AnsiLineEdit* Text9 = nullptr;
    QPushButton* Command7 = nullptr;
    // the highlight banners of stages 0, 10, 5, 9 and 3
    std::array<platform::PictureBox*, 5> HLBack{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildStage0();
    void buildStage1();
    void buildStage2();
    void buildStage3();
    void buildStage5();
    void buildStage6();
    void buildStage7();
    void buildStage8();
    void buildStage9();
    void buildStage10();
    QLabel* fixedText(QWidget* parent, const QString& text, double left, double top, double width, double height);
    platform::PictureBox* banner(int index, QWidget* stage, double left, double top);
    void closeWizard();
    // The question Cancel and the close box ask once the author has moved; true on Yes.
    bool confirmLeaving();

    menudef::ButtonSlots slots_;

    int stage_ = -1;
    int lastStage_ = 10;
    int button_ = 1;
    int lastButton_ = -1;
    float twipsPerPixel_ = 15.0f;
    bool moved_ = false;
    bool closingAllowed_ = false;
    int fixedTexts_ = 0;
    QString text9Checked_; // the file name whose mask question has been asked, so Finish asks it once

    std::int16_t replyCount_ = 0;
    std::mt19937 generator_;
    std::function<double()> random_;

    std::unique_ptr<CommandBuilder> builder_;
    std::unique_ptr<HighlightBanner> banner_;
};

} // namespace quillora::wizard
