#include "editor/ExpirySettingsDialog.h"

#include "editor/Icons.h"
#include "menudef/Numeric.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace quillora::editor {

namespace {

// A date part is shown with at least two digits; -1 (none) shows an empty box.
QString datePartText(const menudef::NumberLine& part)
{
    const std::int16_t value = part.number().value_or(-1);
    return value > -1 ? QStringLiteral("%1").arg(int(value), 2, 10, QLatin1Char('0')) : QString();
}

} // namespace

ExpirySettingsDialog::ExpirySettingsDialog(QWidget* parent, menudef::MenuSettings& settings)
    : QDialog(parent), settings_(settings)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Expiry Settings"));
    setFont(platform::designFont(font()));
    const QRect place = platform::twipsRect(4125, 2265, 4080, 4950);
    setGeometry(place);
    setFixedSize(place.size());

    const auto makeLabel = [this](const QString& name, const QString& text, double left, double top, double width,
                                  double height) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        platform::placeTwips(label, left, top, width, height);
        // A face a little taller than MS Sans Serif may need the room left below the label.
        label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
        return label;
    };

    Label1[18] = makeLabel(QStringLiteral("Label1[18]"),
                           QStringLiteral("Your Menu may be a product catalogue, or other CD which has a limited "
                                          "lifespan. After the CD expires you may wish to pass a message to the User."),
                           120, 120, 3855, 615);
    Label1[1] = makeLabel(QStringLiteral("Label1[1]"), QStringLiteral("Expiry Date"), 120, 840, 3855, 255);

    const QString partNames[3] = {QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Day")};
    const double labelLefts[3] = {120, 1200, 2640};
    const double labelWidths[3] = {495, 615, 495};
    const double boxLefts[3] = {720, 1920, 3240};
    for (int i = 0; i < 3; ++i) {
        Label3[i] =
            makeLabel(QStringLiteral("Label3[%1]").arg(i), partNames[i], labelLefts[i], 1170, labelWidths[i], 255);
        Label3[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        Text5[i] = new platform::AnsiLineEdit(this);
        Text5[i]->setObjectName(QStringLiteral("Text5[%1]").arg(i));
        Text5[i]->setAccessibleName(partNames[i]);
        platform::placeTwips(Text5[i], boxLefts[i], 1140, 495, 285);
        Label3[i]->setBuddy(Text5[i]);
    }

    Label1[17] = makeLabel(QStringLiteral("Label1[17]"), QStringLiteral("Expiry Message"), 120, 1500, 3855, 255);
    Text7 = new platform::AnsiTextEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setAccessibleName(Label1[17]->text());
    Text7->setTabChangesFocus(true);
    Text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::placeTwips(Text7, 120, 1740, 3855, 1695);
    Label1[17]->setBuddy(Text7);

    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Please Note"), 120, 3600, 3855, 255);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label1[8] = makeLabel(QStringLiteral("Label1[8]"),
                          QStringLiteral("If you do not want any expiry message to appear then do not enter a date "
                                         "above."),
                          120, 3840, 3855, 375);

    // No default button: Enter in the message box starts a new line.
    Command1[0] = new QPushButton(QStringLiteral("&OK"), this);
    Command1[0]->setObjectName(QStringLiteral("Command1[0]"));
    platform::placeTwips(Command1[0], 1680, 4440, 1095, 375);
    Command1[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1[1]->setObjectName(QStringLiteral("Command1[1]"));
    platform::placeTwips(Command1[1], 2880, 4440, 1095, 375);
    for (QPushButton* button : Command1) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    setTabOrder(Text5[0], Text5[1]);
    setTabOrder(Text5[1], Text5[2]);
    setTabOrder(Text5[2], Text7);
    setTabOrder(Text7, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);

    for (int k = 0; k < 2; ++k)
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });

    // Load
    setWindowIcon(previewIcon());
    Text5[0]->setText(datePartText(settings_.expiryYear));
    Text5[1]->setText(datePartText(settings_.expiryMonth));
    Text5[2]->setText(datePartText(settings_.expiryDay));
    Text7->setText(QString::fromStdString(settings_.message));
    Text5[0]->setFocus();
}

void ExpirySettingsDialog::Command1_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    std::array<std::int16_t, 3> parts{};
    for (int i = 0; i < 3; ++i) {
        const std::string typed = Text5[i]->text().toStdString();
        if (typed.empty()) {
            parts[i] = -1;
            continue;
        }
        if (!menudef::isNumeric(typed)) {
            Text5[i]->setFocus();
            platform::plainMessage(this, QStringLiteral("Field not recognised as numeric."));
            return;
        }
        const auto value = menudef::roundToInt16(typed);
        if (!value) {
            Text5[i]->setFocus();
            platform::plainMessage(this, QStringLiteral("Field must lie between -32768 and 32767."));
            return;
        }
        parts[i] = *value;
    }
    settings_.expiryYear = parts[0];
    settings_.expiryMonth = parts[1];
    settings_.expiryDay = parts[2];
    settings_.message = Text7->text().toStdString();
    accept();
}

} // namespace quillora::editor
