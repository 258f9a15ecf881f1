#include "wizard/WizardWindow.h"

#include "menudef/Menu.h"
#include "platform/CodePages.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Help.h"
#include "platform/MenuSaving.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "wizard/HighlightBanner.h"
#include "wizard/stages/AddButtonStage.h"
#include "wizard/stages/AnimationStage.h"
#include "wizard/stages/ButtonCaptionStage.h"
#include "wizard/stages/ButtonHeightStage.h"
#include "wizard/stages/CaptionStage.h"
#include "wizard/stages/CommandBuilder.h"
#include "wizard/stages/ExpiryStage.h"
#include "wizard/stages/FinishStage.h"
#include "wizard/stages/StageForm.h"
#include "wizard/stages/TerminationStage.h"
#include "wizard/stages/TitleGraphicStage.h"
#include "wizard/stages/WelcomeStage.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

// Resources of a static library must be registered by hand, from the global namespace.
static void initWizardResources()
{
    Q_INIT_RESOURCE(wizard);
}

namespace quillora::wizard {

namespace {

using platform::placeTwips;

// The stage frames, in twips. The right edge, 840 + 4095 = 4935, meets the Cancel button's right
// edge, 3720 + 1215; the bottom, 120 + 4455 = 4575, stays above the dividing line at 4680.
constexpr double kStageLeft = 840;
constexpr double kStageTop = 120;
constexpr double kStageWidth = 4095;
constexpr double kStageHeight = 4455;
constexpr double kWindowHeight = 5295;

// The index is the stage number used by stage_, stageFrames_, the cases of showStage() and
// isOptionalStage(), so a caption put in or moved means changing all of them.
constexpr std::array<const char*, 11> kStageCaptions = {
    "Welcome",           "Menu - Title Graphic", "Menu - Caption",       "Menu - Animation",
    "Button - Command",  "Button - Caption",     "Button - Height",      "Button - Termination",
    "Buttons - Add New", "Menu - Expiry Date",   "Finishing and Saving",
};

// Also serves as a state: while the button still carries this text, leaving may need the question.
// cancel() and closeEvent() compare against it.
const QString kCancelCaption = QStringLiteral("&Cancel");

// frameCaption(2, "Caption") gives "Button 2 - Caption".
QString frameCaption(int button, const char* what)
{
    return QStringLiteral("Button %1 - %2").arg(button).arg(QLatin1String(what));
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Why the folder's menus' code page cannot be known (a file of the record's name that is no record), or empty.
// The wizard then writes no menu: one in a guessed code page reads garbled beside the folder's others, and its
// save would record the guess for them all.
QString codePageRecordProblem(const platform::FolderCodePage& folder)
{
    if (folder.problem.isEmpty())
        return {};
    return QStringLiteral("%1 is no record of the menus' code page: it %2. The wizard cannot tell which code page "
                          "this folder's menus are in, so it saves no menu here until the record is put right: "
                          "write the code page's number and CR LF into it (1251, say), or remove it.")
        .arg(folder.recordName, folder.problem);
}

} // namespace

WizardWindow::WizardWindow()
{
    initWizardResources();
    platform::pressFocusedButtonsWithEnter();
    platform::useProgramFolderCodePage();
    // Told over the window as soon as it is up: the text boxes hold to a code page from the start.
    if (const QString problem = codePageRecordProblem(platform::folderCodePage(platform::programFolder()));
        !problem.isEmpty())
        QTimer::singleShot(0, this, [this, problem] { platform::plainMessage(this, problem); });
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/wizard/images/quilstart.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(platform::designFont(font()));

    auto* sidePicture = new QLabel(this);
    sidePicture->setObjectName(QStringLiteral("Image1"));
    sidePicture->setFrameShape(QFrame::Box);
    sidePicture->setScaledContents(true);
    sidePicture->setPixmap(QPixmap(QStringLiteral(":/wizard/images/side.png")));
    sidePicture->setAccessibleName(QStringLiteral("Image1"));
    placeTwips(sidePicture, 0, 0, 705, 5310);

    for (int i = 0; i < static_cast<int>(stageFrames_.size()); ++i) {
        stageFrames_[i] = new QGroupBox(QString::fromLatin1(kStageCaptions[i]), this);
        stageFrames_[i]->setObjectName(QStringLiteral("StageF[%1]").arg(i));
        placeTwips(stageFrames_[i], kStageLeft, kStageTop, kStageWidth, kStageHeight);
    }

    bannerTimer_ = new platform::Timer(this);
    bannerTimer_->setObjectName(QStringLiteral("Timer1"));
    banners_ = std::make_unique<HighlightBanner>(*bannerTimer_);
    bannerTimer_->onTick([this] { banners_->tick(); });
    // The command builder's blink timer must exist before its stage is built.
    blinkTimer_ = new platform::Timer(this);
    blinkTimer_->setObjectName(QStringLiteral("Timer2"));

    // The stages are made in their order, which is also the order of the numbered texts and the tab order.
    form_ = std::make_unique<StageForm>(*this, *banners_);
    welcome_ = std::make_unique<WelcomeStage>(*form_, stageFrames_[0]);
    titleGraphic_ = std::make_unique<TitleGraphicStage>(*form_, stageFrames_[1]);
    caption_ = std::make_unique<CaptionStage>(*form_, stageFrames_[2]);
    animation_ = std::make_unique<AnimationStage>(*form_, stageFrames_[3]);
    command_ = std::make_unique<CommandBuilder>(this, stageFrames_[4], *blinkTimer_);
    buttonCaption_ = std::make_unique<ButtonCaptionStage>(*form_, stageFrames_[5]);
    buttonHeight_ = std::make_unique<ButtonHeightStage>(*form_, stageFrames_[6]);
    termination_ = std::make_unique<TerminationStage>(*form_, stageFrames_[7]);
    addButton_ = std::make_unique<AddButtonStage>(*form_, stageFrames_[8]);
    expiry_ = std::make_unique<ExpiryStage>(*form_, stageFrames_[9]);
    finish_ = std::make_unique<FinishStage>(*form_, stageFrames_[10], [this] { finish(); });

    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line1[%1]").arg(i));
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, palette.color(i == 0 ? QPalette::Dark : QPalette::Light));
        line->setPalette(palette);
        placeTwips(line, 840, i == 0 ? 4680 : 4695, 4080, 15);
    }

    backButton_ = new QPushButton(QStringLiteral("< &Back"), this);
    backButton_->setObjectName(QStringLiteral("Command1[0]"));
    placeTwips(backButton_, 960, 4800, 1215, 375);
    connect(backButton_, &QPushButton::clicked, this, &WizardWindow::goBack);
    nextButton_ = new QPushButton(QStringLiteral("&Next >"), this);
    nextButton_->setObjectName(QStringLiteral("Command1[1]"));
    placeTwips(nextButton_, 2280, 4800, 1215, 375);
    connect(nextButton_, &QPushButton::clicked, this, &WizardWindow::goNext);
    cancelButton_ = new QPushButton(kCancelCaption, this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    placeTwips(cancelButton_, 3720, 4800, 1215, 375);
    connect(cancelButton_, &QPushButton::clicked, this, &WizardWindow::cancel);

    start();
}

// Out of line, where the stages' classes are complete. Each stage takes its handlers with it, so the members
// may go in any order.
WizardWindow::~WizardWindow() = default;

void WizardWindow::setRandomSource(std::function<double()> source)
{
    buttonHeight_->setRandomSource(std::move(source));
}

void WizardWindow::start()
{
    platform::registerHelpFile(platform::helpFilePath());
    twipsPerPixel_ = static_cast<float>(platform::twipsPerPixelX());
    banners_->setTwipsPerPixel(twipsPerPixel_);
    buttonHeight_->setTwipsPerPixel(twipsPerPixel_);

    stage_ = -1;
    lastStage_ = 10;
    button_ = 1;
    lastButton_ = -1;

    titleGraphic_->start();
    buttonCaption_->setCaption(QString());

    // The design gives the window's width from the Cancel button's right edge plus 16 pixels.
    const double width = 3720 + 1215 + 16 * static_cast<double>(twipsPerPixel_);
    setFixedSize(platform::twipsToPixelsX(width), platform::twipsToPixelsY(kWindowHeight));
    const double left = (platform::screenWidthTwips() - width) / 4;
    const double top = (platform::screenHeightTwips() - kWindowHeight) / 4;
    move(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top));

    slots_.start();

    for (int i = 0; i <= lastStage_; ++i) {
        stageFrames_[i]->hide();
        placeTwips(stageFrames_[i], kStageLeft, kStageTop, kStageWidth, kStageHeight);
    }

    platform::doEvents();
    goNext();
    moved_ = false;
}

// Copies the controls into slot n. It has to run before showButton() loads another button, which
// overwrites the same controls.
void WizardWindow::keepButton(int n)
{
    menudef::ButtonRecord& slot = slots_[n];
    slot.caption = utf8(buttonCaption_->caption());
    slot.command = utf8(command_->command());
    // The command stage gives the whole command as one text, so the separate argument stays empty
    // here and in the saved menu.
    slot.argument.clear();
    slot.height = static_cast<std::int16_t>(buttonHeight_->height());
    slot.exitFlag = termination_->exits() ? 1 : 0;
}

// Loads the controls only; button_ is left to the caller, which must change it to match or the
// next keepButton() writes into the wrong slot.
void WizardWindow::showButton(int n)
{
    const menudef::ButtonRecord& slot = slots_[n];
    buttonCaption_->setCaption(QString::fromStdString(slot.caption));
    command_->setCommand(QString::fromStdString(slot.command));
    buttonHeight_->setHeight(slot.height);
    termination_->setExits(slot.exitFlag != 0);
}

namespace {
// The stages a menu can do without, passed over when the author asked for the necessary ones only.
bool isOptionalStage(int stage)
{
    // Stages 0 and 10 are not among these, so the skipping loops in goBack() and goNext() stop
    // within the range. With necessary stages only, Next from 5 passes 6 and 7 and lands on 8.
    return stage == 3 || stage == 6 || stage == 7 || stage == 9;
}
} // namespace

void WizardWindow::goBack()
{
    moved_ = true;
    if (stage_ == 4) {
        // Back from a button's first stage goes to the previous button's last one.
        keepButton(button_);
        // Button 1 has no predecessor, so Back goes on from its command stage to the menu's own
        // stages.
        if (button_ > 1) {
            showButton(button_ - 1);
            --button_;
            // The decrement below turns this into 8. From button 3 at stage 4, Back shows button 2
            // at stage 8.
            stage_ = 9;
        }
    }
    // Cannot go below 0, because showStage() disables Back at stage 0.
    --stage_;
    while (welcome_->necessaryOnly() && isOptionalStage(stage_))
        --stage_;
    showStage();
}

void WizardWindow::goNext()
{
    moved_ = true;
    if (stage_ == 8) {
        // Another button starts again at the command stage.
        keepButton(button_);
        // Ticked at button 1, stage 8: slot 1 is kept, slot 2 is loaded and the stage goes from 3
        // to 4. The box is cleared and disabled at menudef::kMaxButtons, so the number does not
        // pass that limit.
        if (addButton_->wantsAnother()) {
            showButton(button_ + 1);
            ++button_;
            stage_ = 3;
        }
    }
    // A refused date keeps the author on the expiry stage. When that stage is skipped, this check
    // is not run.
    if (stage_ == 9 && !expiry_->checkDate())
        return;
    ++stage_;
    while (welcome_->necessaryOnly() && isOptionalStage(stage_))
        ++stage_;
    showStage();
}

// Brings frames, title, buttons and focus into line with stage_ and button_, so it must follow
// each change of them. The frames are switched first, since a hidden control cannot take the
// focus.
void WizardWindow::showStage()
{
    for (int i = 0; i <= lastStage_; ++i)
        stageFrames_[i]->setVisible(i == stage_);
    // Stages count from 0, so the title runs from "Step 0 of 10" to "Step 10 of 10".
    setWindowTitle(QStringLiteral("Setup Wizard - Step %1 of %2").arg(stage_).arg(lastStage_));
    backButton_->setEnabled(stage_ != 0);
    if (stage_ == lastStage_) {
        nextButton_->setEnabled(false);
        finish_->focusFinish();
    } else {
        nextButton_->setEnabled(true);
    }

    switch (stage_) {
    case 1:
        titleGraphic_->focus();
        break;
    case 2:
        caption_->focus();
        break;
    case 3:
        animation_->focus();
        break;
    case 4:
        // The same frame serves each button in turn, so its number is written anew at every visit.
        stageFrames_[4]->setTitle(frameCaption(button_, "Command"));
        break;
    case 5:
        stageFrames_[5]->setTitle(frameCaption(button_, "Caption"));
        buttonCaption_->focus();
        break;
    case 6:
        stageFrames_[6]->setTitle(frameCaption(button_, "Height"));
        buttonHeight_->focus();
        break;
    case 7:
        stageFrames_[7]->setTitle(frameCaption(button_, "Termination"));
        break;
    case 8:
        addButton_->showFor(button_, lastButton_);
        break;
    case 9:
        // Getting here means no further button was wanted. Back at stage 8 with 3 marked, button 3
        // finds the box clear, while button 2 finds it ticked.
        lastButton_ = button_;
        expiry_->focus();
        break;
    case 10:
        finish_->focusFinish();
        break;
    default:
        break;
    }
}

void WizardWindow::cancel()
{
    // The caption changes once saveMenuFile() has run its callback in finish(); from then on the
    // button closes without a question.
    if (cancelButton_->text() != kCancelCaption) {
        closeWizard();
        return;
    }
    if (moved_) {
        if (confirmLeaving())
            closeWizard();
        return;
    }
    closeWizard();
}

bool WizardWindow::confirmLeaving()
{
    return platform::askYesNo(this,
                              QStringLiteral("Are you sure you wish to exit the\rWizard without saving your work?"),
                              platform::programTitle(), platform::Icon::Question);
}

void WizardWindow::closeWizard()
{
    // close() runs closeEvent() before it returns. The flag tells it that the matter is settled,
    // so that the question is not asked twice.
    closingAllowed_ = true;
    close();
    closingAllowed_ = false;
}

// The question is the last part of the condition, so it appears only when the close came from
// outside closeWizard(), the caption is still Cancel and the author has moved.
void WizardWindow::closeEvent(QCloseEvent* event)
{
    // The close box asks the same question as Cancel, so one click cannot throw the author's work away.
    if (!closingAllowed_ && cancelButton_->text() == kCancelCaption && moved_ && !confirmLeaving()) {
        event->ignore();
        return;
    }
    // Reached only when the window really closes; after a No the timers keep their intervals.
    bannerTimer_->setInterval(0);
    blinkTimer_->setInterval(0);
    event->accept();
}

bool WizardWindow::event(QEvent* event)
{
    // What the first frame does not show waits until it is out: the frame is flushed when this paint returns.
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QMetaObject::invokeMethod(
            this, [this] { titleGraphic_->list(); }, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void WizardWindow::finish()
{
    // Read again: the author may have put the record right (or removed it) since the wizard started.
    const platform::FolderCodePage folder = platform::folderCodePage(platform::programFolder());
    if (const QString problem = codePageRecordProblem(folder); !problem.isEmpty()) {
        platform::plainMessage(this, problem + QStringLiteral("\r\rThe menu was not saved."));
        return;
    }
    // UTF-8, once the author took it, stays; otherwise the menu is written in the folder's code page as it is now.
    if (!platform::textCodePage().isUtf8())
        platform::setTextCodePage(*folder.page);
    // A bitmap not found starts the pass again with the first button in the button stages, as at start-up.
    if (!titleGraphic_->bitmapFound()) {
        platform::plainMessage(this, QStringLiteral("Background Image Not Found."));
        showButton(1);
        button_ = 1;
        stage_ = 0;
        goNext();
        return;
    }
    if (!titleGraphic_->bitmapNameStorable())
        return;
    const std::optional<QString> fileName = finish_->fileNameToSave();
    if (!fileName)
        return;
    if (!titleGraphic_->copyIntoProgramFolder())
        return;

    // The settings go into the file as typed; only the gap is the wizard's own, none at all.
    menudef::Menu menu;
    menudef::MenuSettings& settings = menu.settings;
    settings.caption = utf8(caption_->caption());
    settings.bitmap = utf8(titleGraphic_->bitmapName());
    settings.gap = 0;
    settings.frameDelay = menudef::NumberLine::typed(utf8(animation_->frameDelay()));
    settings.animationStyle = static_cast<std::int16_t>(animation_->style());
    expiry_->writeTo(settings);
    for (int n = 1; n <= button_; ++n) {
        const menudef::ButtonRecord& slot = slots_[n];
        menu.buttons.push_back(
            {slot.caption, std::to_string(slot.height), slot.command, std::string(), std::to_string(slot.exitFlag)});
    }

    platform::saveMenuFile(this, menu, *fileName, [this] { cancelButton_->setText(QStringLiteral("E&xit")); });
}

} // namespace quillora::wizard
