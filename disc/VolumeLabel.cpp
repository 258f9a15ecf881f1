/*
 * Turns a window caption into a volume label and tests whether a text already is one. The caption
 * has its special letters spelled out, is then decomposed so that accents stand apart from their
 * letters, and is filtered character by character. What volumeLabelFrom() returns passes
 * isVolumeLabel().
 */
#include "disc/VolumeLabel.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quillora::disc {

namespace {

// Letters that no decomposition takes to A-Z, spelled out as their base letters.
QString spelledOut(const QString& caption)
{
    static const std::pair<char16_t, const char*> letters[] = {
        {u'\u00DF', "SS"}, {u'\u1E9E', "SS"}, {u'\u00C6', "AE"}, {u'\u00E6', "AE"}, {u'\u0152', "OE"},
        {u'\u0153', "OE"}, {u'\u00D8', "O"},  {u'\u00F8', "O"},  {u'\u00D0', "D"},  {u'\u00F0', "D"},
        {u'\u0110', "D"},  {u'\u0111', "D"},  {u'\u00DE', "TH"}, {u'\u00FE', "TH"}, {u'\u0141', "L"},
        {u'\u0142', "L"},  {u'\u0131', "I"},
    };
    QString out;
    out.reserve(caption.size());
    for (const QChar c : caption) {
        const auto it = std::find_if(std::begin(letters), std::end(letters),
                                     [&](const auto& letter) { return letter.first == c.unicode(); });
        if (it != std::end(letters))
            out += QLatin1String(it->second);
        else
            out += c;
    }
    return out;
}

} // namespace

QString volumeLabelFrom(const QString& caption)
{
    // Spelling out comes first, as these letters would survive the decomposition and end up as
    // gaps: "Straße" becomes "STRASSE", not "STRA_E".
    const QString decomposed = spelledOut(caption).normalized(QString::NormalizationForm_KD);
    QString label;
    bool gap = false;
    for (const QChar c : decomposed) {
        // Accents are skipped without marking a gap, or the decomposed "Cafébar" would become
        // "CAFE_BAR".
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining ||
            c.category() == QChar::Mark_Enclosing)
            continue;
        const QChar upper = c.toUpper();
        if ((upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) ||
            (upper >= QLatin1Char('0') && upper <= QLatin1Char('9'))) {
            // The "_" is written only when a further letter or digit follows, so runs give one and
            // the ends give none: " Über  uns!" becomes "UBER_UNS".
            if (gap && !label.isEmpty())
                label += QLatin1Char('_');
            gap = false;
            label += upper;
        } else {
            gap = true;
        }
    }
    label.truncate(kMaxVolumeLabel);
    // The cut can fall just behind a "_": "Holiday Picture 2003" is cut to "HOLIDAY_PICTURE_" and
    // ends as "HOLIDAY_PICTURE".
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
