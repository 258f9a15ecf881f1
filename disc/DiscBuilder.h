#pragma once
// From the CD folder to a checked, verified ISO image, in phases: the folder located and checked
// (FolderLocator, FolderCheck), the image written by xorriso to a temporary file beside the target (ImageWriter),
// read back and compared with the folder (ImageVerifier), then given its name (ImageHandOver).

#include "disc/DiskTree.h"
#include "disc/Finding.h"
#include "disc/MenuCheck.h"
#include "menudef/CodePage.h"
#include "menudef/CodePageFindings.h"

#include "disc/StopFlag.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quillora::disc {

struct DiscOptions {
    QString cdFolder;     // becomes the disc's root
    QString image;        // the ISO image to write
    QString menuFolder;   // the program folder, from the CD's root or absolute; empty: the folder holding Quillora.ini
    QString label;        // empty: from the main menu's window caption
    bool autorun = false; // write an Autorun.inf into the image when the folder has none
    bool checksums = false; // add SHA256SUMS at the disc's root
    bool force = false;     // build despite errors found by the checks
    // The menu program put into the image when the program folder has no Quillora.exe, under its own name;
    // empty: the kit's own Quillora.exe.
    QString menuProgram;
    QString kitMenuProgram; // where the kit's own is; empty: share/quillora beside the running program
    QStringList keep;       // names of files left off the image by default (the editor's INIProg.ini) to keep
    // Wildcard patterns of files and folders left off the image: a name, or with "/" a path from the CD's root.
    QStringList exclude;
    // The menus' code page when the program folder has no record of its own; null: Windows-1252.
    const menudef::CodePage* codePage = nullptr;
    menudef::CodePageSource codePageSource = menudef::CodePageSource::System; // what chose it
};

// The sizes of the discs an image is held to: a 700 MB CD (80 minutes) and a single-layer 4.7 GB DVD.
inline constexpr qint64 kCdBytes = 360000LL * 2048;
inline constexpr qint64 kDvdBytes = 2295104LL * 2048;

// What an image of that size will not fit, for the author; empty when it fits a CD.
QString capacityNote(qint64 imageBytes);

struct Verification {
    bool done = false;
    bool ok = false;
    int files = 0;   // files compared
    int folders = 0; // folders found
    int targets = 0; // menu targets found
};

struct DiscReport {
    enum class Status { Done = 0, Failed = 1, Usage = 2 };
    Status status = Status::Failed;
    QString usageError; // for Status::Usage: what is wrong with the command or the tools
    std::vector<Finding> findings;
    QString programFolder; // from the CD's root
    QString label;
    // The code page the menus were read in, and what chose it (menudef::codePageSourceName).
    const menudef::CodePage* codePage = &menudef::CodePage::windows1252();
    menudef::CodePageSource codePageSource = menudef::CodePageSource::System;
    int menus = 0;
    bool forced = false;  // built despite errors
    bool written = false; // the image lies under its name
    qint64 imageSize = 0;
    Verification verification;
    int count(Severity severity) const;
};

// What a long step has done so far: "writing" or "verifying", percent (-1 when unknown), bytes per second.
using ProgressHandler = std::function<void(const QString& step, double percent, double bytesPerSecond)>;

// One line of SHA256SUMS as sha256sum writes it: a name holding a backslash or a line feed is escaped and
// the line starts with "\", so that sha256sum -c reads it back.
QByteArray sha256sumsLine(const QByteArray& sha256, const QString& path);

class DiscBuilder {
public:
    explicit DiscBuilder(DiscOptions options, std::unique_ptr<MenuCheck> check = {});
    ~DiscBuilder();
    void onProgress(ProgressHandler handler) { progress_ = std::move(handler); }
    // Raised from outside (a signal): the build stops, xorriso is ended and nothing is left behind.
    void setStopFlag(const StopFlag* stop) { stop_ = stop; }

    DiscReport run();

private:
    DiscOptions options_;
    std::unique_ptr<MenuCheck> check_;
    ProgressHandler progress_;
    const StopFlag* stop_ = nullptr;
};

} // namespace quillora::disc
