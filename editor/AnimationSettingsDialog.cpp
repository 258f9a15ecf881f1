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

    Label1[15] = new QLabel(
        QStringLiteral("If you wish to animate the title graphic, please enter the delay between frames."), this);
    Label1[15]->setObjectName(QStringLiteral("Label1[15]"));
    Label1[15]->setWordWrap(true);
    Label1[15]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::placeTwips(Label1[15], 120, 120, 3855, 495);

    Label1[9] = new QLabel(QStringLiteral("Frame Delay (ms)"), this);
    Label1[9]->setObjectName(QStringLiteral("Label1[9]"));
    platform::placeTwips(Label1[9], 120, 720, 1335, 255);

    Text6 = new platform::AnsiLineEdit(this);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setAccessibleName(Label1[9]->text());
    platform::placeTwips(Text6, 1440, 690, 1335, 285);
    Label1[9]->setBuddy(Text6);

    Frame1 = new QGroupBox(QStringLiteral("Animation Style"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    platform::placeTwips(Frame1, 120, 1200, 3855, 1575);

    const int tops[4] = {240, 510, 780, 1080};
    for (int i = 0; i < 4; ++i) {
        const std::string_view caption = menudef::kAnimationStyleCaptions[static_cast<std::size_t>(i)];
        Option1[i] =
            new QRadioButton(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1[%1]").arg(i));
        platform::placeTwips(Option1[i], 120, tops[i], 3615, 255);
    }

    Command1[0] = new QPushButton(QStringLiteral("&OK"), this);
    Command1[0]->setObjectName(QStringLiteral("Command1[0]"));
    Command1[0]->setDefault(true);
    platform::placeTwips(Command1[0], 1680, 3000, 1095, 375);
    Command1[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1[1]->setObjectName(QStringLiteral("Command1[1]"));
    platform::placeTwips(Command1[1], 2880, 3000, 1095, 375);

    setTabOrder(Text6, Option1[0]);
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Option1[2]);
    setTabOrder(Option1[2], Option1[3]);
    setTabOrder(Option1[3], Command1[0]);
    setTabOrder(Command1[0], Command1[1]);

    for (int k = 0; k < 2; ++k)
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });

    // Load
    setWindowIcon(previewIcon());
    const int style = settings_.animationStyle;
    if (style >= 0 && style < 4)
        Option1[style]->setChecked(true);
    Text6->setText(QString::fromStdString(settings_.frameDelay.text()));
    Text6->setFocus();
}

void AnimationSettingsDialog::Command1_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    const std::string typed = Text6->text().toStdString();
    if (!menudef::isNumeric(typed)) {
        platform::plainMessage(this, QStringLiteral("Frame Delay not recognised as numeric."));
        Text6->setFocus();
        return;
    }
    const auto delay = menudef::roundToInt16(typed);
    if (!delay) {
        platform::plainMessage(this, QStringLiteral("Frame Delay must lie between -32768 and 32767."));
        Text6->setFocus();
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked())
            settings_.animationStyle = static_cast<std::int16_t>(i);
    settings_.frameDelay = *delay;
    accept();
}

} // namespace quillora::editor
