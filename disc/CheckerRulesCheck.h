#pragma once
// The pre-check by the menu checker's rules (the rules quilcheck applies), with the CD folder as the
// CD's drive; the files the menus and Autorun.inf name become the targets the image must hold.

#include "disc/MenuCheck.h"

namespace quillora::disc {

class CheckerRulesCheck : public MenuCheck {
public:
    MenuCheckResult check(DiskTree& cd, const QString& programFolder, const menudef::CodePage& page) override;
    QByteArray autorunText(const QString& programFolder, const QString& label, const QString& menuProgram,
                           const QString& icon, const menudef::CodePage& page) override;
};

} // namespace quillora::disc
