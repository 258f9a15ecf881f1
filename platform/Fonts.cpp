#include "platform/Fonts.h"

#include <QFontInfo>
#include <QHash>
#include <QWidget>

namespace quillora::platform {

QFont designFont(const QFont& base)
{
    // The face is matched once per program and base face; every window after that names it directly, so the
    // font database is not searched family by family at each use.
    static QHash<QString, QString> matched;
    auto found = matched.find(base.family());
    if (found == matched.end()) {
        QFont wanted = base;
        wanted.setFamilies(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                       QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                       base.family()});
        wanted.setPointSize(8);
        found = matched.insert(base.family(), QFontInfo(wanted).family());
    }
    QFont face = base;
    face.setFamilies(QStringList{*found});
    face.setPointSize(8);
    return face;
}

void setUnderline(QWidget* control, bool on)
{
    QFont font = control->font();
    font.setUnderline(on);
    control->setFont(font);
}

} // namespace quillora::platform
