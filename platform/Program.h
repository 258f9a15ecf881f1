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

// The command line after the program's name, as one text ("" when there is none).
QString commandLine();

// Lets pending window events run once.
void doEvents();

// One running copy: held while the object lives. The lock sits in the per-user runtime folder,
// named after the key (by default the program's path); a stale lock after a crash is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& key = {});
    ~SingleInstance();
    // True when no other copy holds the lock (this one holds it from now on).
    bool acquire();

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace quillora::platform
