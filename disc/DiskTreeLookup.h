#pragma once
// The checker's file look-up over the CD folder as it will lie on the disc: one drive letter is the
// disc (its files as scanned, plus those that go into the image only); every other drive is the
// platform's drive table. A file of the disc is read once: the checks see the bytes the image is held to.

#include "disc/DiskTree.h"
#include "menudef/FileLookup.h"

namespace quillora::disc {

class DiskTreeLookup : public menudef::FileLookup {
public:
    DiskTreeLookup(DiskTree& cd, char cdDrive) : cd_(cd), drive_(cdDrive) {}

    // The letter the disc is given: the drive table's letter for the CD folder when it has one, else the
    // first letter from D: that the table does not use.
    static char driveFor(const QString& cdRoot);

    std::optional<Entry> find(std::string_view windowsPath) const override;
    std::optional<std::string> read(std::string_view windowsPath) const override;
    std::optional<std::uint64_t> fileSize(std::string_view windowsPath) const override;
    std::vector<std::string> fileNames(std::string_view windowsFolder) const override;
    std::string hostPath(std::string_view windowsPath) const override;
    std::string composed(std::string_view name) const override;

    // "D:\docs\guide.txt" -> "docs/guide.txt"; nothing for a path on another drive.
    std::optional<QString> discPath(std::string_view windowsPath) const;

private:
    const DiskEntry* entry(const QString& discPath) const;
    DiskTree& cd_;
    char drive_;
};

} // namespace quillora::disc
