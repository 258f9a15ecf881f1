// Building images of small CD folders through the library, and reading them back with xorriso itself.
#include "DiscTestSupport.h"
#include "support/ScopedEnv.h"

#include "disc/DiscBuilder.h"
#include "disc/VolumeLabel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace quillora::disc;
using namespace quillora::testing;

namespace {

// Points the options at the test's CD folder, overwriting any cdFolder the caller set, while an
// image path that is already set is kept. The options come in by value, so the caller's copy stays
// as it was. Tests that need another cdFolder have to call DiscBuilder themselves.
DiscReport build(const CdFolder& cd, DiscOptions options = {})
{
    options.cdFolder = cd.root();
    if (options.image.isEmpty())
        options.image = cd.image();
    return DiscBuilder(options).run();
}

QStringList codes(const DiscReport& report, Severity severity)
{
    QStringList out;
    for (const Finding& f : report.findings)
        if (f.severity == severity)
            out << QString::fromStdString(f.code);
    return out;
}

const Finding* findingWith(const DiscReport& report, const QString& code)
{
    for (const Finding& f : report.findings)
        if (f.code == code.toStdString())
            return &f;
    return nullptr;
}

std::string describe(const DiscReport& report)
{
    std::string out =
        "status " + std::to_string(static_cast<int>(report.status)) + " " + report.usageError.toStdString();
    for (const Finding& f : report.findings)
        out += "\n  " + f.file + ":" + std::to_string(f.line) + ": " + std::string(severityName(f.severity)) + ": " +
               f.message + " [" + f.code + "]";
    return out;
}

} // namespace

// The whole road on a small CD: a program folder in a subfolder, a sub-menu, a bitmap, a document whose
// name the menu spells in other letter case, and a name outside ASCII while the locale is plain C.
TEST(DiscBuilder, WritesAnImageThatHoldsTheCdAsWindowsWillSeeIt)
{
    // LC_ALL outranks the other locale variables, and child processes inherit it. Declared first,
    // it is in force before the folder is made and is restored last.
    const ScopedEnv locale("LC_ALL", "C");
    CdFolder cd;
    cd.writeStandard();
    cd.write(QStringLiteral("docs/Été en Provence.txt"), "Soleil.\r\n");
    // Taken before the build. It serves twice below: as the list of files whose bytes are
    // compared, and as proof that the build left the folder alone.
    const QStringList before = cd.tree();

    DiscOptions options;
    options.autorun = true;
    options.checksums = true;
    const DiscReport report = build(cd, options);

    // An ASSERT, because without a finished image every check below would only add noise.
    ASSERT_EQ(report.status, DiscReport::Status::Done) << describe(report);
    EXPECT_TRUE(report.written);
    EXPECT_TRUE(report.verification.ok);
    EXPECT_EQ(report.programFolder, QStringLiteral("Quillora"));
    EXPECT_EQ(report.menus, 2);
    EXPECT_EQ(codes(report, Severity::Error), QStringList());
    EXPECT_EQ(codes(report, Severity::Warning), QStringList());
    // Both menus, their title bitmaps, the four buttons that name files and folders, and what Autorun.inf
    // starts and shows, each found in the image as the menus spell them.
    EXPECT_EQ(report.verification.targets, 10);

    // Names, letter case and layout as Windows reads them (Joliet), and the same in Rock Ridge.
    const QStringList expected{QStringLiteral("Autorun.inf"),
                               QStringLiteral("Quillora"),
                               QStringLiteral("Quillora/Gen_CD.ico"),
                               QStringLiteral("Quillora/Quillora.exe"),
                               QStringLiteral("Quillora/Quillora.ini"),
                               QStringLiteral("Quillora/logo.bmp"),
                               QStringLiteral("Quillora/quilmore.ini"),
                               QStringLiteral("SHA256SUMS"),
                               QStringLiteral("docs"),
                               QStringLiteral("docs/guide.txt"),
                               QStringLiteral("docs/Été en Provence.txt")};
    // QStringList::sort compares code units, which puts capitals before small letters and É after
    // g. The lists read from the image are compared in that same order.
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    EXPECT_EQ(imagePaths(cd.image(), true), sortedExpected);
    EXPECT_EQ(imagePaths(cd.image(), false), sortedExpected);
    // The caption "Quillora Test Disc" becomes QUILLORA_TEST_DISC, 18 characters, and is cut to
    // the 16 a label may have.
    EXPECT_EQ(imageVolumeId(cd.image()), QStringLiteral("QUILLORA_TEST_DI"));

    // Autorun.inf at the root, in the format the editor's Information text gives, with the main menu's caption
    // as the name Explorer shows.
    EXPECT_EQ(imageFile(cd.image(), QStringLiteral("Autorun.inf")),
              QByteArray("[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Gen_CD.ico\r\n"
                         "label=Quillora Test Disc\r\n"));
    // Every file's bytes as in the folder.
    for (const QString& path : before) {
        QFile file(cd.root() + QLatin1Char('/') + path);
        // The tree lists folders too, and these have no bytes to compare.
        if (!QFileInfo(file).isFile())
            continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(imageFile(cd.image(), path), file.readAll()) << path.toStdString();
    }
    // SHA256SUMS in sha256sum's own form, one line for every other file on the disc.
    QStringList sums = QString::fromUtf8(imageFile(cd.image(), QStringLiteral("SHA256SUMS")))
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Gathers the paths the sums name, so that the whole set can be compared after the loop: a
    // file left out would not show while going line by line.
    QSet<QString> summed;
    for (const QString& line : sums) {
        // 64 hex digits and two spaces come before the name, which therefore starts at 66. This
        // holds because no name here has a backslash or line feed; sha256sum starts the line of
        // such a name with a backslash, which moves everything by one.
        const QString path = line.mid(66);
        summed.insert(path);
        EXPECT_EQ(line.left(64).toLatin1(),
                  QCryptographicHash::hash(imageFile(cd.image(), path), QCryptographicHash::Sha256).toHex())
            << path.toStdString();
        EXPECT_EQ(line.mid(64, 2), QStringLiteral("  "));
    }
    // Eight files: folders have no sum, and SHA256SUMS cannot hold its own. The written
    // Autorun.inf is among them although it is not in the folder on disk.
    EXPECT_EQ(summed, (QSet<QString>{QStringLiteral("Autorun.inf"), QStringLiteral("Quillora/Quillora.ini"),
                                     QStringLiteral("Quillora/Quillora.exe"), QStringLiteral("Quillora/Gen_CD.ico"),
                                     QStringLiteral("Quillora/logo.bmp"), QStringLiteral("Quillora/quilmore.ini"),
                                     QStringLiteral("docs/guide.txt"), QStringLiteral("docs/Été en Provence.txt")}));

    // The folder on disk is as it was, and nothing but the image lies beside it.
    EXPECT_EQ(cd.tree(), before);
    EXPECT_EQ(cd.besideImages(), QStringList{QStringLiteral("disc.iso")});
    EXPECT_EQ(report.imageSize, QFileInfo(cd.image()).size());
}

// The CD's own file is spelled AUTORUN.INF, so it has to be recognised whatever its letter case.
// The label is given in small letters and reaches the image in capitals, although isVolumeLabel
// refuses small letters as they stand.
TEST(DiscBuilder, KeepsAnAutorunInfThatIsThereAndTakesTheLabelGiven)
{
    CdFolder cd;
    cd.writeStandard();
    const QByteArray own = "[AutoRun]\r\nopen=Quillora\\Start.exe\r\n";
    cd.write(QStringLiteral("AUTORUN.INF"), own);
    // The author's file starts this program, so it must exist, or the build would stop at a
    // missing target.
    cd.write(QStringLiteral("Quillora/Start.exe"), "MZ");
    DiscOptions options;
    options.autorun = true;
    options.label = QStringLiteral("my_disc_2");
    const DiscReport report = build(cd, options);
    ASSERT_EQ(report.status, DiscReport::Status::Done) << describe(report);
    EXPECT_EQ(imageFile(cd.image(), QStringLiteral("AUTORUN.INF")), own);
    // contains() is case-sensitive, so this looks for a second, written Autorun.inf beside the
    // author's. Windows would take the two names for the same file.
    EXPECT_FALSE(imagePaths(cd.image(), true).contains(QStringLiteral("Autorun.inf")));
    EXPECT_EQ(imageVolumeId(cd.image()), QStringLiteral("MY_DISC_2"));
    EXPECT_NE(findingWith(report, QStringLiteral("autorun-kept")), nullptr);
}

// Each of these stops the build before anything is written: no image, no temporary file beside it.
struct StopCase {
    // Becomes part of the test's name through the generator at the end of the list, so it may hold
    // only letters and digits and must differ from case to case.
    const char* name;
    // Spoils the standard CD in one respect, just before the build.
    std::function<void(const CdFolder&)> prepare;
    bool autorun;
    const char* code;
    // The file the finding must name, relative to the CD's root with forward slashes.
    const char* file;
    // The line in that file, or 0 where the finding is about no particular line.
    int line;
};

class DiscBuilderStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(DiscBuilderStops, BeforeWritingAnything)
{
    const StopCase& c = GetParam();
    CdFolder cd;
    cd.writeStandard();
    c.prepare(cd);
    DiscOptions options;
    options.autorun = c.autorun;
    const DiscReport report = build(cd, options);
    EXPECT_EQ(report.status, DiscReport::Status::Failed) << describe(report);
    const Finding* finding = findingWith(report, QString::fromLatin1(c.code));
    ASSERT_NE(finding, nullptr) << describe(report);
    EXPECT_EQ(finding->severity, Severity::Error);
    EXPECT_EQ(finding->file, c.file);
    EXPECT_EQ(finding->line, c.line);
    EXPECT_FALSE(report.written);
    EXPECT_FALSE(report.verification.done);
    EXPECT_EQ(cd.besideImages(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscBuilderStops,
    ::testing::Values(
        StopCase{"MissingTarget",
                 [](const CdFolder& cd) { QFile::remove(cd.root() + QStringLiteral("/docs/guide.txt")); }, true,
                 "missing-target", "Quillora/Quillora.ini", 13},
        // Windows does not see a link on a disc, so the menu's document is not there.
        StopCase{"TargetIsALinkOutOfTheCd",
                 [](const CdFolder& cd) {
                     // The document moves out of the CD and a link takes its place, so opening the
                     // path on disk still works. A check that merely followed the link would find
                     // nothing amiss. The folder must exist before the rename, and the rename must
                     // come before the link, which needs the name to be free.
                     const QString target = cd.root() + QStringLiteral("/docs/guide.txt");
                     const QString elsewhere = cd.outside() + QStringLiteral("/elsewhere");
                     QDir().mkpath(elsewhere);
                     QFile::rename(target, elsewhere + QStringLiteral("/guide.txt"));
                     QFile::link(elsewhere + QStringLiteral("/guide.txt"), target);
                 },
                 true, "symbolic-link", "Quillora/Quillora.ini", 13},
        StopCase{"MissingSubMenu",
                 [](const CdFolder& cd) { QFile::remove(cd.root() + QStringLiteral("/Quillora/quilmore.ini")); }, true,
                 "missing-submenu", "Quillora/Quillora.ini", 23},
        StopCase{"NoAutorun", [](const CdFolder&) {}, false, "autorun-missing", "Autorun.inf", 0},
        StopCase{"ProgramFolderIsTheRoot",
                 [](const CdFolder& cd) {
                     // This removes the root folder itself along with the standard content, so the
                     // writes that follow start from nothing. What remains is a menu lying
                     // directly at the root, with only an exit button.
                     QDir(cd.root()).removeRecursively();
                     cd.write(QStringLiteral("Quillora.ini"),
                              menuFile(QStringLiteral("Flat"), QStringLiteral("logo.bmp"), {{"E&xit", ""}}));
                     // Gives the flat menu the bitmap it names, so the placing of the menu is what
                     // is wrong with this CD.
                     cd.write(QStringLiteral("logo.bmp"), bitmapFile());
                 },
                 true, "program-folder-in-root", "Quillora.ini", 0}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The three outcomes are separate: force lets the image be written, the verification passes
// because the image matches the folder, and the status is still Failed because an error was found.
// A caller cannot take Failed to mean that there is no image.
TEST(DiscBuilder, ForceBuildsDespiteErrorsAndStillFails)
{
    CdFolder cd;
    cd.writeStandard();
    QFile::remove(cd.root() + QStringLiteral("/docs/guide.txt"));
    DiscOptions options;
    options.autorun = true;
    options.force = true;
    const DiscReport report = build(cd, options);
    EXPECT_EQ(report.status, DiscReport::Status::Failed);
    EXPECT_TRUE(report.forced);
    EXPECT_TRUE(report.written);
    EXPECT_TRUE(report.verification.ok) << describe(report);
    EXPECT_EQ(codes(report, Severity::Error), QStringList{QStringLiteral("missing-target")});
    EXPECT_TRUE(imagePaths(cd.image(), true).contains(QStringLiteral("Quillora/Quillora.ini")));
}

// What stays off the disc, each said once: the temporary files killed saves left, whatever --exclude names (a
// folder with all it holds, a pattern of names in any letter case, a path). What other machines leave in folders
// is said as information and stays on unless excluded; a desktop.ini at the root is the disc's own.
TEST(DiscBuilder, LeavesOffWhatIsNoPartOfTheDiscAndNamesTheLitter)
{
    CdFolder cd;
    cd.writeStandard();
    for (const char* path :
         {"Quillora/.Quillora.ini.004711.tmp", "Quillora/.quilmore.ini.12.tmp", "docs/.guide.txt.5.tmp", "build/out.o",
          "build/deep/more.o", "docs/old.BAK", "docs/keep/notes.txt", "Thumbs.db", "docs/desktop.ini", "desktop.ini",
          ".DS_Store", "docs/._guide.txt", ".git/HEAD", ".git/objects/Thumbs.db", "docs/.svn/entries", "docs/.tmp"})
        cd.write(QString::fromLatin1(path), "x");
    DiscOptions options;
    options.autorun = true;
    options.exclude = {QStringLiteral("build"), QStringLiteral("*.bak"), QStringLiteral("/docs/keep")};
    const DiscReport report = build(cd, options);
    ASSERT_EQ(report.status, DiscReport::Status::Done) << describe(report);

    QStringList said;
    for (const Finding& f : report.findings) {
        if (f.code == "left-off" || f.code == "litter") {
            said << QString::fromStdString(f.code + ' ' + f.file);
            EXPECT_EQ(f.severity, Severity::Info) << f.file;
        }
    }
    said.sort();
    EXPECT_EQ(said, (QStringList{QStringLiteral("left-off Quillora/.Quillora.ini.004711.tmp"),
                                 QStringLiteral("left-off Quillora/.quilmore.ini.12.tmp"),
                                 QStringLiteral("left-off build"), QStringLiteral("left-off docs/.guide.txt.5.tmp"),
                                 QStringLiteral("left-off docs/keep"), QStringLiteral("left-off docs/old.BAK"),
                                 QStringLiteral("litter .DS_Store"), QStringLiteral("litter .git"),
                                 QStringLiteral("litter Thumbs.db"), QStringLiteral("litter docs/._guide.txt"),
                                 QStringLiteral("litter docs/.svn"), QStringLiteral("litter docs/desktop.ini")}))
        << describe(report);

    const QStringList image = imagePaths(cd.image(), true);
    for (const char* gone : {"Quillora/.Quillora.ini.004711.tmp", "Quillora/.quilmore.ini.12.tmp",
                             "docs/.guide.txt.5.tmp", "build", "build/out.o", "docs/old.BAK", "docs/keep"})
        EXPECT_FALSE(image.contains(QString::fromLatin1(gone))) << gone;
    for (const char* kept : {"Thumbs.db", "docs/desktop.ini", "desktop.ini", ".DS_Store", "docs/._guide.txt",
                             ".git/HEAD", "docs/.svn/entries", "docs/.tmp"})
        EXPECT_TRUE(image.contains(QString::fromLatin1(kept))) << kept;
    // The folder as it was: nothing removed from it.
    EXPECT_TRUE(QFile::exists(cd.root() + QStringLiteral("/Quillora/.Quillora.ini.004711.tmp")));
}

// A menu's target that --exclude leaves off is missing from the disc, and the checks say so before any image.
TEST(DiscBuilder, AnExcludedTargetIsMissing)
{
    CdFolder cd;
    cd.writeStandard();
    DiscOptions options;
    options.autorun = true;
    options.exclude = {QStringLiteral("GUIDE.TXT")};
    const DiscReport report = build(cd, options);
    EXPECT_EQ(report.status, DiscReport::Status::Failed) << describe(report);
    EXPECT_TRUE(codes(report, Severity::Error).contains(QStringLiteral("missing-target"))) << describe(report);
    EXPECT_FALSE(report.written);
}

// Names the CD's Joliet tree cannot hold as they are: the image would not match the folder on Windows.
// The checks refuse them; built all the same, xorriso writes them changed, the verification sees it, and no
// image is left under the target's name.
struct JolietCase {
    std::string name;         // below docs/
    std::string refused = {}; // below docs/, where not the name: the folder whose path is too long already
};

void PrintTo(const JolietCase& c, std::ostream* out)
{
    *out << c.name;
}

class DiscBuilderNames : public ::testing::TestWithParam<JolietCase> {};

TEST_P(DiscBuilderNames, ThatJolietChangesFailTheVerification)
{
    CdFolder cd;
    cd.writeStandard();
    const QString name = QString::fromStdString(GetParam().name);
    const QString refusedPath =
        QStringLiteral("docs/") +
        QString::fromStdString(GetParam().refused.empty() ? GetParam().name : GetParam().refused);
    cd.write(QStringLiteral("docs/") + name, "x");
    QFile old(cd.image());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the image of yesterday");
    old.close();

    DiscOptions options;
    options.autorun = true;
    options.force = true;
    const DiscReport report = build(cd, options);
    EXPECT_EQ(report.status, DiscReport::Status::Failed);
    const Finding* refused = findingWith(report, QStringLiteral("disc-name"));
    ASSERT_NE(refused, nullptr) << describe(report);
    EXPECT_EQ(QString::fromStdString(refused->file), refusedPath);
    EXPECT_EQ(codes(report, Severity::Error).count(QStringLiteral("disc-name")), 1) << describe(report);
    EXPECT_TRUE(report.verification.done);
    EXPECT_FALSE(report.verification.ok);
    const Finding* finding = findingWith(report, QStringLiteral("verify-name"));
    ASSERT_NE(finding, nullptr) << describe(report);
    EXPECT_EQ(QString::fromStdString(finding->file), refusedPath);
    EXPECT_FALSE(report.written);
    QFile kept(cd.image());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the image of yesterday"));
    EXPECT_EQ(cd.besideImages(), QStringList{QStringLiteral("disc.iso")});
}

// Joliet holds 240 bytes a path: 120 characters, "/docs" and the "/" before each name counted (xorriso counts a
// byte for each "/" and lets a deep path have a character or two more, so these are longer still).
const std::string a52(52, 'a'), b53(53, 'b'), b63(63, 'b');
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscBuilderNames,
    ::testing::Values(JolietCase{"a name longer than Joliet holds, which is sixty-four characters.txt"},
                      JolietCase{"back\\slash.txt"}, JolietCase{"line\nbreak.txt"},
                      JolietCase{a52 + "/" + b53 + "/guide.txt"},
                      JolietCase{a52 + "/" + b63 + "/x.txt", a52 + "/" + b63}));

struct UsageCase {
    const char* name;
    // Gets the options already filled in for a good build, so a case changes only what it is
    // about, in the folder or in the options.
    std::function<void(const CdFolder&, DiscOptions&)> prepare;
    // A part of the expected message, not the whole, so the rest of the wording may change.
    const char* says;
};

class DiscBuilderUsage : public ::testing::TestWithParam<UsageCase> {};

// Bad requests end with status Usage and a sentence in usageError, unlike faults in the CD's
// content, which end with Failed and findings.
TEST_P(DiscBuilderUsage, RefusesWithTheReason)
{
    const UsageCase& c = GetParam();
    CdFolder cd;
    cd.writeStandard();
    DiscOptions options;
    options.cdFolder = cd.root();
    options.image = cd.image();
    options.autorun = true;
    c.prepare(cd, options);
    // Not through build(), which would set cdFolder back to the CD's root and so undo the
    // NoSuchFolder case.
    const DiscReport report = DiscBuilder(options).run();
    EXPECT_EQ(report.status, DiscReport::Status::Usage) << describe(report);
    EXPECT_TRUE(report.usageError.contains(QString::fromUtf8(c.says))) << report.usageError.toStdString();
    EXPECT_EQ(cd.besideImages(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscBuilderUsage,
    ::testing::Values(
        UsageCase{"ImageInsideTheCd",
                  [](const CdFolder& cd, DiscOptions& o) { o.image = cd.root() + QStringLiteral("/docs/disc.iso"); },
                  "lies inside the CD folder"},
        UsageCase{"NoSuchFolder",
                  [](const CdFolder& cd, DiscOptions& o) { o.cdFolder = cd.root() + QStringLiteral("/nowhere"); },
                  "is not a folder"},
        UsageCase{"TwoProgramFolders",
                  [](const CdFolder& cd, DiscOptions&) {
                      // A second menu in another folder, its name in different letter case, still
                      // counts as a menu. With two to choose from the builder does not pick one;
                      // it asks for the option.
                      cd.write(QStringLiteral("Other/quillora.INI"), menuFile("Other", "logo.bmp", {}));
                  },
                  "--menu-folder"},
        UsageCase{"MenuFolderWithoutMenu",
                  [](const CdFolder&, DiscOptions& o) { o.menuFolder = QStringLiteral("docs"); },
                  "holds no Quillora.ini"},
        UsageCase{"BadLabel", [](const CdFolder&, DiscOptions& o) { o.label = QStringLiteral("My Disc"); },
                  "for example MY_DISC"},
        UsageCase{"ChecksumsAlreadyThere",
                  [](const CdFolder& cd, DiscOptions& o) {
                      // The small letters matter: on Windows this name and SHA256SUMS are the same
                      // file. The file is empty, so its name alone is enough for the refusal.
                      cd.write(QStringLiteral("sha256sums"), "");
                      o.checksums = true;
                  },
                  "already at the CD's root"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(DiscBuilder, SaysWhichPackageToInstallWhenXorrisoIsMissing)
{
    CdFolder cd;
    cd.writeStandard();
    // PATH now names only a folder of the test's own, where no xorriso lies. Declared after cd, it
    // is restored before the folder goes away.
    const ScopedEnv path("PATH", cd.outside().toUtf8());
    const DiscReport report = build(cd);
    EXPECT_EQ(report.status, DiscReport::Status::Usage);
    EXPECT_TRUE(report.usageError.contains(QStringLiteral("install the Debian package xorriso")));
}

TEST(DiscBuilder, FindsTheProgramFolderNamedOrAlone)
{
    CdFolder cd;
    cd.writeStandard();
    DiscOptions options;
    options.autorun = true;
    options.menuFolder = QStringLiteral("quillora"); // letter case ignored, as on Windows
    const DiscReport report = build(cd, options);
    EXPECT_EQ(report.status, DiscReport::Status::Done) << describe(report);
    // The report gives the name as it is spelled on disk, not as the option spelled it.
    EXPECT_EQ(report.programFolder, QStringLiteral("Quillora"));
}

// SHA256SUMS as sha256sum writes it, read back by sha256sum -c over files of those very names.
TEST(Sha256Sums, NamesWithALineFeedOrABackslashAreEscapedSoSha256sumReadsThem)
{
    QTemporaryDir dir;
    QByteArray sums;
    for (const QString& name : {QStringLiteral("plain.txt"), QStringLiteral("line\nbreak.txt"),
                                QStringLiteral("back\\slash.txt"), QStringLiteral("both\\and\n.txt")}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
        file.close();
        sums += sha256sumsLine(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex(), name);
    }
    QProcess check;
    check.setWorkingDirectory(dir.path());
    check.start(QStringLiteral("sha256sum"),
                {QStringLiteral("--check"), QStringLiteral("--strict"), QStringLiteral("-")});
    ASSERT_TRUE(check.waitForStarted());
    check.write(sums);
    check.closeWriteChannel();
    ASSERT_TRUE(check.waitForFinished());
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString() << sums.toStdString();
    EXPECT_EQ(check.readAllStandardOutput().count(": OK"), 4);
}

TEST(VolumeLabel, IsWhatIso9660AndJolietBothHold)
{
    // The rules these pairs fix: accents are dropped, letters become capitals, each run of other
    // characters becomes one underscore, and none stays at either end. The cut at 16 comes after
    // letters are spelled out: "Straße Æsop Œuvre" gives STRASSE_AESOP_OEUVRE, then
    // STRASSE_AESOP_OE. Where nothing usable is left, the label is QUILLORA.
    const std::pair<const char*, const char*> cases[] = {
        {"Quillora Demo CD", "QUILLORA_DEMO_CD"},
        {"Café Olé!", "CAFE_OLE"},
        {"  -- 2026 --  ", "2026"},
        {"A very long caption for a disc", "A_VERY_LONG_CAPT"},
        {"ends in a gap at sixteen x", "ENDS_IN_A_GAP_AT"},
        {"Fifteen letters ok", "FIFTEEN_LETTERS"}, // cut at sixteen, the gap it ends in is dropped
        {"", "QUILLORA"},
        {"¶ ¶", "QUILLORA"},
        // Letters no decomposition reaches are spelled out before what is left is replaced.
        {"Straße Æsop Œuvre", "STRASSE_AESOP_OE"},
        {"Øresund Þing", "ORESUND_THING"},
    };
    for (const auto& [caption, label] : cases) {
        EXPECT_EQ(volumeLabelFrom(QString::fromUtf8(caption)), QString::fromLatin1(label)) << caption;
        // Ties the two functions together: a label made from a caption must also be one that is
        // accepted when given by hand.
        EXPECT_TRUE(isVolumeLabel(QString::fromLatin1(label)));
    }
    EXPECT_FALSE(isVolumeLabel(QStringLiteral("lower")));
    // 9 letters, an underscore and 7 letters make 17, one more than allowed.
    EXPECT_FALSE(isVolumeLabel(QStringLiteral("SEVENTEEN_LETTERS")));
}

// Information, never an error: an image too big for a CD, and again for a DVD.
TEST(Capacity, SaysWhatAnImageWillNotFit)
{
    // Both limits are inclusive: exactly kCdBytes brings no note, and exactly kDvdBytes still
    // brings the note about the CD. One byte more changes the answer although both sizes print
    // alike, since they are rounded to a tenth of a megabyte of 1,000,000 bytes. The DVD limit
    // lies beyond 32 bits, hence qint64.
    const std::pair<qint64, const char*> cases[] = {
        {0, ""},
        {kCdBytes, ""},
        {kCdBytes + 1, "the image (737.3 MB) is larger than a 700 MB CD holds (737.3 MB): burn it onto a DVD"},
        {944'000'000, "the image (944.0 MB) is larger than a 700 MB CD holds (737.3 MB): burn it onto a DVD"},
        {kDvdBytes, "the image (4700.4 MB) is larger than a 700 MB CD holds (737.3 MB): burn it onto a DVD"},
        {kDvdBytes + 1, "the image (4700.4 MB) is larger than a 4.7 GB DVD holds (4700.4 MB): it needs a "
                        "double-layer DVD or a Blu-ray disc"},
    };
    for (const auto& [bytes, note] : cases)
        EXPECT_EQ(capacityNote(bytes).toStdString(), note) << bytes;
}

// The demo CD as it lies in the source tree, with its own Autorun.inf: the kit's menu program goes in beside
// its menus, and the disc starts.
TEST(DiscBuilder, TheDemoCdBuildsClean)
{
    // Serves only as a place for the image and the kit's program; the CD being built is the demo
    // folder. That is also why build() is not used here: it would put this folder's root in its
    // place.
    CdFolder out;
    out.write(QStringLiteral("kit/Quillora.exe"), QByteArray("MZ the kit's menu program"));
    DiscOptions options;
    // The macro must expand to a string literal, because further down it is joined with
    // "/Autorun.inf" at compile time.
    options.cdFolder = QStringLiteral(QUILLORA_DEMO_FOLDER);
    options.image = out.image();
    options.checksums = true;
    options.kitMenuProgram = out.root() + QStringLiteral("/kit/Quillora.exe");
    const DiscReport report = DiscBuilder(options).run();
    EXPECT_EQ(report.status, DiscReport::Status::Done) << describe(report);
    EXPECT_EQ(codes(report, Severity::Error), QStringList()) << describe(report);
    EXPECT_EQ(codes(report, Severity::Warning), QStringList()) << describe(report);
    EXPECT_TRUE(report.verification.ok);
    EXPECT_EQ(report.programFolder, QStringLiteral("Quillora"));
    EXPECT_EQ(report.label, QStringLiteral("QUILLORA_DEMO_CD"));
    // These bytes occur only in the file written above, so the program on the disc can have come
    // only from the kit.
    EXPECT_EQ(imageFile(out.image(), QStringLiteral("Quillora/Quillora.exe")), QByteArray("MZ the kit's menu program"));
    EXPECT_EQ(imageFile(out.image(), QStringLiteral("Autorun.inf")), [] {
        QFile file(QStringLiteral(QUILLORA_DEMO_FOLDER "/Autorun.inf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
}

// Which menu program the disc gets: the author's own always; else the one named, under its own name (which
// a written Autorun.inf then starts), else the kit's; with none, or with a file that is no Windows program, no
// image at all.
TEST(DiscBuilder, PutsAMenuProgramOnEveryDiscAndNeverReplacesTheAuthorsOwn)
{
    struct Case {
        const char* name;
        bool authorsOwn;
        const char* named;        // --menu-program, a file beside the CD folder; nullptr: none
        const char* kitBytes;     // the kit's own; nullptr: not installed
        const char* expectedFile; // in the image's program folder; nullptr: no image
        const char* expectedBytes;
        const char* expectedCode;
    };
    const Case cases[] = {
        {"the author's own", true, nullptr, "MZ kit", "Quillora.exe", "MZ", nullptr},
        {"the author's own, with one named", true, "Other.exe", "MZ kit", "Quillora.exe", "MZ", "menu-program-kept"},
        {"the kit's", false, nullptr, "MZ kit", "Quillora.exe", "MZ kit", "menu-program-added"},
        {"one named", false, "Menu.exe", "MZ kit", "Menu.exe", "MZ named", "menu-program-added"},
        {"no kit", false, nullptr, nullptr, nullptr, nullptr, "menu-program-missing"},
        {"no program", false, "notes.txt", "MZ kit", nullptr, nullptr, "menu-program-invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CdFolder cd;
        cd.writeStandard();
        QFile::remove(cd.root() + QStringLiteral("/Autorun.inf"));
        if (!c.authorsOwn) {
            ASSERT_TRUE(QFile::remove(cd.root() + QStringLiteral("/Quillora/Quillora.exe")));
        }
        DiscOptions options;
        options.autorun = true;
        options.kitMenuProgram = cd.outside() + QStringLiteral("/kit/Quillora.exe");
        if (c.kitBytes) {
            QDir().mkpath(cd.outside() + QStringLiteral("/kit"));
            QFile kit(options.kitMenuProgram);
            ASSERT_TRUE(kit.open(QIODevice::WriteOnly));
            kit.write(c.kitBytes);
        }
        if (c.named) {
            QDir().mkpath(cd.outside() + QStringLiteral("/given"));
            options.menuProgram = cd.outside() + QStringLiteral("/given/") + QLatin1String(c.named);
            QFile named(options.menuProgram);
            ASSERT_TRUE(named.open(QIODevice::WriteOnly));
            named.write(QByteArray(c.named) == "notes.txt" ? "Plain words." : "MZ named");
        }
        const QStringList before = cd.tree();
        const DiscReport report = build(cd, options);
        if (c.expectedCode) {
            EXPECT_NE(findingWith(report, QLatin1String(c.expectedCode)), nullptr) << describe(report);
        }
        EXPECT_EQ(cd.tree(), before);
        if (!c.expectedFile) {
            EXPECT_EQ(report.status, DiscReport::Status::Failed) << describe(report);
            EXPECT_FALSE(report.written);
            EXPECT_EQ(cd.besideImages(), QStringList());
            continue;
        }
        ASSERT_EQ(report.status, DiscReport::Status::Done) << describe(report);
        EXPECT_EQ(codes(report, Severity::Warning), QStringList()) << describe(report);
        const QString file = QLatin1String(c.expectedFile);
        EXPECT_EQ(imageFile(cd.image(), QStringLiteral("Quillora/") + file), QByteArray(c.expectedBytes));
        EXPECT_EQ(imageFile(cd.image(), QStringLiteral("Autorun.inf")),
                  "[autorun]\r\nopen=Quillora\\" + file.toLatin1() +
                      "\r\nicon=Quillora\\Gen_CD.ico\r\nlabel=Quillora Test Disc\r\n");
    }
}

// A folder without an icon of its own: the drive shows the menu program's, and Autorun.inf names no missing file.
TEST(DiscBuilder, AutorunNamesTheMenuProgramAsTheIconWhenTheFolderHasNone)
{
    CdFolder cd;
    cd.writeStandard();
    ASSERT_TRUE(QFile::remove(cd.root() + QStringLiteral("/Quillora/Gen_CD.ico")));
    DiscOptions options;
    options.autorun = true;
    const DiscReport report = build(cd, options);
    ASSERT_EQ(report.status, DiscReport::Status::Done) << describe(report);
    EXPECT_EQ(codes(report, Severity::Warning), QStringList()) << describe(report);
    EXPECT_EQ(imageFile(cd.image(), QStringLiteral("Autorun.inf")),
              QByteArray("[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Quillora.exe\r\n"
                         "label=Quillora Test Disc\r\n"));
}

// Without the kit's menu program the author is told what is missing and how to get it.
TEST(DiscBuilder, SaysHowToGetTheMenuProgramWhenTheKitHasNone)
{
    CdFolder cd;
    cd.writeStandard();
    ASSERT_TRUE(QFile::remove(cd.root() + QStringLiteral("/Quillora/Quillora.exe")));
    DiscOptions options;
    options.kitMenuProgram = cd.outside() + QStringLiteral("/not-installed/Quillora.exe");
    const DiscReport report = build(cd, options);
    const Finding* missing = findingWith(report, QStringLiteral("menu-program-missing"));
    ASSERT_NE(missing, nullptr) << describe(report);
    EXPECT_EQ(missing->severity, Severity::Error);
    EXPECT_EQ(missing->file, "Quillora/Quillora.exe");
    const QString message = QString::fromStdString(missing->message);
    EXPECT_TRUE(message.contains(options.kitMenuProgram)) << missing->message;
    EXPECT_TRUE(message.contains(QStringLiteral("g++-mingw-w64-i686"))) << missing->message;
    EXPECT_TRUE(message.contains(QStringLiteral("--menu-program FILE"))) << missing->message;
    EXPECT_FALSE(report.written);
}

// A writer that spoils what it wrote: a stand-in xorriso first on PATH runs the real one, then patches bytes of
// the image at one directory record. The layout of the standard CD does not change between two builds, so the
// record is found in a first, sound image.
struct SpoiltRecord {
    const char* name;
    const char* recordName; // the name whose record is patched
    bool joliet;            // in the Joliet tree (UCS-2 names), else the Rock Ridge NM entry
    std::function<void(QByteArray& image, qsizetype record, qsizetype nameAt)> spoil;
    const char* file;
    const char* code;
};

class DiscBuilderSpoilt : public ::testing::TestWithParam<SpoiltRecord> {};

void putLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

TEST_P(DiscBuilderSpoilt, TheVerificationNamesTheFault)
{
    const SpoiltRecord& c = GetParam();
    CdFolder cd;
    cd.writeStandard();
    DiscOptions options;
    options.autorun = true; // Autorun.inf written into the image
    ASSERT_EQ(build(cd, options).status, DiscReport::Status::Done);
    QFile sound(cd.image());
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    QByteArray image = sound.readAll();
    sound.close();

    QByteArray name;
    for (const char ch : QByteArray(c.recordName)) {
        if (c.joliet)
            name.append('\0');
        name.append(ch);
    }
    const qsizetype nameAt = image.indexOf(name);
    ASSERT_GT(nameAt, 33) << c.recordName;
    ASSERT_EQ(image.indexOf(name, nameAt + 1), -1) << "more than one place holds " << c.recordName;
    const QByteArray before = image;
    c.spoil(image, nameAt - 33, nameAt);
    // The patch as dd lines: one byte each, where it differs.
    QString patch;
    for (qsizetype i = 0; i < image.size(); ++i)
        if (image.at(i) != before.at(i))
            patch += QStringLiteral("printf '\\%1' | dd of=\"$out\" bs=1 seek=%2 conv=notrunc status=none\n")
                         .arg(uint(static_cast<unsigned char>(image.at(i))), 3, 8, QLatin1Char('0'))
                         .arg(i);
    ASSERT_FALSE(patch.isEmpty());

    const QString real = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    ASSERT_FALSE(real.isEmpty());
    const QString bin = cd.outside() + QStringLiteral("/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile script(bin + QStringLiteral("/xorriso"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nout=\nprev=\nfor a in \"$@\"; do\n  [ \"$prev\" = -outdev ] && "
                                "out=${a#stdio:}\n  prev=$a\ndone\n\"%1\" \"$@\"\nrc=$?\n[ -n \"$out\" ] || exit "
                                "$rc\n%2exit $rc\n")
                     .arg(real, patch)
                     .toUtf8());
    script.close();
    ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const ScopedEnv path("PATH", (bin + QLatin1Char(':') + qEnvironmentVariable("PATH")).toUtf8());

    options.image = cd.image(QStringLiteral("spoilt.iso"));
    const DiscReport report = build(cd, options);
    EXPECT_EQ(report.status, DiscReport::Status::Failed) << describe(report);
    const Finding* finding = findingWith(report, QString::fromLatin1(c.code));
    ASSERT_NE(finding, nullptr) << describe(report);
    EXPECT_EQ(finding->file, c.file);
    EXPECT_FALSE(QFileInfo::exists(cd.image(QStringLiteral("spoilt.iso"))));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, DiscBuilderSpoilt,
    ::testing::Values(
        // Windows reads one byte fewer than Linux.
        SpoiltRecord{"JolietSize", "guide.txt", true,
                     [](QByteArray& image, qsizetype record, qsizetype) {
                         putLe32(image, record + 10, quint32(std::strlen("The guide to the test disc.\r\n") - 1));
                     },
                     "docs/guide.txt", "verify-size"},
        // Windows reads the file's bytes from another place than Linux does.
        SpoiltRecord{"JolietExtent", "guide.txt", true,
                     [](QByteArray& image, qsizetype record, qsizetype) { putLe32(image, record + 2, 16); },
                     "docs/guide.txt", "verify-checksum"},
        // Linux sees a name the CD folder has not.
        SpoiltRecord{"ExtraName", "guide.txt", false,
                     [](QByteArray& image, qsizetype, qsizetype nameAt) { image[nameAt] = 'x'; }, "docs/xuide.txt",
                     "verify-extra"},
        // Windows finds a folder where the menu names the guide: its Joliet record made a folder's, pointing at
        // the primary tree's docs folder.
        SpoiltRecord{"FolderForAFile", "guide.txt", true,
                     [](QByteArray& image, qsizetype record, qsizetype) {
                         const qsizetype docs = image.indexOf(QByteArray("\x04"
                                                                         "DOCS")) -
                                                32;
                         ASSERT_GT(docs, 0);
                         image[record + 25] = char(image.at(record + 25) | 0x02);
                         for (int i = 2; i < 18; ++i) // extent and size, both byte orders
                             image[record + i] = image.at(docs + i);
                     },
                     "Quillora/Quillora.ini", "verify-target"},
        // Windows finds no Autorun.inf to start the menu with.
        SpoiltRecord{"NoAutorun", "Autorun.inf", true,
                     [](QByteArray& image, qsizetype, qsizetype nameAt) { image[nameAt + 1] = 'B'; }, "Autorun.inf",
                     "verify-autorun"}),
    [](const ::testing::TestParamInfo<SpoiltRecord>& info) { return std::string(info.param.name); });
