// The design's face: the same face Qt matches for the design's whole list of faces, whatever the base face.
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace quillora::platform {
namespace {

QString matchedForWholeList(const QFont& base)
{
    QFont wanted = base;
    wanted.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Nimbus Sans"), base.family()});
    wanted.setPointSize(8);
    return QFontInfo(wanted).family();
}

TEST(DesignFont, IsTheFaceQtMatchesForTheWholeList)
{
    QStringList bases{QFont().family(), QStringLiteral("No Such Face Anywhere")};
    // Some installed faces too, bold and not, so the base face is the one that counts where the list's are missing.
    for (const QString& family : QFontDatabase::families().mid(0, 6))
        bases << family;
    for (const QString& family : bases) {
        for (const bool bold : {false, true}) {
            QFont base(family);
            base.setBold(bold);
            const QFont face = designFont(base);
            EXPECT_EQ(face.families(), QStringList{matchedForWholeList(base)}) << family.toStdString();
            EXPECT_EQ(QFontInfo(face).family(), matchedForWholeList(base)) << family.toStdString();
            EXPECT_EQ(face.pointSize(), 8);
            EXPECT_EQ(face.bold(), bold);
        }
    }
}

} // namespace
} // namespace quillora::platform
