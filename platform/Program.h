#pragma once
// The running program's own facts.

#include "menudef/MenuFile.h"

#include <QString>
#include <memory>

class QLockFile;

namespace quillora::platform {

// The program title is set once by main (and by tests): "Quillora Setup Wizard" or "Quillora Menu Editor".
void setProgramTitle(const QString& title);
QString programTitle();
menudef::Version programVersion();
// The version as the command lines answer --version with it ("2.0.0").
QString programVersionText();

// The command line after the program's name, as one text ("" when there is none).
QString commandLine();

// Keeps the offscreen platform's notes that it cannot raise windows or pass on size hints out of the output
// (headless runs: the tests, the screenshot tool); every other message goes on as before.
void quietOffscreenNotes();

// Called first by every program: a write past a file size limit fails as a write, and is reported.
void keepFileSizeLimitsAsErrors();
// A write to a pipe whose reader has gone fails (EPIPE) and is reported, instead of SIGPIPE ending the program.
void keepClosedPipesAsErrors();

// Lets pending window events run once.
void doEvents();

// One running copy: held while the object lives. The lock sits in the per-user runtime folder,
// named after the key (by default the program's path); a stale lock after a crash is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& key = {});
    ~SingleInstance();
    // True when no other copy holds the lock (this one holds it from now on). Also true when no lock can be
    // made at all (no writable runtime folder): then nothing guards against a second copy, but this one runs.
    bool acquire();

private:
    std::unique_ptr<QLockFile> lock_;
    int freshLock_ = -1; // the lock's handle when this copy made it itself, not through lock_
};

// The author's manual of this copy (share/doc/quillora/manual.html beside its bin/ folder) as a Windows
// path; empty when it is not installed.
QString installedManual();

namespace testing {
// Looks for the manual in this host folder instead (empty: beside the program again).
void setManualFolder(const QString& hostFolder);
} // namespace testing

} // namespace quillora::platform
