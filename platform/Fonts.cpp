#include "platform/Fonts.h"

#include <QWidget>

namespace quillora::platform {

QFont designFont(const QFont& base)
{
    QFont face = base;
    face.setFamilies(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                 QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), base.family()});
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
