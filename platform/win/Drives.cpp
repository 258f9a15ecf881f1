/*
 * Lists the drives Qt reports as letter and root pairs, and declares host paths case-insensitive.
 */
#include "platform/DriveTable.h"

#include <QDir>
#include <QFileInfo>

namespace quillora::platform::detail {

std::vector<Drive> systemDrives(const QString& /*table*/) // Windows has drives of its own
{
    std::vector<Drive> drives;
    for (const QFileInfo& info : QDir::drives()) {
        const QString root = QDir::fromNativeSeparators(info.absoluteFilePath()); // "C:/"
        if (root.size() < 2 || root.at(1) != QLatin1Char(':'))
            continue;
        // Only the letter is raised: "c:/" gives 'C' with root "c:/", and a bare "c:" gains its
        // slash.
        drives.push_back({root.at(0).toUpper(), root.left(2) + QLatin1Char('/')});
    }
    return drives;
}

bool hostPathsIgnoreCase()
{
    return true;
}

} // namespace quillora::platform::detail
