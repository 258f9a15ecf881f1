// Option captions broken into lines: the same lines as breaking word by word, whatever the caption and room.
#include "wizard/WrappingOption.h"

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <gtest/gtest.h>

namespace quillora::wizard {
namespace {

// The plain rule: each word goes on the line while the line stays within the room.
QString wrapWordByWord(const QString& caption, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    // Split keeps empty parts: two blanks in a row give an empty word between them, which puts the
    // second blank back when the line is joined.
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the room still gets a line of its own, because an empty line is never
        // closed. For the same reason a leading blank vanishes: " a" splits into "" and "a", and
        // the line becomes "a".
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // Added even when empty, so an empty caption gives an empty text.
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

TEST(WrapCaption, BreaksAsWordByWordForEveryRoom)
{
    const QStringList captions = {
        QStringLiteral("Scroll through frames and then stop."),
        QStringLiteral("Continuously scroll up/ down through frames."),
        QStringLiteral("I would like the menu to remain up after the User clicks this button."),
        QStringLiteral("I would like the menu to exit when the User clicks this button."),
        QStringLiteral("two  blanks  between words, and a blank at the end "),
        QStringLiteral(" a blank first"),
        QStringLiteral("Averyveryverylongwordthatfitsnowhere then short ones"),
        QStringLiteral("one"),
        QString(),
    };
    // Two families give different word widths, so the breaks fall in different places.
    for (const char* family : {"Liberation Sans", "DejaVu Serif"}) {
        QFont font(QString::fromLatin1(family));
        font.setPointSize(8);
        const QFontMetrics metrics(font);
        // Widths run from 0, where no word fits, to 420 in steps of 3: 141 rooms for each caption
        // and font.
        for (const QString& caption : captions)
            for (int width = 0; width <= 420; width += 3)
                ASSERT_EQ(wrapCaption(caption, metrics, width), wrapWordByWord(caption, metrics, width))
                    << family << " \"" << caption.toStdString() << "\" in " << width << " pixels";
    }
}

} // namespace
} // namespace quillora::wizard
