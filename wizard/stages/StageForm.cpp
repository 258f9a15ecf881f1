#include "wizard/stages/StageForm.h"

#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "wizard/HighlightBanner.h"
#include "wizard/WrappingOption.h"

#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <array>

namespace quillora::wizard {

namespace {

struct BannerText {
    const char* text;
    bool bold;
};
// The banners of stages 0, 10, 5, 9 and 3.
constexpr std::array<BannerText, HighlightBanner::kCount> kBannerTexts = {{
    {"To begin setting up your menu, click next...", false},
    {"Please note:", true},
    {"Please note:", true},
    {"Please note:", true},
    {"Please note:", true},
}};

// Breaks an option's caption to its width when the option is first shown, before it paints: most stages are
// hidden at start-up, and measuring their captions then would only delay the first frame.
class WrapWhenShown : public QObject {
public:
    WrapWhenShown(QRadioButton* option, QString caption) : QObject(option), caption_(std::move(caption))
    {
        option->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* option = static_cast<QRadioButton*>(watched);
            option->removeEventFilter(this);
            const int textWidth =
                option->width() - option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) - 8;
            option->setText(wrapCaption(caption_, option->fontMetrics(), textWidth));
            deleteLater();
        }
        return false;
    }

private:
    QString caption_;
};

} // namespace

StageForm::StageForm(QWidget& window, HighlightBanner& banners) : window_(window), banners_(banners) {}

QLabel* StageForm::fixedText(QWidget* stage, const QString& text, double left, double top, double width, double height)
{
    auto* label = new QLabel(text, stage);
    // The name after the last numbered text is shared by any further ones.
    const int index = fixedTexts_ < 31 ? fixedTexts_++ : 30;
    label->setObjectName(QStringLiteral("Label1[%1]").arg(index));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    platform::placeTwips(label, left, top, width, height);
    return label;
}

platform::PictureBox* StageForm::banner(int index, QWidget* stage, double left, double top)
{
    const BannerText& place = kBannerTexts[index];
    auto* box = new platform::PictureBox(stage);
    box->setObjectName(QStringLiteral("HLBack[%1]").arg(index));
    box->setBackgroundColor(window_.palette().color(QPalette::Window));
    // Sharp at any desktop scale, like the window's other texts.
    box->setDrawnAtDeviceRatio(true);
    platform::placeTwips(box, left, top, 3855, 255);
    QFont labelFont = window_.font();
    labelFont.setBold(place.bold);
    box->addLabel(QString::fromLatin1(place.text), labelFont,
                  platform::twipsRect(HighlightBanner::kLabelLeft, HighlightBanner::kLabelTop,
                                      HighlightBanner::kLabelWidth, HighlightBanner::kLabelHeight));
    box->setAccessibleName(QString::fromLatin1(place.text));
    HighlightBanner* banners = &banners_;
    QObject::connect(box, &platform::PictureBox::paintRequested, &window_, [banners, index] { banners->paint(index); });
    banners_.setBox(index, box);
    return box;
}

bool holdsLineBreak(const QString& name)
{
    return name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n'));
}

QRadioButton* optionButton(QWidget* parent, const QString& caption, const QString& name, double left, double top,
                           double width, double height)
{
    auto* option = new QRadioButton(parent);
    option->setObjectName(name);
    platform::placeTwips(option, left, top, width, height);
    // Until the option is first shown its caption stands unbroken.
    option->setText(caption);
    option->setAccessibleName(caption);
    new WrapWhenShown(option, caption);
    return option;
}

} // namespace quillora::wizard
