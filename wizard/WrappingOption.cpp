#include "wizard/WrappingOption.h"

#include <QStringList>

namespace quillora::wizard {

QString wrapCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    // Words go on a line while it stays within the room, and a line only grows wider with its words; so the
    // longest run of words that fits is the line, found by halving rather than by measuring every word in turn
    // (each measure shapes its whole text, which costs the same for a short text as for a long one).
    const QStringList words = caption.split(QLatin1Char(' '));
    const auto run = [&words](qsizetype first, qsizetype last) {
        return QStringList(words.mid(first, last - first + 1)).join(QLatin1Char(' '));
    };
    const auto fits = [&](qsizetype first, qsizetype last) {
        return metrics.horizontalAdvance(run(first, last)) <= width;
    };
    const qsizetype end = words.size() - 1;
    QStringList lines;
    qsizetype first = 0;
    // A line begins with a word: blanks where a line would begin are passed over.
    while (first < end && words.at(first).isEmpty())
        ++first;
    for (;;) {
        // The first word stands on its line even when it is wider than the room.
        qsizetype last = first;
        if (first < end) {
            if (fits(first, end)) {
                last = end;
            } else {
                qsizetype low = first, high = end - 1;
                while (low < high) {
                    const qsizetype middle = (low + high + 1) / 2;
                    if (fits(first, middle))
                        low = middle;
                    else
                        high = middle - 1;
                }
                last = low;
            }
        }
        lines << run(first, last);
        if (last >= end)
            break;
        first = last + 1;
        while (first < end && words.at(first).isEmpty())
            ++first;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace quillora::wizard
