/*
 * Lets the author edit the frame delay and the animation style of a menu's settings. The
 * constructor builds the controls at fixed places, then fills them from the settings it holds by
 * reference. OK runs storeSettings(), which checks the typed delay, writes both values straight
 * into those settings and accepts; a refused delay keeps the dialog open. Cancel rejects without
 * writing, so accepted() tells the caller that the settings were written.
 */
#include "editor/AnimationSettingsDialog.h"

#include "editor/Icons.h"
#include "menudef/MenuModel.h"
#include "menudef/Numeric.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace quillora::editor {

AnimationSettingsDialog::AnimationSettingsDialog(QWidget* parent, menudef::MenuSettings& settings)
    : QDialog(parent), settings_(settings)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Animation Settings"));
    setFont(platform::designFont(font()));
    const QRect place = platform::twipsRect(5235, 3810, 4110, 3495);
    setGeometry(place);
    setFixedSize(place.size());

    introLabel_ = new QLabel(
        QStringLiteral("If you wish to animate the title graphic, please enter the delay between frames."), this);
    introLabel_->setObjectName(QStringLiteral("Label1[15]"));
    introLabel_->setWordWrap(true);
    introLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::placeTwips(introLabel_, 120, 120, 3855, 495);

    delayLabel_ = new QLabel(QStringLiteral("Frame Delay (ms)"), this);
    delayLabel_->setObjectName(QStringLiteral("Label1[9]"));
    platform::placeTwips(delayLabel_, 120, 720, 1335, 255);

    delayBox_ = new platform::AnsiLineEdit(this);
    delayBox_->setObjectName(QStringLiteral("Text6"));
    delayBox_->setAccessibleName(delayLabel_->text());
    platform::placeTwips(delayBox_, 1440, 690, 1335, 285);
    delayLabel_->setBuddy(delayBox_);

    styleFrame_ = new QGroupBox(QStringLiteral("Animation Style"), this);
    styleFrame_->setObjectName(QStringLiteral("Frame1"));
    platform::placeTwips(styleFrame_, 120, 1200, 3855, 1575);

    // The tops are measured inside the frame, which is the options' parent. Sharing that parent
    // also makes Qt treat the four as one group in which checking one unchecks the others.
    const int tops[4] = {240, 510, 780, 1080};
    for (int i = 0; i < 4; ++i) {
        const std::string_view caption = menudef::kAnimationStyleCaptions[static_cast<std::size_t>(i)];
        styleOptions_[i] =
            new QRadioButton(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), styleFrame_);
        styleOptions_[i]->setObjectName(QStringLiteral("Option1[%1]").arg(i));
        platform::placeTwips(styleOptions_[i], 120, tops[i], 3615, 255);
    }

    // The frame's title and border take more room in Qt's styles than in the design: the options move down
    // together until the first clears the border.
    const int shift = std::max(0, styleFrame_->contentsRect().top() - styleOptions_[0]->y());
    // With a contents top of 20 and a first option at 16, each option moves down 4 pixels; with a
    // top of 10 the difference of -6 becomes 0 and the design places stay.
    for (QRadioButton* option : styleOptions_)
        option->move(option->x(), option->y() + shift);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("Command1[0]"));
    okButton_->setDefault(true);
    platform::placeTwips(okButton_, 1680, 3000, 1095, 375);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command1[1]"));
    platform::placeTwips(cancelButton_, 2880, 3000, 1095, 375);

    setTabOrder(delayBox_, styleOptions_[0]);
    setTabOrder(styleOptions_[0], styleOptions_[1]);
    setTabOrder(styleOptions_[1], styleOptions_[2]);
    setTabOrder(styleOptions_[2], styleOptions_[3]);
    setTabOrder(styleOptions_[3], okButton_);
    setTabOrder(okButton_, cancelButton_);

    // OK goes through the checks instead of straight to accept(), so a refused delay leaves the
    // dialog open.
    connect(okButton_, &QPushButton::clicked, this, [this] { storeSettings(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Load
    setWindowIcon(previewIcon());
    // A style outside 0 to 3, say 7, checks no option instead of indexing past the array;
    // storeSettings() then leaves the 7 alone unless the author picks an option.
    const int style = settings_.animationStyle;
    if (style >= 0 && style < 4)
        styleOptions_[style]->setChecked(true);
    delayBox_->setText(QString::fromStdString(settings_.frameDelay.text()));
    delayBox_->setFocus();
}

void AnimationSettingsDialog::storeSettings()
{
    const std::string typed = delayBox_->text().toStdString();
    if (!menudef::isNumeric(typed)) {
        platform::plainMessage(this, QStringLiteral("Frame Delay not recognised as numeric."));
        delayBox_->setFocus();
        return;
    }
    // A text such as "abc" has been refused above. "40000" is a number and gets this far, but it
    // does not fit 16 bits, so the result is empty and the second message appears.
    const auto delay = menudef::roundToInt16(typed);
    if (!delay) {
        platform::plainMessage(this, QStringLiteral("Frame Delay must lie between -32768 and 32767."));
        delayBox_->setFocus();
        return;
    }
    // Nothing is written before the delay has passed both checks, so a refused OK changes neither
    // setting.
    for (int i = 0; i < 4; ++i)
        if (styleOptions_[i]->isChecked())
            settings_.animationStyle = static_cast<std::int16_t>(i);
    settings_.frameDelay = *delay;
    accept();
}

} // namespace quillora::editor
