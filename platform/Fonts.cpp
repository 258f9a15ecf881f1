#include "platform/Fonts.h"

namespace quillora::platform {

QFont designFont(const QFont& base)
{
    QFont face = base;
    face.setFamilies(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                 QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), base.family()});
    face.setPointSize(8);
    return face;
}

} // namespace quillora::platform
