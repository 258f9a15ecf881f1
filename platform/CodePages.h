#pragma once
// Which code page a folder's menus are in: the folder's record (Quillora.cpg) when it has one, else the
// platform's, which is the system's (GetACP() on Windows, the locale as Wine maps it elsewhere) unless
// QUILLORA_CODEPAGE names another. QtCore only.

#include "menudef/CodePage.h"
#include "menudef/CodePageFindings.h"
#include "platform/Result.h"

#include <QString>
#include <optional>

namespace quillora::platform {

// The code page a text such as "1251" names (never null), or why it names none.
Result<const menudef::CodePage*> codePageNamed(const QString& text);

// Whether QUILLORA_CODEPAGE can be used: unset, empty or naming a code page the kit knows; else why not
// ("QUILLORA_CODEPAGE=1200: ..."). Every program refuses to start on a bad value, as on a bad option.
Result<void> checkCodePageSetting();

// The system's own ANSI code page (platform/unix, platform/win); a number the kit does not know becomes 1252.
const menudef::CodePage& systemCodePage();

// QUILLORA_CODEPAGE's code page, else the system's.
const menudef::CodePage& platformCodePage();

// The code page a tool reads a folder without a record in, and what chose it: the --code-page value when one
// is given, else QUILLORA_CODEPAGE, else the system's; a value the kit does not know fails with the reason.
struct ChosenCodePage {
    const menudef::CodePage* page = nullptr; // never null
    menudef::CodePageSource source = menudef::CodePageSource::System;
};
Result<ChosenCodePage> toolCodePage(const std::optional<QString>& option);

struct FolderCodePage {
    const menudef::CodePage* page = nullptr; // never null
    bool recorded = false;                   // the folder's record says so
    QString recordName;                      // the record's own spelling when there is a file of its name
    QString problem;                         // why a file of the record's name is no record ("" when it is one)
};

// The code page of the menus in a folder (a Windows path): its record's, else fallback (a file of the
// record's name that is no record counts as none, with problem said).
FolderCodePage folderCodePage(const QString& windowsFolder, const menudef::CodePage& fallback);
FolderCodePage folderCodePage(const QString& windowsFolder);

// Whether saving a menu in page must write the folder's record: a code page other than Windows-1252, or a
// record there already (which then must say page). A Windows-1252 folder without one stays as it is.
bool needsCodePageRecord(const FolderCodePage& folder, const menudef::CodePage& page);

// Writes (or replaces) the folder's record, as atomically as a menu; nothing is written when it says page
// already.
Result<void> writeCodePageRecord(const QString& windowsFolder, const menudef::CodePage& page);

} // namespace quillora::platform
