/*
 * Builds the height controls in the frame and keeps the chosen height in the scroll bar alone, so
 * reading, setting and resetting it all go through that bar. A change of its value resizes the
 * sample button and rewrites its caption. Clicks on the sample leave the height as it is and only
 * step through a list of replies, whose last two then alternate at random.
 */
#include "wizard/stages/ButtonHeightStage.h"

#include "menudef/MenuModel.h"
#include "platform/Controls.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <chrono>

namespace quillora::wizard {

using platform::placeTwips;

namespace {

// answerSampleClick picks the last two entries by the fixed indexes 10 and 11, so adding or
// reordering replies means changing those too.
constexpr std::array<const char*, 12> kReplies = {
    "Quit it.",
    "Don't do that. That button doesn't do anything.",
    "Now look, I warned you about this...",
    "You just can't stop can you?!?!?",
    "I think you're going to have to admit you have a problem...",
    "Ok, now, look, just what do you hope to achieve? Hmm?",
    "I TOLD you, this is just for a visual demonstration...",
    "Do you want to know a secret? Is that it? Well...",
    "... I don't have any... so there.",
    "Give it up, you're making the button sore.",
    "No, I'm not playing anymore, you are an odd child.",
    "Go on then, get on with it...",
};

// The sample button shows the height it stands for.
QString sampleCaption(int pixels)
{
    return QStringLiteral("Sample Button - %1 Pixels Tall").arg(pixels);
}

} // namespace

// The frame must already sit in its window, since window() is read once here and later serves as
// the parent given to the messages. The controls are children of the frame, which deletes them.
ButtonHeightStage::ButtonHeightStage(StageForm& form, QGroupBox* frame) : window_(frame->window())
{
    form.fixedText(frame,
                   QStringLiteral("What height do you want the button to be? You can preview the height on the "
                                  "sample button, please note however the sample does not reflect the width of the "
                                  "button."),
                   kInnerLeft, 300, kInnerWidth, 780);
    QLabel* height =
        form.fixedText(frame, QStringLiteral("Button Height (Pixels)"), kInnerLeft, 1125, kInnerWidth, 255);

    sampleButton_ = new QPushButton(sampleCaption(menudef::kDefaultButtonHeight), frame);
    sampleButton_->setObjectName(QStringLiteral("Command3"));
    placeTwips(sampleButton_, kInnerLeft, 1425, 3255, 375);
    QObject::connect(sampleButton_, &QPushButton::clicked, this, [this] { answerSampleClick(); });

    heightBar_ = new QScrollBar(Qt::Vertical, frame);
    heightBar_->setObjectName(QStringLiteral("VScroll1"));
    heightBar_->setRange(menudef::kMinWizardHeight, menudef::kMaxWizardHeight);
    heightBar_->setSingleStep(1);
    heightBar_->setPageStep(10);
    // Set before valueChanged is connected, so the default does not resize the sample; its first
    // size comes from placeTwips and its caption from its constructor.
    heightBar_->setValue(menudef::kDefaultButtonHeight);
    heightBar_->setFocusPolicy(Qt::StrongFocus);
    heightBar_->setAccessibleName(height->text());
    placeTwips(heightBar_, 3600, 1425, 255, 2250);
    QObject::connect(heightBar_, &QScrollBar::valueChanged, this, [this] { showSampleHeight(); });

    defaultSizeButton_ = new QPushButton(QStringLiteral("Default Button Size"), frame);
    defaultSizeButton_->setObjectName(QStringLiteral("Command8"));
    placeTwips(defaultSizeButton_, kInnerLeft, 3840, 1935, 375);
    QObject::connect(defaultSizeButton_, &QPushButton::clicked, this, [this] { useDefaultHeight(); });
}

int ButtonHeightStage::height() const
{
    return heightBar_->value();
}

void ButtonHeightStage::setHeight(int pixels)
{
    platform::trySetValue(heightBar_, pixels);
}

void ButtonHeightStage::focus()
{
    heightBar_->setFocus();
}

void ButtonHeightStage::showSampleHeight()
{
    const int value = heightBar_->value();
    // The bar counts pixels, so the value goes to twips and back: 40 at 15 twips per pixel is 600
    // twips. The width stays as placed.
    sampleButton_->resize(sampleButton_->width(),
                          platform::twipsToPixelsY(value * static_cast<double>(twipsPerPixel_)));
    sampleButton_->setText(sampleCaption(value));
}

void ButtonHeightStage::useDefaultHeight()
{
    platform::trySetValue(heightBar_, menudef::kDefaultButtonHeight);
}

void ButtonHeightStage::answerSampleClick()
{
    ++replyCount_;
    // Seeded once, on the first click; the count never returns to 1 afterwards.
    if (replyCount_ == 1)
        generator_.seed(
            static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    if (replyCount_ <= static_cast<int>(kReplies.size())) {
        platform::plainMessage(window_, QString::fromUtf8(kReplies[replyCount_ - 1]));
        return;
    }
    // Reached from the 13th click on. A draw of 0.5 gives entry 10, one of 0.7 gives entry 11.
    const double draw = random_ ? random_() : std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
    platform::plainMessage(window_, QString::fromUtf8(kReplies[draw < 0.66 ? 10 : 11]));
    // Puts the count back from 13 to 12, so later clicks land here again and the 16-bit count
    // cannot overflow.
    --replyCount_;
}

} // namespace quillora::wizard
