/*
 * Checks the temporary image against the CD folder and decides whether the build may go on.
 * ImageVerifier::run starts a rescan of the folder on its own thread, reads the image back
 * meanwhile, joins the two and hands both results to a Comparison. Its steps each append findings
 * to one shared list, and the image passes only if that list stays empty. Their order matters:
 * noteChanges fills the set of changed files that compareEntries consults, and compareEntries
 * builds the two trees that the later steps search.
 */
#include "disc/ImageVerifier.h"

#include "disc/FolderRescan.h"
#include "disc/ImageListing.h"
#include "disc/ImageReadBack.h"

#include <QSet>
#include <vector>

namespace quillora::disc {

namespace {

// Begins with a colon because it is appended to a finished message.
const QString kChangedNote = QStringLiteral(": it changed while the image was being built; build again once the CD "
                                            "folder stays as it is");

// One comparison of the image read back with the folder as it is now; what differs is collected in problems.
class Comparison {
public:
    // Keeps references to the state, the rescan's tree and the read-back, so all three must
    // outlive it. It is built after finish(), when the rescan's thread no longer writes that tree.
    Comparison(BuildState& state, const FolderRescan& rescan, const ImageReadBack& image)
        : state_(state), now_(rescan.now()), image_(image)
    {
    }

    void noteChanges(const QStringList& unreadableNow);
    void compareLabel();
    void compareEntries();
    void noteExtra();
    void checkAutorun();
    void checkTargets();
    std::vector<Finding>& problems() { return problems_; }

private:
    void mismatch(const QString& file, const QString& code, const QString& message)
    {
        problems_.push_back(errorFinding(file, 0, code, message));
    }
    void compareFile(const DiskEntry& entry, const ImageEntry& inRock, const ImageEntry* inJoliet);
    const ImageEntry* differing(const DiskEntry& entry, const ImageEntry& inRock, const ImageEntry* inJoliet) const;

    BuildState& state_;
    const DiskTree& now_;
    const ImageReadBack& image_;
    ImageListing rockTree_;
    ImageListing jolietTree_;
    // Filled by noteChanges and read by compareFile, which turns a size or checksum finding into
    // "verify-changed" for these paths.
    QSet<QString> changed_; // files whose bytes changed since quildisc first read them
    std::vector<Finding> problems_;
};

// Changed since quildisc first read it (the menus and Autorun.inf: since they were checked): the image may hold
// either, SHA256SUMS the old. Either way the image is not what was checked.
void Comparison::noteChanges(const QStringList& unreadableNow)
{
    // Each string is "path: reason", split at the first ": ". So "a.txt: Permission denied" gives
    // the file a.txt and the reason "Permission denied".
    for (const QString& what : unreadableNow)
        mismatch(what.section(QStringLiteral(": "), 0, 0), QStringLiteral("unreadable"),
                 QStringLiteral("cannot be read: %1").arg(what.section(QStringLiteral(": "), 1)));
    // Changed files are only remembered here, so that compareFile can report each with one
    // finding. An entry without a checksum is not taken as changed.
    for (const DiskEntry& entry : now_.entries()) {
        const DiskEntry* before = state_.cd.find(entry.path);
        if (entry.kind == DiskEntry::Kind::File && before && before->kind == DiskEntry::Kind::File &&
            !entry.sha256.isEmpty() && entry.sha256 != before->sha256)
            changed_.insert(entry.path);
    }
    // Walks the earlier listing, since a file that has vanished has no entry in now_ for
    // compareEntries to meet.
    for (const DiskEntry& entry : state_.cd.entries()) {
        const DiskEntry* after = now_.find(entry.path);
        if (entry.kind == DiskEntry::Kind::File && (!after || after->kind != DiskEntry::Kind::File))
            mismatch(entry.path, QStringLiteral("verify-changed"),
                     QStringLiteral("is no longer a file in the CD folder") + kChangedNote);
    }
}

// Linux shows the primary volume's label, Windows the Joliet volume's.
void Comparison::compareLabel()
{
    const IsoImage& image = image_.image();
    const QString& label = state_.report.label;
    // Picks the label to complain about: the primary one if it is wrong or there is no Joliet
    // volume, otherwise the Joliet one. One test then covers both, with at most one finding.
    const QString foundLabel =
        image.volumeId() != label || !image.hasJoliet() ? image.volumeId() : image.jolietVolumeId();
    if (foundLabel != label)
        mismatch(QString(), QStringLiteral("verify-label"),
                 QStringLiteral("the image's volume label is \"%1\", not %2").arg(foundLabel, label));
}

// Every file and folder of the CD folder in both trees, of its kind; every file's size and bytes.
void Comparison::compareEntries()
{
    rockTree_ = ImageListing::fromEntries(image_.image().rockEntries());
    jolietTree_ = ImageListing::fromEntries(image_.image().jolietEntries());
    for (const DiskEntry& entry : now_.entries()) {
        if (entry.kind != DiskEntry::Kind::File && entry.kind != DiskEntry::Kind::Folder)
            continue;
        const bool file = entry.kind == DiskEntry::Kind::File;
        const char kind = file ? '-' : 'd';
        const ImageEntry* inRock = rockTree_.find(entry.path);
        const ImageEntry* inJoliet = jolietTree_.find(entry.path);
        // Without a Rock Ridge record of the right kind there is nothing to compare, so the entry
        // ends here. A missing Joliet record is noted below, but the comparison goes on with the
        // Rock Ridge one.
        if (!inRock || inRock->kind != kind) {
            mismatch(entry.path, QStringLiteral("verify-missing"), QStringLiteral("is not in the image"));
            continue;
        }
        if (!inJoliet || inJoliet->kind != kind)
            mismatch(entry.path, QStringLiteral("verify-name"),
                     QStringLiteral("is not in the image's Joliet tree under this name: Windows would not find it"));
        if (file)
            compareFile(entry, *inRock, inJoliet);
        else
            ++state_.report.verification.folders;
    }
}

// Gives at most one finding, the first that applies: size, then bytes, then a change since the
// first reading. Only a file that passes all three is counted as verified. The MD5s in the
// checksum message are worked out only when the bytes differ; the decision itself rests on
// SHA-256.
void Comparison::compareFile(const DiskEntry& entry, const ImageEntry& inRock, const ImageEntry* inJoliet)
{
    const QString note = changed_.contains(entry.path) ? kChangedNote : QString();
    // A file changed meanwhile is a changed file, whichever bytes the image holds.
    const auto code = [&](const char* unchanged) {
        return note.isEmpty() ? QString::fromLatin1(unchanged) : QStringLiteral("verify-changed");
    };
    if (inRock.size != entry.size || (inJoliet && inJoliet->size != entry.size))
        mismatch(entry.path, code("verify-size"),
                 QStringLiteral("holds %1 bytes in the image, %2 in the CD folder").arg(inRock.size).arg(entry.size) +
                     note);
    else if (const ImageEntry* other = differing(entry, inRock, inJoliet))
        mismatch(entry.path, code("verify-checksum"),
                 QStringLiteral("the image holds other bytes than the CD folder (MD5 %1, not %2)")
                         .arg(QString::fromLatin1(image_.md5Of(*other)),
                              QString::fromLatin1(DiskTree::md5Of(entry.hostPath))) +
                     note);
    else if (!note.isEmpty())
        mismatch(entry.path, QStringLiteral("verify-changed"),
                 QStringLiteral("the image holds what the CD folder holds now, but not what quildisc read first") +
                     note);
    else
        ++state_.report.verification.files;
}

// The record, of either tree, whose bytes are not the folder's file's; nullptr when both hold them.
const ImageEntry* Comparison::differing(const DiskEntry& entry, const ImageEntry& inRock,
                                        const ImageEntry* inJoliet) const
{
    // value() gives an empty array for a path that was never hashed, which does not match a real
    // checksum, so such a file counts as differing.
    if (image_.rockSums().value(entry.path) != entry.sha256)
        return &inRock;
    const QHash<QString, QByteArray>& joliet = image_.jolietSums();
    // jolietSums() has a path only where the Joliet record names other extents or has no Rock
    // Ridge file beside it. No entry here means both records point at the same bytes, which the
    // test above has covered.
    if (inJoliet && joliet.contains(entry.path) && joliet.value(entry.path) != entry.sha256)
        return inJoliet;
    return nullptr;
}

void Comparison::noteExtra()
{
    QSet<QString> expected;
    for (const DiskEntry& entry : now_.entries())
        if (entry.kind == DiskEntry::Kind::File || entry.kind == DiskEntry::Kind::Folder)
            expected.insert(entry.path);
    // The root has an empty path and is skipped. An entry that now_ knows as some other kind than
    // file or folder is not extra either. This needs rockTree_, so compareEntries must have run.
    for (const ImageEntry& entry : rockTree_.entries())
        if (!entry.path.isEmpty() && !expected.contains(entry.path) && !now_.find(entry.path))
            mismatch(entry.path, QStringLiteral("verify-extra"),
                     QStringLiteral("is in the image but not in the CD folder"));
}

void Comparison::checkAutorun()
{
    // Looked up without regard to case, and only demanded when the folder had the file or the
    // build wrote one.
    const ImageEntry* autorunInImage = jolietTree_.findIgnoringCase(kAutorunName);
    if ((state_.autorunOnDisk || state_.autorunWritten) && (!autorunInImage || autorunInImage->kind != '-'))
        mismatch(kAutorunName, QStringLiteral("verify-autorun"), QStringLiteral("is not at the root of the image"));
}

// Every file and folder the menus name, where Windows looks for it.
void Comparison::checkTargets()
{
    // A target must also be of the kind the menu expects: a folder where a file is named does not
    // count. The finding carries the menu's file and line, and shows the path the Windows way:
    // "docs/a.pdf" becomes "\docs\a.pdf".
    for (const MenuTarget& target : state_.menus.targets) {
        const ImageEntry* found = jolietTree_.findIgnoringCase(target.discPath);
        const bool there = found && (target.folder ? found->kind == 'd' : found->kind == '-');
        if (there) {
            ++state_.report.verification.targets;
            continue;
        }
        problems_.push_back(errorFinding(
            target.file, target.line, QStringLiteral("verify-target"),
            QStringLiteral("%1: %2 is not in the image")
                .arg(target.what,
                     QLatin1Char('\\') + QString(target.discPath).replace(QLatin1Char('/'), QLatin1Char('\\')))));
    }
}

} // namespace

bool ImageVerifier::run(BuildState& state) const
{
    DiscReport& report = state.report;
    // Sent before anything is measured, hence -1 for the percent and 0 for the speed;
    // ImageReadBack sends real figures once hashing starts.
    if (progress_)
        progress_(QStringLiteral("verifying"), -1, 0);
    // The folder is looked at while the image is read, which stays as xorriso left it.
    FolderRescan rescan(state);
    ImageReadBack image(progress_, stop_);
    const bool readable = image.read(state.temp);
    // Asked before readable is looked at, because read() also returns false when the stop flag
    // ends it early. On this return the rescan's destructor waits for its thread.
    if (isRaised(stop_))
        return state.interrupted();
    // Joins the thread, after which error(), now() and unreadable() may be read and the state may
    // be changed.
    rescan.finish();
    if (!rescan.error().isEmpty())
        return state.fail(QString(), QStringLiteral("verify-failed"), rescan.error());

    Comparison comparison(state, rescan, image);
    comparison.noteChanges(rescan.unreadable());
    std::vector<Finding>& problems = comparison.problems();
    // With an unreadable image only the changes in the folder and the reason are reported. The
    // other steps are left out, as they would compare against trees and checksums that may be
    // incomplete.
    if (!readable) {
        problems.push_back(errorFinding(QString(), 0, QStringLiteral("verify-failed"),
                                        QStringLiteral("reading the image back: %1").arg(image.error())));
        report.verification.done = true;
        report.findings.insert(report.findings.end(), problems.begin(), problems.end());
        return state.failed();
    }
    comparison.compareLabel();
    comparison.compareEntries();
    comparison.noteExtra();
    comparison.checkAutorun();
    comparison.checkTargets();
    report.verification.done = true;
    // Label, missing, extra, changed and target findings all weigh the same: a single one makes
    // the verification fail.
    report.verification.ok = problems.empty();
    report.findings.insert(report.findings.end(), problems.begin(), problems.end());
    return report.verification.ok || state.failed();
}

} // namespace quillora::disc
