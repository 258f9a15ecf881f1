#pragma once
// The checks run on the CD folder before an image is written, and the names the menus lean on, so the
// image can be shown to hold them afterwards. The rules themselves sit behind this interface.

#include "disc/DiskTree.h"
#include "disc/Finding.h"
#include "menudef/CodePage.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace quillora::disc {

// A file or folder a menu (or Autorun.inf) names that must be on the disc.
struct MenuTarget {
    QString file; // the naming file, from the CD's root ("Quillora/Quillora.ini")
    int line = 0;
    QString what;     // for messages: "button 1 \"&Read the guide\"", "the title bitmap"
    QString discPath; // from the CD's root, "/" between names, spelled as the menu spells it; "" is the root
    bool folder = false;
};

struct MenuCheckResult {
    std::vector<Finding> findings;
    std::vector<MenuTarget> targets;
    int menus = 0;       // menu files read
    QString mainCaption; // the main menu's window caption
};

class MenuCheck {
public:
    virtual ~MenuCheck() = default;
    // Every menu reachable from the main menu of programFolder (a folder below the CD's root), the folder,
    // and the Autorun.inf at the CD's root, all as they will lie on the disc. Files are read through
    // DiskTree::checkedBytes, so that the image can be held to the bytes that were checked.
    // The menus are read in page.
    virtual MenuCheckResult check(DiskTree& cd, const QString& programFolder, const menudef::CodePage& page) = 0;
    // The bytes of the Autorun.inf that starts the menu program (a file name) in programFolder; label (the main
    // menu's caption) is the name Explorer shows for the disc; icon (a file name in programFolder, or empty for none)
    // is the drive's icon; page is the menus' code page.
    virtual QByteArray autorunText(const QString& programFolder, const QString& label, const QString& menuProgram,
                                   const QString& icon, const menudef::CodePage& page) = 0;
};

} // namespace quillora::disc
