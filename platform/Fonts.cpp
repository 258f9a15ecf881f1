#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QWidget>

namespace quillora::platform {

namespace {

QFont withFamilies(const QFont& base, const QStringList& families)
{
    QFont font = base;
    font.setFamilies(families);
    font.setPointSize(8);
    return font;
}

// The face Qt matches for the design's list of faces. Qt tries the listed faces in turn, but it first works out the
// desktop's fallbacks for the first one it lacks, which costs more than the match itself. The first listed face the
// font database holds is therefore matched alone; only when Qt would not match it as itself does the whole list
// decide, as before.
QString matchFace(const QFont& base)
{
    const QStringList wanted{QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                             QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), base.family()};
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (!installed.contains(family, Qt::CaseInsensitive))
            continue;
        QString matched = QFontInfo(withFamilies(base, {family})).family();
        if (matched.compare(family, Qt::CaseInsensitive) == 0)
            return matched;
        break;
    }
    return QFontInfo(withFamilies(base, wanted)).family();
}

} // namespace

QFont designFont(const QFont& base)
{
    // The face is matched once per program and base face; every window after that names it directly, so the
    // font database is not searched family by family at each use.
    static QHash<QString, QString> matched;
    auto found = matched.find(base.family());
    if (found == matched.end())
        found = matched.insert(base.family(), matchFace(base));
    return withFamilies(base, {*found});
}

void setUnderline(QWidget* control, bool on)
{
    QFont font = control->font();
    font.setUnderline(on);
    control->setFont(font);
}

} // namespace quillora::platform
