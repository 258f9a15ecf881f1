#pragma once
// The narrow pre-check: files and folders the menus name that are not in the CD folder (CD-form
// commands, sub-menus, title bitmaps), and an Autorun.inf that starts nothing.

#include "disc/MenuCheck.h"

namespace quillora::disc {

class MissingTargetCheck : public MenuCheck {
public:
    MenuCheckResult checkMenus(const DiskTree& cd, const QString& programFolder) override;
    std::vector<Finding> checkAutorun(const DiskTree& cd, const QString& autorunPath,
                                      const QString& programFolder) override;
    QByteArray autorunText(const QString& programFolder) override;
};

} // namespace quillora::disc
