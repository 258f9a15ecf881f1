/*
 * Lets the author edit a menu's expiry date and message, and changes the caller's settings only
 * when OK succeeds. The constructor places the widgets, fills them from the settings and remembers
 * the message as shown. OK runs the store step, which checks the three date parts first and then
 * writes everything and accepts. Cancel leaves the settings untouched. The settings are held by
 * reference, so they must outlive the dialog.
 */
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
    // A line without a number counts as -1. Values above -1 are padded to two digits: 3 shows as
    // "03", 0 as "00", while 2025 stays as it is.
    const std::int16_t value = part.number().value_or(-1);
    return value > -1 ? QStringLiteral("%1").arg(int(value), 2, 10, QLatin1Char('0')) : QString();
}

} // namespace

ExpirySettingsDialog::ExpirySettingsDialog(QWidget* parent, menudef::MenuSettings& settings)
    : QDialog(parent), settings_(settings)
{
    setObjectName(QStringLiteral("Form6"));
    // CustomizeWindowHint drops the default title bar set, so only the hints named here apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Expiry Settings"));
    // Must come before the labels are made: they inherit this font, and their height is measured
    // with it.
    setFont(platform::designFont(font()));
    // Positions and sizes are in twips, 1440 to the inch; at 96 dpi the size 4080 by 4950 is 272
    // by 330 pixels.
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

    introLabel_ =
        makeLabel(QStringLiteral("Label1[18]"),
                  QStringLiteral("Your Menu may be a product catalogue, or other CD which has a limited "
                                 "lifespan. After the CD expires you may wish to pass a message to the User."),
                  120, 120, 3855, 615);
    dateLabel_ = makeLabel(QStringLiteral("Label1[1]"), QStringLiteral("Expiry Date"), 120, 840, 3855, 255);

    const QString partNames[3] = {QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Day")};
    const double labelLefts[3] = {120, 1200, 2640};
    const double labelWidths[3] = {495, 615, 495};
    const double boxLefts[3] = {720, 1920, 3240};
    // Index 0 is the year, 1 the month and 2 the day; filling the boxes and storing them rely on
    // the same order.
    for (int i = 0; i < 3; ++i) {
        datePartLabels_[i] =
            makeLabel(QStringLiteral("Label3[%1]").arg(i), partNames[i], labelLefts[i], 1170, labelWidths[i], 255);
        // Overrides the helper's left alignment so each name ends just before its box: 120 + 495 =
        // 615 for the year, 105 twips short of the box at 720.
        datePartLabels_[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        datePartBoxes_[i] = new platform::AnsiLineEdit(this);
        datePartBoxes_[i]->setObjectName(QStringLiteral("Text5[%1]").arg(i));
        datePartBoxes_[i]->setAccessibleName(partNames[i]);
        platform::placeTwips(datePartBoxes_[i], boxLefts[i], 1140, 495, 285);
        datePartLabels_[i]->setBuddy(datePartBoxes_[i]);
    }

    messageLabel_ = makeLabel(QStringLiteral("Label1[17]"), QStringLiteral("Expiry Message"), 120, 1500, 3855, 255);
    messageBox_ = new platform::AnsiTextEdit(this);
    messageBox_->setObjectName(QStringLiteral("Text7"));
    messageBox_->setAccessibleName(messageLabel_->text());
    // Without this, Tab would type a tab character and the keyboard could not move on from here to
    // OK.
    messageBox_->setTabChangesFocus(true);
    messageBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::placeTwips(messageBox_, 120, 1740, 3855, 1695);
    messageLabel_->setBuddy(messageBox_);

    noteTitle_ = makeLabel(QStringLiteral("Label2"), QStringLiteral("Please Note"), 120, 3600, 3855, 255);
    QFont bold = noteTitle_->font();
    bold.setBold(true);
    noteTitle_->setFont(bold);
    noteLabel_ = makeLabel(QStringLiteral("Label1[8]"),
                           QStringLiteral("If you do not want any expiry message to appear then do not enter a date "
                                          "above."),
                           120, 3840, 3855, 375);

    // No default button: Enter in the message box starts a new line.
    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("Command1[0]"));
    platform::placeTwips(okButton_, 1680, 4440, 1095, 375);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command1[1]"));
    platform::placeTwips(cancelButton_, 2880, 4440, 1095, 375);
    // Push buttons in a QDialog start out as autoDefault, so clearing the default flag alone would
    // not be enough.
    for (QPushButton* button : {okButton_, cancelButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    setTabOrder(datePartBoxes_[0], datePartBoxes_[1]);
    setTabOrder(datePartBoxes_[1], datePartBoxes_[2]);
    setTabOrder(datePartBoxes_[2], messageBox_);
    setTabOrder(messageBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);

    // OK does not accept directly, so a field that fails its check keeps the dialog open.
    connect(okButton_, &QPushButton::clicked, this, [this] { storeSettings(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Load
    setWindowIcon(previewIcon());
    datePartBoxes_[0]->setText(datePartText(settings_.expiryYear));
    datePartBoxes_[1]->setText(datePartText(settings_.expiryMonth));
    datePartBoxes_[2]->setText(datePartText(settings_.expiryDay));
    messageBox_->setText(QString::fromStdString(settings_.message));
    // Read back from the box, not from the settings, so that the later comparison sees line breaks
    // in the same form on both sides.
    shownMessage_ = messageBox_->text();
    datePartBoxes_[0]->setFocus();
}

void ExpirySettingsDialog::storeSettings()
{
    // Parts are collected here first, so a bad month cannot leave a new year already stored.
    std::array<std::int16_t, 3> parts{};
    for (int i = 0; i < 3; ++i) {
        const std::string typed = datePartBoxes_[i]->text().toStdString();
        // An empty box means no date part and is stored as -1, which shows as an empty box again
        // next time.
        if (typed.empty()) {
            parts[i] = -1;
            continue;
        }
        if (!menudef::isNumeric(typed)) {
            datePartBoxes_[i]->setFocus();
            platform::plainMessage(this, QStringLiteral("Field not recognised as numeric."));
            return;
        }
        // Numeric text may still not fit 16 bits: 40000 gives no value and ends in the range
        // message.
        const auto value = menudef::roundToInt16(typed);
        if (!value) {
            datePartBoxes_[i]->setFocus();
            platform::plainMessage(this, QStringLiteral("Field must lie between -32768 and 32767."));
            return;
        }
        parts[i] = *value;
    }
    // Reached only when all three parts have passed.
    settings_.expiryYear = parts[0];
    settings_.expiryMonth = parts[1];
    settings_.expiryDay = parts[2];
    // The box shows every line break as CR LF; a message the author left alone keeps its own line ends.
    if (messageBox_->text() != shownMessage_)
        settings_.message = messageBox_->text().toStdString();
    accept();
}

} // namespace quillora::editor
