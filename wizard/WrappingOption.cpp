#include "wizard/WrappingOption.h"

#include <QStringList>

namespace quillora::wizard {

QString wrapCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    const QStringList words = caption.split(QLatin1Char(' '));
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (line.isEmpty()) {
            // Each measure shapes its whole text, so where the rest of the caption fits on the line it begins,
            // it is taken at once: a line only grows wider with its words, so they would all be taken in turn.
            if (!word.isEmpty() && i + 1 < words.size()) {
                QString rest = QStringList(words.mid(i)).join(QLatin1Char(' '));
                if (metrics.horizontalAdvance(rest) <= width) {
                    line = std::move(rest);
                    break;
                }
            }
            line = word;
            continue;
        }
        const QString longer = line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line.clear();
            --i; // the word begins the next line
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace quillora::wizard
