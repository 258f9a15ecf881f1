#pragma once
// Option buttons whose captions wrap onto further lines, as the wizard's long captions do in their frames.

#include <QFontMetrics>
#include <QRadioButton>
#include <QString>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace quillora::wizard {

// The caption broken at blanks so that no line is wider than width pixels (a word wider than that stands alone).
QString wrapCaption(const QString& caption, const QFontMetrics& metrics, int width);

// An option whose caption wraps onto further lines when the frame is too narrow for it, as the stage's
// long captions do with wide fonts. Its text stays the caption as written.
class WrappingOption : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layoutFor(width).height(); }
    QSize sizeHint() const override { return layoutFor(width() > 0 ? width() : 250); }
    QSize minimumSizeHint() const override { return {0, layoutFor(width()).height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text = wrapped(contentsWidth(option));
        painter.drawControl(QStyle::CE_RadioButton, option);
    }

private:
    int contentsWidth(const QStyleOptionButton& option) const
    {
        return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).width();
    }

    QString wrapped(int room) const { return wrapCaption(text(), QFontMetrics(font()), room); }

    QSize layoutFor(int width) const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect.setWidth(width);
        const int room = contentsWidth(option);
        const QFontMetrics metrics(font());
        const QSize text = metrics.size(0, wrapped(room > 0 ? room : width));
        const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
        option.text = QString();
        const int extra =
            style()->sizeFromContents(QStyle::CT_RadioButton, &option, QSize(0, 0), this).height() - indicator;
        return {width, std::max(text.height(), indicator) + std::max(extra, 0) + 2};
    }
};

} // namespace quillora::wizard
