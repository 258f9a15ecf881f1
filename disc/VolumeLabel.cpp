#include "disc/VolumeLabel.h"

namespace quillora::disc {

QString volumeLabelFrom(const QString& caption)
{
    const QString decomposed = caption.normalized(QString::NormalizationForm_KD);
    QString label;
    bool gap = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining ||
            c.category() == QChar::Mark_Enclosing)
            continue;
        const QChar upper = c.toUpper();
        if ((upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) ||
            (upper >= QLatin1Char('0') && upper <= QLatin1Char('9'))) {
            if (gap && !label.isEmpty())
                label += QLatin1Char('_');
            gap = false;
            label += upper;
        } else {
            gap = true;
        }
    }
    label.truncate(kMaxVolumeLabel);
    while (label.endsWith(QLatin1Char('_')))
        label.chop(1);
    return label.isEmpty() ? QStringLiteral("QUILLORA") : label;
}

bool isVolumeLabel(const QString& label)
{
    if (label.isEmpty() || label.size() > kMaxVolumeLabel)
        return false;
    for (const QChar c : label)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              c == QLatin1Char('_')))
            return false;
    return true;
}

} // namespace quillora::disc
