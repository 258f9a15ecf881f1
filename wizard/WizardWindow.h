#pragma once
// The setup wizard's window: eleven stages behind Back and Next. Each stage is a class of its own under stages/;
// this window keeps their order, moves between them, keeps the button slots and builds the menu at Finish.

#include "menudef/MenuModel.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QPushButton;

namespace quillora::platform {
class Timer;
}

namespace quillora::wizard {

class AddButtonStage;
class AnimationStage;
class ButtonCaptionStage;
class ButtonHeightStage;
class CaptionStage;
class CommandBuilder;
class ExpiryStage;
class FinishStage;
class HighlightBanner;
class StageForm;
class TerminationStage;
class TitleGraphicStage;
class WelcomeStage;

class WizardWindow : public QWidget {
    Q_OBJECT
public:
    WizardWindow();
    ~WizardWindow() override;

    // The sample button's draw of a number in [0, 1); tests replace it to get both late replies.
    void setRandomSource(std::function<double()> source);

    int currentStage() const { return stage_; }
    int lastStage() const { return lastStage_; }
    int currentButton() const { return button_; }
    int lastButtonMarker() const { return lastButton_; }
    bool moved() const { return moved_; }
    const menudef::ButtonRecord& buttonSlot(int n) const { return slots_[n]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void start();
    void goBack();
    void goNext();
    // Shows the current stage alone, with its title, its focus and the moves it allows.
    void showStage();
    void cancel();
    void finish();
    void closeWizard();
    // The question Cancel and the close box ask once the author has moved; true on Yes.
    bool confirmLeaving();

    // Button slot n <-> the controls of the button stages.
    void keepButton(int n);
    void showButton(int n);

    menudef::ButtonSlots slots_;

    int stage_ = -1;
    int lastStage_ = 10;
    int button_ = 1;
    int lastButton_ = -1;
    float twipsPerPixel_ = 15.0f;
    bool moved_ = false;
    bool closingAllowed_ = false;
    bool painted_ = false; // the window has painted its first frame

    std::array<QGroupBox*, 11> stageFrames_{};
    QPushButton* backButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    platform::Timer* bannerTimer_ = nullptr; // sweeps the highlight banners
    platform::Timer* blinkTimer_ = nullptr;  // blinks the command built

    std::unique_ptr<HighlightBanner> banners_;
    std::unique_ptr<StageForm> form_;
    std::unique_ptr<WelcomeStage> welcome_;
    std::unique_ptr<TitleGraphicStage> titleGraphic_;
    std::unique_ptr<CaptionStage> caption_;
    std::unique_ptr<AnimationStage> animation_;
    std::unique_ptr<CommandBuilder> command_;
    std::unique_ptr<ButtonCaptionStage> buttonCaption_;
    std::unique_ptr<ButtonHeightStage> buttonHeight_;
    std::unique_ptr<TerminationStage> termination_;
    std::unique_ptr<AddButtonStage> addButton_;
    std::unique_ptr<ExpiryStage> expiry_;
    std::unique_ptr<FinishStage> finish_;
};

} // namespace quillora::wizard
