/*
 * Turns a drive table text into drives, each a letter with its root folder, starting from C at "/"
 * so that the list is not empty even without a table.
 */
#include "platform/DriveTable.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace quillora::platform::detail {

std::vector<Drive> systemDrives(const QString& driveTable)
{
    std::map<QChar, QString> table{{QLatin1Char('C'), QStringLiteral("/")}};
    // "D=/srv/cd-image;E=/media/usb": malformed entries are skipped rather than guessed at.
    for (const QString& entry : driveTable.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        // The letter must be exactly one character: "=/x" gives 0, "CD=/x" gives 2 and a missing
        // '=' gives -1.
        if (eq != 1)
            continue;
        const QChar letter = entry.at(0).toUpper();
        if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
            continue;
        const QString folder = entry.mid(2).trimmed();
        if (folder.isEmpty())
            continue;
        QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        // A repeated letter overwrites the earlier folder, C's default included.
        table[letter] = root;
    }
    std::vector<Drive> drives;
    drives.reserve(table.size());
    for (const auto& [letter, root] : table)
        drives.push_back({letter, root});
    return drives;
}

bool hostPathsIgnoreCase()
{
    return false;
}

} // namespace quillora::platform::detail
