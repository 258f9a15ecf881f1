#include "disc/DiscBuilder.h"

#include "disc/CheckerRulesCheck.h"
#include "disc/DiskTree.h"
#include "disc/ImageListing.h"
#include "disc/IsoImage.h"
#include "disc/MenuProgram.h"
#include "disc/VolumeLabel.h"
#include "disc/XorrisoRun.h"
#include "menudef/Autorun.h"
#include "menudef/CodePageRecord.h"
#include "menudef/CodePageText.h"
#include "menudef/DiscName.h"
#include "menudef/KitMenuProgram.h"
#include "menudef/MenuFile.h"
#include "platform/Files.h"
#include "platform/SaveTemporaries.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace quillora::disc {

namespace {

const QString kAutorun = QStringLiteral("Autorun.inf");
const QString kSums = QStringLiteral("SHA256SUMS");

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// True when path lies below one of the folders (from the CD's root).
bool isBelowAny(const QString& path, const QSet<QString>& folders)
{
    for (qsizetype slash = path.lastIndexOf(QLatin1Char('/')); slash > 0;
         slash = path.lastIndexOf(QLatin1Char('/'), slash - 1))
        if (folders.contains(path.left(slash)))
            return true;
    return false;
}

// What is said of a file or folder that other machines leave in folders and that is of no use on the disc;
// empty for anything else.
QString litterNote(const DiskEntry& entry)
{
    const QString name = nameOf(entry.path);
    const auto is = [&](const char* other) { return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0; };
    QString what;
    QString pattern = name;
    if (entry.kind == DiskEntry::Kind::Folder) {
        if (is(".git"))
            what = QStringLiteral("a Git repository's folder");
        else if (is(".svn"))
            what = QStringLiteral("a Subversion working copy's folder");
    } else if (entry.kind == DiskEntry::Kind::File) {
        if (is("Thumbs.db")) {
            what = QStringLiteral("Windows' cache of picture thumbnails");
        } else if (is("desktop.ini") && entry.path.contains(QLatin1Char('/'))) {
            what = QStringLiteral("Windows' settings of a folder on the machine it came from");
            pattern = entry.path; // the root's own shows the disc's icon and name in Explorer
        } else if (name == QStringLiteral(".DS_Store")) {
            what = QStringLiteral("macOS's settings of a folder");
        } else if (name.startsWith(QStringLiteral("._"))) {
            what = QStringLiteral("macOS's extra data of a file (its resource fork)");
            pattern = QStringLiteral("'._*'");
        }
    }
    if (what.isEmpty())
        return {};
    return QStringLiteral("%1, of no use on the disc (--exclude %2 leaves it off)").arg(what, pattern);
}

bool isInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// What an existing name is when it is not a regular file ("a device", "a pipe"), following links; empty for a
// regular file or nothing at all.
QString notARegularFile(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? QString()
                               : QStringLiteral("something that cannot be looked at (%1)")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("a device");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder");
    return QStringLiteral("not a regular file");
}

QString canonicalOrClean(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

// The main menu's window caption, read as the menu program reads it, from the bytes the checks read; empty when
// it cannot be read.
QString mainCaptionOf(DiskTree& cd, const QString& programFolder, const menudef::CodePage& page)
{
    const DiskEntry* menu = cd.findIgnoringCase(programFolder + QStringLiteral("/Quillora.ini"));
    if (!menu || menu->kind != DiskEntry::Kind::File)
        return {};
    const auto bytes = cd.checkedBytes(menu->path, static_cast<qint64>(menudef::kMenuFileLimit));
    if (!bytes)
        return {};
    return QString::fromStdString(
        menudef::readMenu(std::string_view(bytes->constData(), bytes->size()), 0, page).menu.caption);
}

QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(bytes / 1e6, 0, 'f', 1);
}

Finding error(const QString& file, int line, const QString& code, const QString& message)
{
    return finding(file, Severity::Error, code, message, line);
}

} // namespace

QString capacityNote(qint64 imageBytes)
{
    const auto megabytes = [](qint64 bytes) { return QStringLiteral("%1 MB").arg(bytes / 1e6, 0, 'f', 1); };
    if (imageBytes > kDvdBytes)
        return QStringLiteral("the image (%1) is larger than a 4.7 GB DVD holds (%2): it needs a double-layer DVD "
                              "or a Blu-ray disc")
            .arg(megabytes(imageBytes), megabytes(kDvdBytes));
    if (imageBytes > kCdBytes)
        return QStringLiteral("the image (%1) is larger than a 700 MB CD holds (%2): burn it onto a DVD")
            .arg(megabytes(imageBytes), megabytes(kCdBytes));
    return {};
}

QByteArray sha256sumsLine(const QByteArray& sha256, const QString& path)
{
    QByteArray name = path.toUtf8();
    const bool escaped = name.contains('\\') || name.contains('\n');
    if (escaped)
        name.replace("\\", "\\\\").replace("\n", "\\n");
    return (escaped ? "\\" : "") + sha256 + "  " + name + "\n";
}

int DiscReport::count(Severity severity) const
{
    return menudef::countOf(findings, severity);
}

// What the steps of one build share.
struct DiscBuilder::Work {
    DiscReport report;
    QString cdRoot;    // canonical
    QString imagePath; // canonical folder, the name as given
    DiskTree cd;
    QString programFolder;
    std::unique_ptr<QTemporaryDir> extras;        // files that go into the image only, made when the first is written
    QList<std::pair<QString, QString>> extraMaps; // host path, path on the disc
    QStringList leftOff;                          // paths of files in the folder that stay off the image
    QStringList leftOffFirst;                     // those of them xorriso was told of when it was started
    bool autorunOnDisk = false;
    bool autorunWritten = false;
    QString menuProgramName = QStringLiteral("Quillora.exe"); // the menu program Autorun.inf starts
    MenuCheckResult menus;
    QString temp;                       // the image while it is written and verified
    bool kept = false;                  // the temporary file has become the image
    std::unique_ptr<XorrisoRun> writer; // loading the folder while the checks run; told to write once they pass

    ~Work()
    {
        writer.reset(); // ended before its image is removed
        if (!temp.isEmpty() && !kept)
            QFile::remove(temp);
    }
    bool usage(const QString& why)
    {
        report.status = DiscReport::Status::Usage;
        report.usageError = why;
        return false;
    }
    bool failed()
    {
        report.status = DiscReport::Status::Failed;
        return false;
    }
    bool fail(const QString& file, const QString& code, const QString& message)
    {
        report.findings.push_back(error(file, 0, code, message));
        return failed();
    }
};

DiscBuilder::DiscBuilder(DiscOptions options, std::unique_ptr<MenuCheck> check)
    : options_(std::move(options)), check_(check ? std::move(check) : std::make_unique<CheckerRulesCheck>())
{
    // Letter case ignored, as Windows looks names up; "*" and "?" stay within one name.
    for (const QString& pattern : options_.exclude) {
        const QString cleaned = pattern.startsWith(QLatin1Char('/')) ? pattern.mid(1) : pattern;
        excluded_.emplace_back(pattern, QRegularExpression(QRegularExpression::wildcardToRegularExpression(cleaned),
                                                           QRegularExpression::CaseInsensitiveOption));
    }
}

DiscBuilder::~DiscBuilder() = default;

bool DiscBuilder::stopped() const
{
    return stop_ && *stop_;
}

DiscReport DiscBuilder::run()
{
    Work work;
    if (locate(work) && startWriter(work) && check(work) && write(work) && verify(work) && handOver(work))
        work.report.status =
            work.report.count(Severity::Error) > 0 ? DiscReport::Status::Failed : DiscReport::Status::Done;
    return std::move(work.report);
}

// The folder, the image and where it goes, and the program folder: named, or the one subfolder holding the
// main menu.
bool DiscBuilder::locate(Work& work)
{
    DiscReport& report = work.report;
    if (XorrisoRun::program().isEmpty())
        return work.usage(QStringLiteral("xorriso is not installed: install the Debian package xorriso "
                                         "(apt-get install xorriso)"));
    const QFileInfo cdInfo(options_.cdFolder);
    if (!cdInfo.isDir())
        return work.usage(QStringLiteral("%1 is not a folder").arg(options_.cdFolder));
    work.cdRoot = canonicalOrClean(options_.cdFolder);
    const QFileInfo imageInfo(QFileInfo(options_.image).absoluteFilePath());
    if (imageInfo.isDir())
        return work.usage(QStringLiteral("%1 is a folder: name the image file").arg(options_.image));
    if (const QString what = notARegularFile(imageInfo.absoluteFilePath()); !what.isEmpty())
        return work.usage(QStringLiteral("%1 is %2, not an image file: quildisc writes an image file and never "
                                         "replaces anything else (burn the image with xorriso or a burning program)")
                              .arg(options_.image, what));
    const QFileInfo imageFolder(imageInfo.absolutePath());
    if (!imageFolder.isDir())
        return work.usage(QStringLiteral("the folder of %1 does not exist").arg(options_.image));
    work.imagePath = canonicalOrClean(imageFolder.absoluteFilePath()) + QLatin1Char('/') + imageInfo.fileName();
    if (isInside(work.imagePath, work.cdRoot))
        return work.usage(QStringLiteral("the image %1 lies inside the CD folder: it would be written into itself")
                              .arg(options_.image));

    QString scanError;
    work.cd = DiskTree::scan(work.cdRoot, &scanError);
    if (!scanError.isEmpty())
        return work.usage(scanError);

    QString& programFolder = work.programFolder;
    const DiskTree& cd = work.cd;
    const QString& cdRoot = work.cdRoot;
    if (!options_.menuFolder.isEmpty()) {
        const QString named = QDir::isAbsolutePath(options_.menuFolder)
                                  ? canonicalOrClean(options_.menuFolder)
                                  : canonicalOrClean(cdRoot + QLatin1Char('/') + options_.menuFolder);
        if (!isInside(named, cdRoot))
            return work.usage(QStringLiteral("--menu-folder %1 is not inside the CD folder").arg(options_.menuFolder));
        const QString relative = named == cdRoot ? QString() : named.mid(cdRoot.size() + 1);
        if (!relative.isEmpty()) {
            const DiskEntry* folder = cd.findIgnoringCase(relative);
            if (!folder || folder->kind != DiskEntry::Kind::Folder)
                return work.usage(QStringLiteral("--menu-folder %1 is not a folder").arg(options_.menuFolder));
            programFolder = folder->path;
        }
        const QString menu = programFolder.isEmpty() ? QStringLiteral("Quillora.ini") : programFolder + "/Quillora.ini";
        if (!cd.findIgnoringCase(menu))
            return work.usage(QStringLiteral("--menu-folder %1 holds no Quillora.ini").arg(options_.menuFolder));
    } else {
        QStringList holders = cd.foldersHolding(QStringLiteral("Quillora.ini"));
        const bool inRoot = holders.removeAll(QString()) > 0;
        if (holders.size() > 1)
            return work.usage(QStringLiteral("several folders hold a Quillora.ini (%1): name the program folder "
                                             "with --menu-folder")
                                  .arg(holders.join(QStringLiteral(", "))));
        if (holders.isEmpty() && !inRoot)
            return work.usage(QStringLiteral("no Quillora.ini in %1 or its subfolders").arg(options_.cdFolder));
        if (!holders.isEmpty())
            programFolder = holders.first();
    }
    report.programFolder = programFolder;
    if (programFolder.isEmpty()) {
        const DiskEntry* menu = cd.findIgnoringCase(QStringLiteral("Quillora.ini"));
        report.findings.push_back(
            error(menu ? menu->path : QStringLiteral("Quillora.ini"), 0, QStringLiteral("program-folder-in-root"),
                  QStringLiteral("the CD folder is itself the program folder: the menu program must sit in a subfolder "
                                 "and Autorun.inf must be at the root (move the menu into a folder such as %1/Quillora "
                                 "and build %1)")
                      .arg(options_.cdFolder)));
        return work.failed();
    }

    // A temporary image left by a build that was killed (and so could not remove it) is said, not removed:
    // it may be another build's, still running.
    const QFileInfo image(work.imagePath);
    const QString partPrefix = QStringLiteral(".") + image.fileName() + QLatin1Char('.');
    for (const QFileInfo& left :
         QDir(image.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString name = left.fileName(); // .NAME.XXXXXX.part
        if (name.size() != partPrefix.size() + 6 + 5 || !name.startsWith(partPrefix) ||
            !name.endsWith(QStringLiteral(".part")))
            continue;
        report.findings.push_back(finding(left.absoluteFilePath(), Severity::Warning, QStringLiteral("left-over"),
                                          QStringLiteral("a temporary image left by an earlier build that was stopped "
                                                         "(%1): remove it when no other build is running")
                                              .arg(megabytes(left.size()))));
    }

    const DiskEntry* sums = cd.findIgnoringCase(kSums);
    if (options_.checksums && sums && !sums->path.contains(QLatin1Char('/')))
        return work.usage(
            QStringLiteral("%1 is already at the CD's root: remove it, or build without --checksums").arg(sums->path));

    return true;
}

// Files that go into the image only; the folder on disk stays as it is. They are in the tree from here
// on, so the checks and the verification see the disc as it will be.
bool DiscBuilder::addExtra(Work& work, const QString& name, const QByteArray& bytes, const QString& discPath)
{
    const QString path = discPath.isEmpty() ? name : discPath;
    if (!work.extras) {
        // Named here, not by QDir::tempPath(): that is empty for a TMPDIR that is not there, and a folder
        // made from it would land in the root.
        const QString given = qEnvironmentVariable("TMPDIR");
        const QString folder = QDir(given.isEmpty() ? QStringLiteral("/tmp") : given).absolutePath();
        auto made = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/quildisc-XXXXXX"));
        if (!made->isValid())
            return work.fail(
                QString(), QStringLiteral("temporary-folder"),
                QStringLiteral("cannot make a temporary folder in %1: %2").arg(folder, made->errorString()));
        work.extras = std::move(made);
    }
    const QString host = work.extras->filePath(name);
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return work.fail(path, QStringLiteral("write-failed"),
                         QStringLiteral("cannot be prepared: %1").arg(file.errorString()));
    work.cd.addFile(path, host, bytes);
    work.extraMaps.append({host, QLatin1Char('/') + path});
    return true;
}

// The menu program Autorun.inf starts: the author's own is kept; without one the named or the kit's goes
// into the image (a copy, so a program rebuilt meanwhile cannot make the image differ from what was checked).
// Without any, no image is made: it would not start.
bool DiscBuilder::addMenuProgram(Work& work)
{
    DiscReport& report = work.report;
    const QString folder = work.programFolder;
    const bool named = !options_.menuProgram.isEmpty();
    const QString source =
        named ? options_.menuProgram : (options_.kitMenuProgram.isEmpty() ? kitMenuProgram() : options_.kitMenuProgram);
    const QString name = named ? QFileInfo(source).fileName() : QStringLiteral("Quillora.exe");
    const QString own = folder + QStringLiteral("/Quillora.exe");
    const QString wanted = folder + QLatin1Char('/') + name;
    for (const QString& path : {own, wanted}) {
        const DiskEntry* entry = work.cd.findIgnoringCase(path);
        if (entry && entry->kind == DiskEntry::Kind::File) {
            work.menuProgramName = entry->path.mid(folder.size() + 1);
            if (named)
                report.findings.push_back(
                    finding(entry->path, Severity::Info, QStringLiteral("menu-program-kept"),
                            QStringLiteral("the program folder has its own menu program: it is used, "
                                           "not --menu-program %1")
                                .arg(options_.menuProgram)));
            return true;
        }
    }
    // A FIFO or a device named here is refused before a byte is read, and no program is read past what Windows loads.
    QString problem;
    const auto read = platform::readBoundedHostFile(source, menudef::FileKind::MenuProgram, &problem);
    if (!read) {
        if (named)
            return work.usage(QStringLiteral("--menu-program: %1").arg(problem));
        if (!QFileInfo::exists(source))
            return work.fail(own, QStringLiteral("menu-program-missing"),
                             QStringLiteral("the program folder has no Quillora.exe, and the kit's own menu program "
                                            "is not installed (%1): the disc would not start; %2")
                                 .arg(source, howToGetMenuProgram()));
        return work.fail(wanted, QStringLiteral("unreadable"), QStringLiteral("cannot be read: %1").arg(problem));
    }
    const QByteArray bytes = QByteArray::fromStdString(*read);
    if (!isWindowsProgram(bytes))
        return work.fail(wanted, QStringLiteral("menu-program-invalid"),
                         QStringLiteral("%1 is not a Windows program: the disc would not start").arg(source));
    if (!addExtra(work, name, bytes, wanted))
        return false;
    work.menuProgramName = name;
    report.findings.push_back(
        finding(wanted, Severity::Info, QStringLiteral("menu-program-added"),
                QStringLiteral("the menu program %1 goes into the image (from %2)").arg(name, source)));
    return true;
}

// The menus' code page: the program folder's record, which goes onto the disc as any file does, else the one
// given. A file of the record's name that is no record, and UTF-8 menus under a menu program that is not the
// kit's, are told.
void DiscBuilder::readCodePage(Work& work)
{
    DiscReport& report = work.report;
    report.codePage = options_.codePage ? options_.codePage : &menudef::CodePage::windows1252();
    report.codePageSource = options_.codePageSource;
    const QString recordPath = work.programFolder + QLatin1Char('/') +
                               QString::fromUtf8(menudef::kCodePageRecordName.data(),
                                                 static_cast<qsizetype>(menudef::kCodePageRecordName.size()));
    if (const DiskEntry* record = work.cd.findIgnoringCase(recordPath);
        record && record->kind == DiskEntry::Kind::File) {
        // Read as the checks read every file, so the disc is held to the record that chose the code page.
        // A file larger than any record is not read: what the record's reader says of one is said of it.
        constexpr auto limit = static_cast<qint64>(menudef::kCodePageRecordLimit);
        QString error;
        const auto bytes = record->size <= limit ? work.cd.checkedBytes(record->path, limit, &error) : std::nullopt;
        const menudef::CodePageRecordReading reading =
            bytes                  ? menudef::readCodePageRecord(bytes->toStdString())
            : record->size > limit ? menudef::readCodePageRecord(std::string(menudef::kCodePageRecordLimit + 1, '0'))
                                   : menudef::CodePageRecordReading{nullptr, "cannot be read: " + error.toStdString()};
        if (reading.page) {
            report.codePage = reading.page;
            report.codePageSource = menudef::CodePageSource::Record;
        } else {
            report.findings.push_back(menudef::codePageRecordFinding(record->path.toStdString(), reading.problem,
                                                                     *report.codePage, report.codePageSource));
        }
    }
    if (!report.codePage->isUtf8())
        return;
    const DiskEntry* program = work.cd.findIgnoringCase(work.programFolder + QLatin1Char('/') + work.menuProgramName);
    if (!program)
        return;
    const auto bytes = work.cd.checkedBytes(program->path, static_cast<qint64>(menudef::kKitMenuProgramLimit));
    if (bytes &&
        menudef::isKitMenuProgram(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))))
        return;
    report.findings.push_back(menudef::utf8MenuProgramFinding(program->path.toStdString()));
}

// Autorun.inf, the checks, the label; errors end the build here unless forced.
bool DiscBuilder::check(Work& work)
{
    DiscReport& report = work.report;
    // Files that go into the image only; the folder on disk stays as it is. They are in the tree from
    // here on, so the checks see the disc as it will be.
    if (!addMenuProgram(work))
        return false;
    readCodePage(work);
    const DiskEntry* autorun = work.cd.findIgnoringCase(kAutorun);
    if (autorun && autorun->path.contains(QLatin1Char('/')))
        autorun = nullptr;
    work.autorunOnDisk = autorun != nullptr;
    if (work.autorunOnDisk && options_.autorun) {
        report.findings.push_back(
            finding(autorun->path, Severity::Info, QStringLiteral("autorun-kept"),
                    QStringLiteral("Autorun.inf is already at the CD's root: it is used as it is")));
    } else if (!work.autorunOnDisk && options_.autorun) {
        // The folder's own icon when it has one, else the menu program's, which is on the disc from here on.
        const QString ownIcon =
            work.programFolder + QLatin1Char('/') + QString::fromUtf8(menudef::kAutorunIconName.data());
        const DiskEntry* icon = work.cd.findIgnoringCase(ownIcon);
        const QString iconName = icon && icon->kind == DiskEntry::Kind::File
                                     ? icon->path.mid(work.programFolder.size() + 1)
                                     : work.menuProgramName;
        const QByteArray text =
            check_->autorunText(work.programFolder, mainCaptionOf(work.cd, work.programFolder, *report.codePage),
                                work.menuProgramName, iconName, *report.codePage);
        if (text.isEmpty()) {
            return work.fail(
                kAutorun, QStringLiteral("autorun-unwritable"),
                QStringLiteral("Autorun.inf cannot name the program folder %1 in %2")
                    .arg(work.programFolder,
                         QString::fromUtf8(menudef::shortName(*report.codePage).data(),
                                           static_cast<qsizetype>(menudef::shortName(*report.codePage).size()))));
        }
        if (!addExtra(work, kAutorun, text))
            return false;
        work.autorunWritten = true;
    }

    // What stays off the disc (the editor's note unless kept, what killed saves left, what --exclude names), said
    // once for a folder and all it holds; then what is likely of no use on it, said but kept.
    for (const auto& [path, note] : leftOffEntries(work.cd)) {
        work.cd.removeTree(path);
        work.leftOff << path;
        report.findings.push_back(finding(path, Severity::Info, QStringLiteral("left-off"), note));
    }
    QSet<QString> litterFolders;
    for (const DiskEntry& entry : work.cd.entries()) {
        if (isBelowAny(entry.path, litterFolders))
            continue;
        const QString note = litterNote(entry);
        if (note.isEmpty())
            continue;
        if (entry.kind == DiskEntry::Kind::Folder)
            litterFolders.insert(entry.path);
        report.findings.push_back(finding(entry.path, Severity::Info, QStringLiteral("litter"), note));
    }

    // The checks.
    work.menus = check_->check(work.cd, work.programFolder, *report.codePage);
    const MenuCheckResult& menus = work.menus;
    report.menus = menus.menus;
    for (Finding finding : menus.findings) {
        // The image is verified to hold Autorun.inf at its root: without one there is nothing to build.
        if (finding.code == "autorun-missing" && !work.autorunOnDisk && !work.autorunWritten) {
            finding.severity = Severity::Error;
            finding.file = kAutorun.toStdString();
            finding.message = "there is no Autorun.inf at the CD's root: the menu does not start when the disc goes "
                              "in (--autorun writes one into the image)";
        }
        report.findings.push_back(finding);
    }

    // Every other name on the disc by the same rule as the menus' own: the checks have told about the names
    // a menu leans on (the targets and the folders on their way) already.
    QSet<QString> checked;
    for (const MenuTarget& target : menus.targets)
        for (QString path = target.discPath.toCaseFolded(); !path.isEmpty();
             path = path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0)))
            checked.insert(path);
    // Each folder's names indexed once by how Windows compares them, in the folder's order, so the twin found
    // is the first of the folder's names as before, without comparing every name with every other.
    QHash<QString, std::map<std::string, std::vector<std::string>>> namesOfFolder;
    for (const DiskEntry& entry : work.cd.entries()) {
        const std::string name = nameOf(entry.path).toStdString();
        namesOfFolder[parentOf(entry.path)][menudef::windowsNameKey(name)].push_back(name);
    }
    for (const DiskEntry& entry : work.cd.entries()) {
        if (checked.contains(entry.path.toCaseFolded()))
            continue;
        const std::string name = nameOf(entry.path).toStdString();
        std::optional<menudef::NameProblem> problem = menudef::discNameProblem(name, *report.codePage);
        if (!problem) {
            const auto& alike = namesOfFolder[parentOf(entry.path)][menudef::windowsNameKey(name)];
            if (const auto twin = menudef::caseTwin(name, alike))
                problem =
                    menudef::NameProblem{"disc-name", "differs only in letter case from \"" + *twin +
                                                          "\" in the same folder: Windows shows one of them only"};
        }
        // A folder's path too long for Joliet is told once, not again for everything below it.
        if (!problem && !menudef::discPathLengthProblem(parentOf(entry.path).toStdString()))
            problem = menudef::discPathLengthProblem(entry.path.toStdString());
        if (problem)
            report.findings.push_back(error(
                entry.path, 0, QString::fromStdString(problem->code),
                QStringLiteral("the name \"%1\" %2").arg(nameOf(entry.path), QString::fromStdString(problem->text))));
    }

    for (const QByteArray& path : work.cd.undecodable()) {
        // Shown as the Latin-1 it most likely is.
        const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
        const QString shown = QString::fromUtf8(path.left(path.size() - name.size())) + QString::fromLatin1(name);
        if (const auto problem = menudef::discNameProblem(name.toStdString(), *report.codePage))
            report.findings.push_back(
                error(shown, 0, QString::fromStdString(problem->code),
                      QStringLiteral("the name \"%1\" %2")
                          .arg(QString::fromLatin1(name), QString::fromStdString(problem->text))));
    }

    for (const DiskEntry& entry : work.cd.entries()) {
        if (entry.kind == DiskEntry::Kind::Link && !checked.contains(entry.path.toCaseFolded()))
            report.findings.push_back(finding(entry.path, Severity::Warning, QStringLiteral("symbolic-link"),
                                              QStringLiteral("a symbolic link: Windows does not see it on the disc")));
        else if (entry.kind == DiskEntry::Kind::Special)
            report.findings.push_back(
                finding(entry.path, Severity::Warning, QStringLiteral("special-file"),
                        QStringLiteral("neither file nor folder: Windows does not see it on the disc")));
    }

    if (!options_.label.isEmpty()) {
        report.label = options_.label.toUpper();
        if (!isVolumeLabel(report.label))
            return work.usage(
                QStringLiteral("--label %1: a volume label holds 1 to %2 of A-Z, 0-9 and _ (for example %3)")
                    .arg(options_.label)
                    .arg(kMaxVolumeLabel)
                    .arg(volumeLabelFrom(options_.label)));
    } else {
        report.label = volumeLabelFrom(menus.mainCaption);
    }

    if (report.count(Severity::Error) > 0) {
        if (!options_.force)
            return work.failed();
        report.forced = true;
    }
    if (stopped())
        return work.fail(QString(), QStringLiteral("interrupted"), QStringLiteral("interrupted: no image written"));
    return true;
}

QString DiscBuilder::leftOffNote(const DiskEntry& entry) const
{
    const QString name = nameOf(entry.path);
    for (const auto& [pattern, expression] : excluded_)
        if (expression.match(pattern.contains(QLatin1Char('/')) ? entry.path : name).hasMatch())
            return QStringLiteral("left off the image (--exclude %1)").arg(pattern);
    if (entry.kind != DiskEntry::Kind::File)
        return {};
    const QString flagFile = QStringLiteral("INIProg.ini");
    if (name.compare(flagFile, Qt::CaseInsensitive) == 0 && !options_.keep.contains(flagFile, Qt::CaseInsensitive))
        return QStringLiteral("the editor's note that it was used is left off the image (--keep %1 keeps it)")
            .arg(name);
    if (platform::isSaveTemporary(name.toStdString()))
        return QStringLiteral("a temporary file that a save left behind when it was stopped is left off the image");
    return {};
}

// The entries left off the disc, with what is said of each: a folder stands for all it holds.
std::vector<std::pair<QString, QString>> DiscBuilder::leftOffEntries(const DiskTree& cd) const
{
    std::vector<std::pair<QString, QString>> found;
    QSet<QString> folders;
    for (const DiskEntry& entry : cd.entries()) {
        if (isBelowAny(entry.path, folders))
            continue;
        QString note = leftOffNote(entry);
        if (note.isEmpty())
            continue;
        if (entry.kind == DiskEntry::Kind::Folder)
            folders.insert(entry.path);
        found.emplace_back(entry.path, std::move(note));
    }
    return found;
}

// xorriso started as soon as the folder is known: its loading of the folder's tree, a system call or more
// for every file, goes on while quildisc checks and hashes. It writes nothing until write() tells it to.
bool DiscBuilder::startWriter(Work& work)
{
    // The image goes to a temporary file beside the target and takes its name only once verified.
    const QFileInfo image(work.imagePath);
    QTemporaryFile reserve(image.absolutePath() + QStringLiteral("/.") + image.fileName() +
                           QStringLiteral(".XXXXXX.part"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return work.fail(QString(), QStringLiteral("write-failed"),
                         QStringLiteral("cannot write beside %1: %2").arg(options_.image, reserve.errorString()));
    work.temp = reserve.fileName();
    reserve.close();

    QStringList build = XorrisoRun::commonArguments();
    // No MD5s of xorriso's own: the image is read back and every file's bytes hashed by quildisc itself.
    build << QStringLiteral("-pacifier") << QStringLiteral("interval=0.25") << QStringLiteral("-joliet")
          << QStringLiteral("on") << QStringLiteral("-rockridge") << QStringLiteral("on") << QStringLiteral("-outdev")
          << QStringLiteral("stdio:") + work.temp << QStringLiteral("-map") << work.cdRoot << QStringLiteral("/");
    for (const auto& [path, note] : leftOffEntries(work.cd))
        work.leftOffFirst << path;
    if (!work.leftOffFirst.isEmpty()) {
        // Paths, never patterns; a folder with all it holds.
        build << QStringLiteral("-iso_rr_pattern") << QStringLiteral("off") << QStringLiteral("-rm_r");
        for (const QString& path : work.leftOffFirst)
            build << QLatin1Char('/') + path;
        build << QStringLiteral("--");
    }
    build << XorrisoRun::dialogArguments();
    work.writer = std::make_unique<XorrisoRun>(build);
    work.writer->keepInputOpen();
    work.writer->start(); // a run that cannot start says so when it is told to write
    return true;
}

// The image, written by xorriso to a temporary file beside the target.
bool DiscBuilder::write(Work& work)
{
    DiscReport& report = work.report;
    // Every file is read once by us as well: the checksums the image is compared with afterwards, and
    // SHA256SUMS.
    DiskTree& cd = work.cd;
    QStringList unreadable;
    const auto reportUnreadable = [&] {
        for (const QString& what : unreadable)
            report.findings.push_back(
                error(what.section(QStringLiteral(": "), 0, 0), 0, QStringLiteral("unreadable"),
                      QStringLiteral("cannot be read: %1").arg(what.section(QStringLiteral(": "), 1))));
        return work.failed();
    };
    // While xorriso loads the folder's tree, not while it writes: on two cores hashing beside the writing slows
    // it by more than the hashing takes. The loading keeps a core of its own until it is done.
    if (!cd.hash(&unreadable, std::clamp(DiskTree::usableCores(), 2u, 5u) - 1,
                 [&] { return work.writer->waitingForInput(); }))
        return reportUnreadable();

    if (options_.checksums) {
        QByteArray text;
        for (const DiskEntry& entry : cd.entries())
            if (entry.kind == DiskEntry::Kind::File)
                text += sha256sumsLine(entry.sha256, entry.path);
        if (!addExtra(work, kSums, text))
            return false;
    }

    if (stopped())
        return work.fail(QString(), QStringLiteral("interrupted"), QStringLiteral("interrupted: no image written"));

    // The rest of the image, then the word to write it: the label, the files that go into the image only, as
    // mkisofs -r (owned by root, readable by all, writable by none).
    QByteArray rest = XorrisoRun::dialogLine(QStringLiteral("-volid"), {report.label});
    for (const auto& [host, discPath] : work.extraMaps)
        rest += XorrisoRun::dialogLine(QStringLiteral("-map"), {host, discPath});
    QStringList leftOffLater;
    for (const QString& path : work.leftOff)
        if (!work.leftOffFirst.contains(path))
            leftOffLater << QLatin1Char('/') + path;
    if (!leftOffLater.isEmpty())
        rest += XorrisoRun::dialogLine(QStringLiteral("-iso_rr_pattern"), {QStringLiteral("off")}) +
                XorrisoRun::dialogLine(QStringLiteral("-rm_r"), leftOffLater).chopped(1) + " --\n";
    rest += "-find / -exec mkisofs_r --\n-changes_pending yes\n-end\n";
    XorrisoRun& writer = *work.writer;
    QElapsedTimer clock;
    clock.start();
    static const QRegularExpression writing(QStringLiteral("UPDATE : Writing:\\s+(\\d+)s\\s+([0-9.]+)%"));
    writer.onMessage([&](const QString& message) {
        const auto m = writing.match(message);
        if (m.hasMatch() && progress_) {
            const double seconds = std::max(clock.nsecsElapsed() / 1e9, 1e-3);
            progress_(QStringLiteral("writing"), m.captured(2).toDouble(), m.captured(1).toDouble() * 2048 / seconds);
        }
    });
    if (progress_)
        progress_(QStringLiteral("writing"), 0, 0);
    writer.sendAndClose(rest); // a run that cannot take it has ended, and says why
    XorrisoRun::runAll({&writer}, stop_);
    static const QRegularExpression problem(QStringLiteral(":\\s*(WARNING|SORRY)\\s*:\\s*(.*)$"));
    for (const QString& message : writer.messages()) {
        const auto m = problem.match(message);
        if (m.hasMatch())
            report.findings.push_back(finding(QString(), Severity::Warning, QStringLiteral("xorriso"),
                                              QStringLiteral("xorriso: %1").arg(m.captured(2).trimmed())));
    }
    if (stopped())
        return work.fail(QString(), QStringLiteral("interrupted"), QStringLiteral("interrupted: no image written"));
    if (!writer.failure().isEmpty())
        return work.fail(QString(), QStringLiteral("xorriso-failed"),
                         writer.failure() + QStringLiteral(": no image written"));
    // xorriso tells how far it is about once a second, so its last word is seldom the end.
    if (progress_)
        progress_(QStringLiteral("writing"), 100,
                  static_cast<double>(QFileInfo(work.temp).size()) / std::max(clock.nsecsElapsed() / 1e9, 1e-3));
    return true;
}

// The image read back and compared with the folder.
bool DiscBuilder::verify(Work& work)
{
    DiscReport& report = work.report;
    // Read the image back once: both of its trees from its own directory records, then the bytes of every
    // file hashed from the extents the records name.
    if (progress_)
        progress_(QStringLiteral("verifying"), -1, 0);
    std::vector<Finding> problems;
    const auto mismatch = [&](const QString& file, const QString& code, const QString& message) {
        problems.push_back(error(file, 0, code, message));
    };
    const auto interrupted = [&] {
        return work.fail(QString(), QStringLiteral("interrupted"), QStringLiteral("interrupted: no image written"));
    };

    // The image is held to the folder as it is now, after xorriso has written it: a file changed at any moment
    // of the build is caught, not only one changed before quildisc read it. The image stays as xorriso left
    // it, so the folder is looked at while the image is read. A file whose stamp is as it was when it was
    // first hashed has not been written since and keeps its checksum; any other is read again.
    QString rescanError;
    DiskTree now;
    QStringList unreadableNow;
    std::thread rescan([&] {
        now = DiskTree::scan(work.cdRoot, &rescanError);
        if (!rescanError.isEmpty())
            return;
        for (const QString& path : work.leftOff)
            now.removeTree(path);
        for (const auto& [host, discPath] : work.extraMaps) {
            QFile extra(host);
            now.addFile(discPath.mid(1), host, extra.open(QIODevice::ReadOnly) ? extra.readAll() : QByteArray());
        }
        now.hashChangedSince(work.cd, &unreadableNow);
    });
    struct Joined {
        std::thread& thread;
        ~Joined()
        {
            if (thread.joinable())
                thread.join();
        }
    } joined{rescan};

    IsoImage image;
    QString readError;
    bool readable = image.read(work.temp, &readError);
    QHash<QString, QByteArray> rockSums, jolietSums; // SHA-256 of the bytes in the image, by path
    const int fd = readable ? ::open(QFile::encodeName(work.temp).constData(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat imageStat {};
    if (readable && (fd < 0 || ::fstat(fd, &imageStat) != 0)) {
        readable = false;
        readError = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (readable) {
        // Windows reads a file's bytes where its Joliet record says: hashed on its own when that is elsewhere.
        QHash<QString, const ImageEntry*> rockFiles;
        for (const ImageEntry& entry : image.rockEntries())
            if (entry.kind == '-')
                rockFiles.insert(entry.path, &entry);
        struct Job {
            const ImageEntry* entry;
            QHash<QString, QByteArray>* sums;
            QByteArray sum;
            QString error;
        };
        std::vector<Job> jobs;
        for (const ImageEntry* entry : rockFiles)
            jobs.push_back({entry, &rockSums, {}, {}});
        for (const ImageEntry& entry : image.jolietEntries()) {
            const ImageEntry* rock = entry.kind == '-' ? rockFiles.value(entry.path) : nullptr;
            if (entry.kind == '-' && (!rock || rock->extents != entry.extents))
                jobs.push_back({&entry, &jolietSums, {}, {}});
        }
        std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.entry->size > b.entry->size; });
        std::atomic<std::size_t> next{0};
        std::atomic<qint64> hashed{0};
        std::atomic<unsigned> running{0};
        qint64 total = 0;
        for (const Job& job : jobs)
            total += job.entry->size;
        const auto hashing = [&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++)
                IsoImage::hashExtents(fd, imageStat.st_size, jobs[i].entry->extents, false, &jobs[i].sum,
                                      &jobs[i].error, stop_, &hashed);
            --running;
        };
        const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        std::vector<std::thread> threads;
        const auto started =
            static_cast<unsigned>(std::min<std::size_t>(workers, std::max<std::size_t>(jobs.size(), 1)));
        running = started; // each worker counts itself out when it ends
        for (unsigned i = 0; i < started; ++i)
            threads.emplace_back(hashing);
        // This thread tells how far the read-back is while the workers hash: the percent of the bytes to read and
        // the speed, a few times a second, and 100% once they are done.
        QElapsedTimer reading;
        reading.start();
        const auto tell = [&] {
            if (!progress_ || total <= 0)
                return;
            const double seconds = std::max(reading.elapsed(), qint64{1}) / 1000.0;
            progress_(QStringLiteral("verifying"), 100.0 * static_cast<double>(hashed) / static_cast<double>(total),
                      static_cast<double>(hashed) / seconds);
        };
        tell();
        while (running > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            tell();
        }
        for (std::thread& thread : threads)
            thread.join();
        tell();
        if (stopped()) {
            ::close(fd);
            return interrupted();
        }
        for (const Job& job : jobs) {
            if (!job.error.isEmpty() && readError.isEmpty())
                readError = job.error;
            job.sums->insert(job.entry->path, job.sum);
        }
        readable = readError.isEmpty();
    }
    if (stopped()) {
        if (fd >= 0)
            ::close(fd);
        return interrupted();
    }

    rescan.join();
    if (!rescanError.isEmpty()) {
        if (fd >= 0)
            ::close(fd);
        return work.fail(QString(), QStringLiteral("verify-failed"), rescanError);
    }
    for (const QString& what : unreadableNow)
        mismatch(what.section(QStringLiteral(": "), 0, 0), QStringLiteral("unreadable"),
                 QStringLiteral("cannot be read: %1").arg(what.section(QStringLiteral(": "), 1)));
    // Changed since quildisc first read it (the menus and Autorun.inf: since they were checked): the image may hold
    // either, SHA256SUMS the old. Either way the image is not what was checked.
    QSet<QString> changed;
    for (const DiskEntry& entry : now.entries()) {
        const DiskEntry* before = work.cd.find(entry.path);
        if (entry.kind == DiskEntry::Kind::File && before && before->kind == DiskEntry::Kind::File &&
            !entry.sha256.isEmpty() && entry.sha256 != before->sha256)
            changed.insert(entry.path);
    }
    const QString changedNote = QStringLiteral(": it changed while the image was being built; build again once the CD "
                                               "folder stays as it is");
    for (const DiskEntry& entry : work.cd.entries()) {
        const DiskEntry* after = now.find(entry.path);
        if (entry.kind == DiskEntry::Kind::File && (!after || after->kind != DiskEntry::Kind::File))
            mismatch(entry.path, QStringLiteral("verify-changed"),
                     QStringLiteral("is no longer a file in the CD folder") + changedNote);
    }
    if (!readable) {
        if (fd >= 0)
            ::close(fd);
        mismatch(QString(), QStringLiteral("verify-failed"),
                 QStringLiteral("reading the image back: %1").arg(readError));
        report.verification.done = true;
        report.findings.insert(report.findings.end(), problems.begin(), problems.end());
        return work.failed();
    }
    const ImageListing rockTree = ImageListing::fromEntries(image.rockEntries());
    const ImageListing jolietTree = ImageListing::fromEntries(image.jolietEntries());
    // The MD5s a differing file is named with, of the image's bytes and of the folder's.
    const auto md5InImage = [&](const ImageEntry& entry) {
        QByteArray sum;
        QString ignored;
        IsoImage::hashExtents(fd, imageStat.st_size, entry.extents, true, &sum, &ignored);
        return sum;
    };

    // The record, of either tree, whose bytes are not the folder's file's; nullptr when both hold them.
    const auto differing = [&](const DiskEntry& entry, const ImageEntry& inRock,
                               const ImageEntry* inJoliet) -> const ImageEntry* {
        if (rockSums.value(entry.path) != entry.sha256)
            return &inRock;
        if (inJoliet && jolietSums.contains(entry.path) && jolietSums.value(entry.path) != entry.sha256)
            return inJoliet;
        return nullptr;
    };

    // Linux shows the primary volume's label, Windows the Joliet volume's.
    const QString foundLabel =
        image.volumeId() != report.label || !image.hasJoliet() ? image.volumeId() : image.jolietVolumeId();
    if (foundLabel != report.label)
        mismatch(QString(), QStringLiteral("verify-label"),
                 QStringLiteral("the image's volume label is \"%1\", not %2").arg(foundLabel, report.label));

    Verification& verification = report.verification;
    QSet<QString> expected;
    for (const DiskEntry& entry : now.entries()) {
        if (entry.kind != DiskEntry::Kind::File && entry.kind != DiskEntry::Kind::Folder)
            continue;
        expected.insert(entry.path);
        const bool file = entry.kind == DiskEntry::Kind::File;
        const char kind = file ? '-' : 'd';
        const ImageEntry* inRock = rockTree.find(entry.path);
        const ImageEntry* inJoliet = jolietTree.find(entry.path);
        if (!inRock || inRock->kind != kind) {
            mismatch(entry.path, QStringLiteral("verify-missing"), QStringLiteral("is not in the image"));
            continue;
        }
        if (!inJoliet || inJoliet->kind != kind)
            mismatch(entry.path, QStringLiteral("verify-name"),
                     QStringLiteral("is not in the image's Joliet tree under this name: Windows would not find it"));
        if (!file) {
            ++verification.folders;
            continue;
        }
        const QString note = changed.contains(entry.path) ? changedNote : QString();
        // A file changed meanwhile is a changed file, whichever bytes the image holds.
        const auto code = [&](const char* unchanged) {
            return note.isEmpty() ? QString::fromLatin1(unchanged) : QStringLiteral("verify-changed");
        };
        if (inRock->size != entry.size || (inJoliet && inJoliet->size != entry.size))
            mismatch(
                entry.path, code("verify-size"),
                QStringLiteral("holds %1 bytes in the image, %2 in the CD folder").arg(inRock->size).arg(entry.size) +
                    note);
        else if (const ImageEntry* other = differing(entry, *inRock, inJoliet))
            mismatch(entry.path, code("verify-checksum"),
                     QStringLiteral("the image holds other bytes than the CD folder (MD5 %1, not %2)")
                             .arg(QString::fromLatin1(md5InImage(*other)),
                                  QString::fromLatin1(DiskTree::md5Of(entry.hostPath))) +
                         note);
        else if (!note.isEmpty())
            mismatch(entry.path, QStringLiteral("verify-changed"),
                     QStringLiteral("the image holds what the CD folder holds now, but not what quildisc read "
                                    "first") +
                         note);
        else
            ++verification.files;
    }
    for (const ImageEntry& entry : rockTree.entries())
        if (!entry.path.isEmpty() && !expected.contains(entry.path) && !now.find(entry.path))
            mismatch(entry.path, QStringLiteral("verify-extra"),
                     QStringLiteral("is in the image but not in the CD folder"));

    const ImageEntry* autorunInImage = jolietTree.findIgnoringCase(kAutorun);
    if ((work.autorunOnDisk || work.autorunWritten) && (!autorunInImage || autorunInImage->kind != '-'))
        mismatch(kAutorun, QStringLiteral("verify-autorun"), QStringLiteral("is not at the root of the image"));

    for (const MenuTarget& target : work.menus.targets) {
        const ImageEntry* found = jolietTree.findIgnoringCase(target.discPath);
        const bool there = found && (target.folder ? found->kind == 'd' : found->kind == '-');
        if (there) {
            ++verification.targets;
            continue;
        }
        problems.push_back(
            error(target.file, target.line, QStringLiteral("verify-target"),
                  QStringLiteral("%1: %2 is not in the image")
                      .arg(target.what,
                           QLatin1Char('\\') + QString(target.discPath).replace(QLatin1Char('/'), QLatin1Char('\\')))));
    }

    ::close(fd);
    verification.done = true;
    verification.ok = problems.empty();
    report.findings.insert(report.findings.end(), problems.begin(), problems.end());
    return verification.ok || work.failed();
}

bool DiscBuilder::handOver(Work& work)
{
    // Asked once more: something put under the name while the image was made is not replaced either.
    if (const QString what = notARegularFile(work.imagePath); !what.isEmpty())
        return work.usage(
            QStringLiteral("%1 is %2, not an image file: it was left as it is").arg(options_.image, what));
    // Hand the image over under its name: an image that was there before keeps its mode (set-id and sticky
    // bits too) and, where we may give it, its owner.
    const QByteArray temp = QFile::encodeName(work.temp);
    struct stat old {};
    if (::stat(QFile::encodeName(work.imagePath).constData(), &old) == 0) {
        if (::geteuid() == 0 && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
            (void)::chown(temp.constData(), old.st_uid, old.st_gid);
        ::chmod(temp.constData(), old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.constData(), 0666 & ~mask);
    }
    std::error_code renameError;
    std::filesystem::rename(QFile::encodeName(work.temp).toStdString(), QFile::encodeName(work.imagePath).toStdString(),
                            renameError);
    if (renameError)
        return work.fail(QString(), QStringLiteral("write-failed"),
                         QStringLiteral("cannot give the image its name %1: %2")
                             .arg(options_.image, QString::fromStdString(renameError.message())));
    work.kept = true;
    work.report.written = true;
    work.report.imageSize = QFileInfo(work.imagePath).size();
    if (const QString note = capacityNote(work.report.imageSize); !note.isEmpty())
        work.report.findings.push_back(finding(QString(), Severity::Info, QStringLiteral("capacity"), note));
    return true;
}

} // namespace quillora::disc
