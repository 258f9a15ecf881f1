/*
 * Settles where a build reads from and writes to and which folder holds the menu, storing each
 * answer in the build state. place() must come first: it sets the canonical CD root and the image
 * path, which scan() uses to read the tree, find the program folder and look for left-over
 * temporary images. A step that cannot go on reports through the state and returns false, and the
 * steps after it are skipped, so later ones can rely on what earlier ones stored.
 */
#include "disc/FolderLocator.h"

#include "disc/ImageHandOver.h"

#include <QDir>
#include <QFileInfo>

namespace quillora::disc {

namespace {

// canonicalFilePath() resolves links but gives an empty text for a path that does not exist; the
// fallback then only makes the path absolute and removes its "." and ".." parts.
QString canonicalOrClean(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

// Compares text only, so both paths must already be in the form canonicalOrClean gives. The slash
// added to the folder keeps a sibling out: "/work/cd2/a.iso" starts with "/work/cd" but not with
// "/work/cd/".
bool isInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(bytes / 1e6, 0, 'f', 1);
}

} // namespace

bool FolderLocator::place(BuildState& state) const
{
    if (XorrisoRun::program().isEmpty())
        return state.usage(QStringLiteral("xorriso is not installed: install the Debian package xorriso "
                                          "(apt-get install xorriso)"));
    const QFileInfo cdInfo(options_.cdFolder);
    if (!cdInfo.isDir())
        return state.usage(QStringLiteral("%1 is not a folder").arg(options_.cdFolder));
    state.cdRoot = canonicalOrClean(options_.cdFolder);
    return placeImage(state);
}

bool FolderLocator::scan(BuildState& state) const
{
    QString scanError;
    state.cd = DiskTree::scan(state.cdRoot, &scanError);
    if (!scanError.isEmpty())
        return state.usage(scanError);
    if (!findProgramFolder(state))
        return false;
    noteLeftOverImages(state);

    // Only a checksum file at the root stands in the way; one in a subfolder has a slash in its
    // path and is let through.
    const DiskEntry* sums = state.cd.findIgnoringCase(kSumsName);
    if (options_.checksums && sums && !sums->path.contains(QLatin1Char('/')))
        return state.usage(
            QStringLiteral("%1 is already at the CD's root: remove it, or build without --checksums").arg(sums->path));
    return true;
}

// The image's name: a file, or nothing yet, in a folder that is there, outside the CD folder.
bool FolderLocator::placeImage(BuildState& state) const
{
    const QFileInfo imageInfo(QFileInfo(options_.image).absoluteFilePath());
    if (imageInfo.isDir())
        return state.usage(QStringLiteral("%1 is a folder: name the image file").arg(options_.image));
    if (const QString what = notARegularFile(imageInfo.absoluteFilePath()); !what.isEmpty())
        return state.usage(QStringLiteral("%1 is %2, not an image file: quildisc writes an image file and never "
                                          "replaces anything else (burn the image with xorriso or a burning program)")
                               .arg(options_.image, what));
    const QFileInfo imageFolder(imageInfo.absolutePath());
    if (!imageFolder.isDir())
        return state.usage(QStringLiteral("the folder of %1 does not exist").arg(options_.image));
    // The folder is resolved, not the image, which may not exist yet. With /tmp/out a link to
    // /work/cd, /tmp/out/a.iso becomes /work/cd/a.iso, so the test below sees that it lies inside
    // the CD folder.
    state.imagePath = canonicalOrClean(imageFolder.absoluteFilePath()) + QLatin1Char('/') + imageInfo.fileName();
    if (isInside(state.imagePath, state.cdRoot))
        return state.usage(QStringLiteral("the image %1 lies inside the CD folder: it would be written into itself")
                               .arg(options_.image));
    return true;
}

bool FolderLocator::findProgramFolder(BuildState& state) const
{
    QString& programFolder = state.programFolder;
    const DiskTree& cd = state.cd;
    const QString& cdRoot = state.cdRoot;
    if (!options_.menuFolder.isEmpty()) {
        // A relative name counts from the CD root, not from the working directory.
        const QString named = QDir::isAbsolutePath(options_.menuFolder)
                                  ? canonicalOrClean(options_.menuFolder)
                                  : canonicalOrClean(cdRoot + QLatin1Char('/') + options_.menuFolder);
        if (!isInside(named, cdRoot))
            return state.usage(QStringLiteral("--menu-folder %1 is not inside the CD folder").arg(options_.menuFolder));
        // The + 1 skips the slash after the root: "/work/cd/Menu" under "/work/cd" gives "Menu".
        // The root itself gives an empty text, so programFolder is not set.
        const QString relative = named == cdRoot ? QString() : named.mid(cdRoot.size() + 1);
        if (!relative.isEmpty()) {
            const DiskEntry* folder = cd.findIgnoringCase(relative);
            if (!folder || folder->kind != DiskEntry::Kind::Folder)
                return state.usage(QStringLiteral("--menu-folder %1 is not a folder").arg(options_.menuFolder));
            // The tree's spelling is taken, not the option's, since the look-up ignores case:
            // "menu" may find "Menu".
            programFolder = folder->path;
        }
        const QString menu = programFolder.isEmpty() ? QStringLiteral("Quillora.ini") : programFolder + "/Quillora.ini";
        if (!cd.findIgnoringCase(menu))
            return state.usage(QStringLiteral("--menu-folder %1 holds no Quillora.ini").arg(options_.menuFolder));
    } else {
        QStringList holders = cd.foldersHolding(QStringLiteral("Quillora.ini"));
        // The empty name stands for the root. It is taken out so that a menu in a single subfolder
        // wins over one in the root, while a root menu alone leaves programFolder unset.
        const bool inRoot = holders.removeAll(QString()) > 0;
        if (holders.size() > 1)
            return state.usage(QStringLiteral("several folders hold a Quillora.ini (%1): name the program folder "
                                              "with --menu-folder")
                                   .arg(holders.join(QStringLiteral(", "))));
        if (holders.isEmpty() && !inRoot)
            return state.usage(QStringLiteral("no Quillora.ini in %1 or its subfolders").arg(options_.cdFolder));
        if (!holders.isEmpty())
            programFolder = holders.first();
    }
    state.report.programFolder = programFolder;
    if (!programFolder.isEmpty())
        return true;
    // An empty folder here means that the root holds the menu, whichever branch found it.
    const DiskEntry* menu = cd.findIgnoringCase(QStringLiteral("Quillora.ini"));
    state.report.findings.push_back(
        errorFinding(menu ? menu->path : QStringLiteral("Quillora.ini"), 0, QStringLiteral("program-folder-in-root"),
                     QStringLiteral("the CD folder is itself the program folder: the menu program must sit in a "
                                    "subfolder and Autorun.inf must be at the root (move the menu into a folder such "
                                    "as %1/Quillora and build %1)")
                         .arg(options_.cdFolder)));
    return state.failed();
}

// A temporary image left by a build that was killed (and so could not remove it) is said, not removed: it may be
// another build's, still running.
void FolderLocator::noteLeftOverImages(BuildState& state) const
{
    const QFileInfo image(state.imagePath);
    const QString partPrefix = QStringLiteral(".") + image.fileName() + QLatin1Char('.');
    // Hidden is needed because the names sought begin with a dot.
    for (const QFileInfo& left :
         QDir(image.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString name = left.fileName();      // .NAME.XXXXXX.part
        if (left.absoluteFilePath() == state.temp) // this build's own
            continue;
        // Six characters and the five of ".part" follow the prefix. For disc.iso the prefix
        // ".disc.iso." has 10, so only names of 21 characters can match, such as
        // ".disc.iso.Ab12Cd.part".
        if (name.size() != partPrefix.size() + 6 + 5 || !name.startsWith(partPrefix) ||
            !name.endsWith(QStringLiteral(".part")))
            continue;
        state.report.findings.push_back(
            finding(left.absoluteFilePath(), Severity::Warning, QStringLiteral("left-over"),
                    QStringLiteral("a temporary image left by an earlier build that was stopped "
                                   "(%1): remove it when no other build is running")
                        .arg(megabytes(left.size()))));
    }
}

} // namespace quillora::disc
