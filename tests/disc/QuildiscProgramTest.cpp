// The quildisc program as a script or a person at a terminal meets it: output, exit status, progress,
// and what an interrupted or failing build leaves behind.
#include "DiscTestSupport.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

using namespace quillora::testing;

namespace {

QStringList withCd(const CdFolder& cd, QStringList options)
{
    return options << cd.root() << cd.image();
}

// The state letter of a process ("R", "S", "T" stopped, "Z" ended but not yet waited for), or 0.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() ? text.at(close + 2) : 0;
}

// Stops a process and waits until it is stopped; false when it has ended first.
bool holdStill(qint64 pid)
{
    ::kill(static_cast<pid_t>(pid), SIGSTOP);
    QElapsedTimer clock;
    clock.start();
    for (char state = processState(pid); state != 'T'; state = processState(pid)) {
        if (state == 'Z' || state == 0 || clock.elapsed() > 5000)
            return false;
        QThread::usleep(100);
    }
    return true;
}

// Whether every entry below root, and root itself, last changed (its data or its record) over a second ago by
// the system's clock. Change times cannot be set back, so a test that needs files older than that waits.
bool changedOverASecondAgo(const QString& root)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto older = [&](const QString& path) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return false;
        const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
        const qint64 recent = ns(now) - 1000000000;
        return ns(st.st_mtim) < recent && ns(st.st_ctim) < recent;
    };
    if (!older(root))
        return false;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!older(it.next()))
            return false;
    return true;
}

// The process ids of the xorriso programs quildisc (pid) has started that have not ended yet.
QList<qint64> xorrisoChildren(qint64 pid)
{
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 child = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ..."
        const QString text = QString::fromUtf8(stat.readAll());
        const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
        const QStringList rest = text.mid(close + 2).split(QLatin1Char(' '));
        if (text.contains(QStringLiteral("(xorriso)")) && rest.size() > 1 && rest.at(1).toLongLong() == pid &&
            rest.at(0) != QStringLiteral("Z"))
            found << child;
    }
    return found;
}

// A CD folder big enough that writing and reading it back take a while.
void writeBulk(const CdFolder& cd, int files, int megabytes)
{
    QByteArray block(megabytes * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < files; ++i) {
        for (qsizetype j = 0; j < block.size(); j += 4096)
            block[j] = static_cast<char>(i + j / 4096);
        cd.write(QStringLiteral("data/part%1.bin").arg(i), block);
    }
}

} // namespace

TEST(QuildiscProgram, ReportsLikeACompilerWithItsExitStatus)
{
    CdFolder cd;
    cd.writeStandard();

    ProgramRun done = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(done.exitCode, 0) << done.out.toStdString() << done.err.toStdString();
    EXPECT_TRUE(done.out.contains(QStringLiteral("%1: ").arg(cd.image()))) << done.out.toStdString();
    EXPECT_TRUE(done.out.contains(QStringLiteral("label QUILLORA_TEST_DI, verified: 7 files, 2 folders")))
        << done.out.toStdString();
    EXPECT_EQ(done.err, QString()); // not a terminal: no progress

    QFile::remove(cd.image());
    QFile::remove(cd.root() + QStringLiteral("/docs/guide.txt"));
    const ProgramRun failed = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.out.contains(QStringLiteral("%1/Quillora/Quillora.ini:13: error: button 1 \"&Read the guide\": "
                                                   "\\Docs\\GUIDE.txt is not on the CD")
                                        .arg(cd.root())))
        << failed.out.toStdString();
    EXPECT_TRUE(failed.out.endsWith(QStringLiteral("no image written: 1 error, 0 warnings in 2 menus\n")))
        << failed.out.toStdString();
    EXPECT_FALSE(QFile::exists(cd.image()));

    const ProgramRun quiet = runQuildisc(withCd(cd, {QStringLiteral("--autorun"), QStringLiteral("--quiet")}));
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_EQ(quiet.out.count(QLatin1Char('\n')), 1) << quiet.out.toStdString();

    const ProgramRun usage = runQuildisc({cd.root()});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("quildisc [options] CD-FOLDER IMAGE.iso")));
    const ProgramRun unknown = runQuildisc(withCd(cd, {QStringLiteral("--burn")}));
    EXPECT_EQ(unknown.exitCode, 2);
}

TEST(QuildiscProgram, JsonHoldsTheFindingsTheSizeAndTheVerification)
{
    CdFolder cd;
    cd.writeStandard();
    cd.write(
        QStringLiteral("Quillora/Quillora.ini"),
        menuFile(QStringLiteral("Json"), QStringLiteral("logo.bmp"),
                 {{QStringLiteral("&Setup"), QStringLiteral("E:\\setup.exe")}, {QStringLiteral("E&xit"), QString()}}));
    const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--json"), QStringLiteral("--autorun")}));
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(json.value(QStringLiteral("status")).toInt(), 0);
    EXPECT_TRUE(json.value(QStringLiteral("written")).toBool());
    EXPECT_EQ(json.value(QStringLiteral("imageSize")).toInteger(), QFileInfo(cd.image()).size());
    EXPECT_EQ(json.value(QStringLiteral("label")).toString(), QStringLiteral("JSON"));
    const QJsonObject verification = json.value(QStringLiteral("verification")).toObject();
    EXPECT_TRUE(verification.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(verification.value(QStringLiteral("files")).toInt(), 7);
    bool otherDrive = false;
    for (const QJsonValue& value : json.value(QStringLiteral("findings")).toArray()) {
        const QJsonObject f = value.toObject();
        if (f.value(QStringLiteral("code")).toString() == QStringLiteral("other-drive")) {
            otherDrive = true;
            EXPECT_EQ(f.value(QStringLiteral("file")).toString(), QStringLiteral("Quillora/Quillora.ini"));
            EXPECT_EQ(f.value(QStringLiteral("line")).toInt(), 13);
            EXPECT_EQ(f.value(QStringLiteral("severity")).toString(), QStringLiteral("warning"));
        }
    }
    EXPECT_TRUE(otherDrive) << run.out.toStdString();
}

// A menu file far larger than any menu is refused unread (its size checked first), and no image is made.
TEST(QuildiscProgram, AMenuFileLargerThanAnyMenuIsNotRead)
{
    CdFolder cd;
    cd.writeStandard();
    QFile menu(cd.root() + QStringLiteral("/Quillora/Quillora.ini"));
    ASSERT_TRUE(menu.open(QIODevice::ReadWrite));
    ASSERT_TRUE(menu.resize(16 * 1024 * 1024 + 1)); // sparse
    menu.close();
    const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Quillora.ini: error: the menu file is 16777217 bytes, more than a "
                                                "menu file may hold (16 MB): it is not read [unreadable-menu]")))
        << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(cd.image()));
}

TEST(QuildiscProgram, HelpAndVersion)
{
    const ProgramRun help = runQuildisc({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part :
         {"CD-FOLDER", "IMAGE.iso", "--autorun", "--checksums", "--label", "--menu-folder", "--force", "--quiet",
          "--json", "--keep <NAME>", "--exclude <PATTERN>", "Not available on Windows", "xorriso",
          "\nExit status:\n  0  the image is written", "\n  1  the checks found errors", "\n  2  bad usage"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(part))) << part;
    const ProgramRun noPattern =
        runQuildisc({QStringLiteral("--exclude="), QStringLiteral("cd"), QStringLiteral("x.iso")});
    EXPECT_EQ(noPattern.exitCode, 2);
    EXPECT_TRUE(noPattern.err.startsWith(QStringLiteral("quildisc: --exclude needs a pattern")))
        << noPattern.err.toStdString();
    const ProgramRun version = runQuildisc({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("quildisc 2.0.0\n"));

    // The CD folder and the image, nothing less and nothing more.
    CdFolder cd;
    cd.writeStandard();
    for (const QStringList& arguments : {QStringList{}, QStringList{cd.root()},
                                         QStringList{cd.root(), cd.image(), cd.outside() + QStringLiteral("/x.iso")}}) {
        const ProgramRun bad = runQuildisc(arguments);
        EXPECT_EQ(bad.exitCode, 2) << arguments.size();
        EXPECT_TRUE(bad.err.startsWith(QStringLiteral("quildisc: give the CD folder and the image")))
            << bad.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(cd.image()));
    }
}

TEST(QuildiscProgram, RefusesStandardOutputAsTheImage)
{
    CdFolder cd;
    cd.writeStandard();
    const auto names = [&] {
        return QDir(cd.outside()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = names();
    QProcess process;
    process.setWorkingDirectory(cd.outside());
    process.start(QStringLiteral(QUILDISC_PROGRAM), {QStringLiteral("--autorun"), cd.root(), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("quildisc: the image cannot go to standard output")))
        << err.toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(cd.outside() + QStringLiteral("/-")));
    EXPECT_EQ(names(), before) << "nothing written beside the CD folder";
}

// A terminal gets one line that rewrites itself; a pipe gets none of it.
namespace {

// A stand-in xorriso in a folder of the test's own, first on PATH while it is held: the shell snippet runs
// with $REAL (the real xorriso) and the arguments, so a test makes a fault happen at exactly one moment.
// PATH is set in the test's own process, which quildisc inherits (a child modifier may share its memory).
class XorrisoWrapper {
public:
    XorrisoWrapper(const CdFolder& cd, const QString& snippet)
    {
        const QString real = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
        const QString bin = cd.outside() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        QFile wrapper(bin + QStringLiteral("/xorriso"));
        EXPECT_TRUE(wrapper.open(QIODevice::WriteOnly | QIODevice::Truncate));
        wrapper.write(QStringLiteral("#!/bin/sh\nREAL='%1'\n%2\n").arg(real, snippet).toUtf8());
        wrapper.close();
        wrapper.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        path_.set((bin + QLatin1Char(':')).toUtf8() + qgetenv("PATH"));
    }

private:
    ScopedEnv path_{"PATH"};
};

} // namespace

TEST(QuildiscProgram, ShowsProgressOnATerminalOnly)
{
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        GTEST_SKIP() << "script (util-linux) is needed to give quildisc a terminal";
    CdFolder cd;
    cd.writeStandard();
    writeBulk(cd, 8, 4);
    QProcess process;
    // The image is written as onto a slow disc: xorriso held still most of the time, so that its progress
    // reports come while it writes however fast the machine is.
    std::optional<XorrisoWrapper> slow(
        std::in_place, cd,
        QStringLiteral("exec 3<&0\n\"$REAL\" \"$@\" <&3 3<&- & child=$!\n"
                       "while :; do case $(cut -d' ' -f3 /proc/$child/stat 2>/dev/null) in ''|Z) break ;; esac\n"
                       "kill -STOP $child 2>/dev/null; sleep 0.2; kill -CONT $child 2>/dev/null; sleep 0.02; done\n"
                       "wait $child"));
    // script runs the command on a new pseudo-terminal and copies what it writes to our pipe.
    const QString command =
        QStringLiteral("'%1' --autorun '%2' '%3'").arg(QStringLiteral(QUILDISC_PROGRAM), cd.root(), cd.image());
    process.start(script, {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString seen = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 0) << seen.toStdString();
    EXPECT_TRUE(seen.contains(QRegularExpression(QStringLiteral("\rquildisc: writing +\\d+\\.\\d% +\\d+\\.\\d MB/s"))))
        << seen.toStdString();
    // The read-back tells its percent and speed too, and ends at the whole.
    EXPECT_TRUE(
        seen.contains(QRegularExpression(QStringLiteral("\rquildisc: verifying +\\d+\\.\\d% +\\d+\\.\\d MB/s"))))
        << seen.toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("\rquildisc: verifying 100.0%"))) << seen.toStdString();

    QFile::remove(cd.image());
    slow.reset();
    const ProgramRun piped = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_FALSE(piped.out.contains(QLatin1Char('\r')));
    EXPECT_EQ(piped.err, QString());
}

// However the build is interrupted, the image of before stays as it was and nothing else is left.
struct Interruption {
    const char* name;
    int xorrisoRun; // 1: the run that writes the image is killed; 0: quildisc itself gets the signal while writing
    int signal = SIGTERM;
};

class QuildiscInterrupted : public ::testing::TestWithParam<Interruption> {};

TEST_P(QuildiscInterrupted, LeavesNoImage)
{
    const Interruption& c = GetParam();
    CdFolder cd;
    cd.writeStandard();
    writeBulk(cd, 12, 8);
    QFile old(cd.image());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the image of yesterday");
    old.close();

    QProcess quildisc;
    quildisc.start(QStringLiteral(QUILDISC_PROGRAM), withCd(cd, {QStringLiteral("--autorun")}));
    ASSERT_TRUE(quildisc.waitForStarted());
    const qint64 pid = quildisc.processId();
    QList<qint64> seen;
    bool interrupted = false;
    QElapsedTimer clock;
    clock.start();
    while (!interrupted && quildisc.state() == QProcess::Running && clock.elapsed() < 60000) {
        for (qint64 child : xorrisoChildren(pid)) {
            if (seen.contains(child))
                continue;
            seen << child;
            // Held still the moment it is seen, so it cannot finish before it is ended; one that has
            // finished already cannot be interrupted and is passed over.
            if (!holdStill(child))
                continue;
            if (c.xorrisoRun == 0) {
                ::kill(static_cast<pid_t>(pid), c.signal);
                ::kill(static_cast<pid_t>(child), SIGCONT);
                interrupted = true;
            } else if (seen.size() == c.xorrisoRun || (c.xorrisoRun > 1 && seen.size() > 1)) {
                ::kill(static_cast<pid_t>(child), SIGKILL);
                interrupted = true;
            } else {
                ::kill(static_cast<pid_t>(child), SIGCONT);
            }
        }
        quildisc.waitForFinished(1);
    }
    ASSERT_TRUE(interrupted) << "no xorriso run was caught";
    ASSERT_TRUE(quildisc.waitForFinished(60000));
    const QString out = QString::fromUtf8(quildisc.readAllStandardOutput());
    EXPECT_EQ(quildisc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quildisc.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(c.xorrisoRun == 0 ? QStringLiteral("interrupted") : QStringLiteral("xorriso")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("no image written"))) << out.toStdString();
    QFile kept(cd.image());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the image of yesterday"));
    EXPECT_EQ(cd.besideImages(), QStringList{QStringLiteral("disc.iso")});
    for (qint64 child : seen)
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1/stat").arg(child)) &&
                     xorrisoChildren(pid).contains(child));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuildiscInterrupted,
                         ::testing::Values(Interruption{"WriterKilled", 1}, Interruption{"QuildiscTerminated", 0},
                                           Interruption{"TerminalClosed", 0, SIGHUP}),
                         [](const ::testing::TestParamInfo<Interruption>& info) {
                             return std::string(info.param.name);
                         });

// Killed outright, quildisc cannot end xorriso or remove the temporary image: xorriso dies with it, and the
// next build names the image left over.
TEST(QuildiscProgram, KilledItTakesXorrisoAlongAndTheNextBuildNamesWhatIsLeft)
{
    CdFolder cd;
    cd.writeStandard();
    writeBulk(cd, 2, 2);
    // Killed, quildisc cannot remove its own temporary folder: it goes in one this test removes.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), scratch.path());
    QProcess quildisc;
    quildisc.setProcessEnvironment(environment);
    quildisc.start(QStringLiteral(QUILDISC_PROGRAM), withCd(cd, {QStringLiteral("--autorun")}));
    ASSERT_TRUE(quildisc.waitForStarted());
    const qint64 pid = quildisc.processId();
    qint64 writer = 0;
    QElapsedTimer clock;
    clock.start();
    while (writer == 0 && quildisc.state() == QProcess::Running && clock.elapsed() < 60000) {
        const QList<qint64> children = xorrisoChildren(pid);
        if (!children.isEmpty() && holdStill(children.first()))
            writer = children.first();
        quildisc.waitForFinished(1);
    }
    ASSERT_NE(writer, 0) << "the writing xorriso was not caught";
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    ASSERT_TRUE(quildisc.waitForFinished(30000));
    // Held still, the writer cannot finish by itself: it must be ended (gone, or a zombie waiting for
    // whoever reaps orphans).
    const bool ended = QTest::qWaitFor([&] { return processState(writer) == 0 || processState(writer) == 'Z'; }, 20000);
    EXPECT_TRUE(ended) << "xorriso is left as " << processState(writer);
    if (!ended)
        ::kill(static_cast<pid_t>(writer), SIGKILL);

    const QStringList left = cd.besideImages().filter(QStringLiteral(".part"));
    ASSERT_EQ(left.size(), 1) << cd.besideImages().join(QLatin1Char(' ')).toStdString();
    const ProgramRun next = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(next.exitCode, 0) << next.out.toStdString();
    EXPECT_TRUE(next.out.contains(cd.outside() + QLatin1Char('/') + left.first() +
                                  QStringLiteral(": warning: a temporary image left by an earlier build")))
        << next.out.toStdString();
}

// A disk that takes no more than a megabyte per file, made real below the product: the limit and the
// ignored SIGXFSZ pass from quildisc to the xorriso it starts, whose write then fails.
TEST(QuildiscProgram, AFailedWriteLeavesNoImage)
{
    CdFolder cd;
    cd.writeStandard();
    writeBulk(cd, 2, 2);
    const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}), [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024 * 1024, 1024 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("xorriso failed"))) << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(cd.image()));
    EXPECT_EQ(cd.besideImages(), QStringList());
}

// A file that changes after quildisc has read it and before xorriso does: the image holds other bytes than
// quildisc's checksums (and SHA256SUMS) say, and the verification must refuse it.
// A file changed after quildisc has read it and before xorriso writes it: the stand-in xorriso makes the change
// the moment quildisc tells it to write, which is after quildisc has hashed the folder.
TEST(QuildiscProgram, AFileChangedDuringTheBuildFailsTheVerification)
{
    CdFolder cd;
    cd.writeStandard();
    writeBulk(cd, 4, 4);
    cd.write(QStringLiteral("zz/last.bin"), QByteArray(1000, 'a'));
    const XorrisoWrapper wrapper(
        cd, QStringLiteral("while IFS= read -r line; do\n"
                           "  case $line in -end) head -c 1000 /dev/zero | tr '\\0' b >'%1/zz/last.bin' ;; esac\n"
                           "  printf '%s\\n' \"$line\"\n"
                           "done | \"$REAL\" \"$@\"")
                .arg(cd.root()));
    const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun"), QStringLiteral("--checksums")}));
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    // The image holds the new bytes, SHA256SUMS the old ones.
    EXPECT_TRUE(run.out.contains(QStringLiteral("%1/zz/last.bin: error: the image holds what the CD folder holds now, "
                                                "but not what quildisc read first: it changed while the image was "
                                                "being built")
                                     .arg(cd.root())))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("[verify-changed]")));
    EXPECT_FALSE(QFile::exists(cd.image()));
    EXPECT_EQ(cd.besideImages(), QStringList());
}

// A menu or Autorun.inf changed by someone else right after quildisc first read it, the change made below the
// program by the fault shim: the checks saw the old bytes, the image would hold the new ones, which nobody
// checked (a sub-menu that is not there, a program that is not there).
TEST(QuildiscProgram, AFileChangedAfterItWasCheckedGivesNoImage)
{
    const struct {
        const char* file;
        QByteArray changed;
    } cases[] = {
        {"Quillora/Quillora.ini",
         menuFile(QStringLiteral("Quillora Test Disc"), QStringLiteral("logo.bmp"),
                  {{QStringLiteral("&More"), QStringLiteral("quilgone.ini")}, {QStringLiteral("E&xit"), QString()}})},
        {"Autorun.inf", "[autorun]\r\nopen=Quillora\\Missing.exe\r\nicon=Quillora\\Gen_CD.ico\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CdFolder cd;
        cd.writeStandard();
        cd.write(QStringLiteral("Autorun.inf"),
                 "[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Gen_CD.ico\r\n");
        const QString changed = cd.outside() + QStringLiteral("/changed");
        QFile file(changed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.changed) == c.changed.size());
        file.close();
        const QString target = cd.root() + QLatin1Char('/') + QLatin1String(c.file);
        const auto variables = withFaultShim(
            {{QStringLiteral("QUILLORA_SHIM_CHANGE"), target}, {QStringLiteral("QUILLORA_SHIM_CHANGE_TO"), changed}});
        if (variables.empty())
            GTEST_SKIP() << "no fault shim in this build";
        const ProgramRun run = runQuildisc(withCd(cd, {}), {}, variables);
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("%1/%2: error: ").arg(cd.root(), QLatin1String(c.file)) +
                                     QStringLiteral("the image holds what the CD folder holds now, but not what "
                                                    "quildisc read first")))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("[verify-changed]")));
        EXPECT_FALSE(QFile::exists(cd.image()));
        EXPECT_EQ(cd.besideImages(), QStringList{QStringLiteral("changed")});
        // The shim did change the file: the check saw one menu, the folder holds the other.
        QFile now(target);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        EXPECT_EQ(now.readAll(), c.changed);
    }
}

// The image cannot be read back: the system gives an I/O error for the sectors of the files' bytes or of the folders
// (the fault shim, below quildisc), or the writer left the image short of the files' bytes. That is a read error
// with its reason, never a file whose bytes differ, and no image gets the name.
TEST(QuildiscProgram, AnImageThatCannotBeReadBackIsAReadErrorNotAMismatch)
{
    // Where the guide's bytes lie: the standard CD's layout does not change between two builds.
    qsizetype at = -1;
    {
        CdFolder sound;
        sound.writeStandard();
        ASSERT_EQ(runQuildisc(withCd(sound, {QStringLiteral("--autorun")})).exitCode, 0);
        QFile image(sound.image());
        ASSERT_TRUE(image.open(QIODevice::ReadOnly));
        at = image.readAll().indexOf("The guide to the test disc.");
    }
    ASSERT_GT(at, 16 * 2048);
    ASSERT_EQ(at % 2048, 0);
    const QString offset = QString::number(at);
    const auto failingFrom = [](qsizetype from) {
        return withFaultShim({{QStringLiteral("QUILLORA_SHIM_PREAD_ERRNO"), QString::number(EIO)},
                              {QStringLiteral("QUILLORA_SHIM_PREAD_NAME"), QStringLiteral(".disc.iso.")},
                              {QStringLiteral("QUILLORA_SHIM_PREAD_FROM"), QString::number(from)}});
    };
    const QString ioError = QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(EIO)));
    const struct {
        const char* name;
        QString snippet; // the stand-in xorriso
        bool shimmed;
        std::vector<std::pair<QString, QString>> variables;
        QString says; // after "the image "
    } cases[] = {
        {"the files' sectors give an I/O error", QStringLiteral("exec \"$REAL\" \"$@\""), true, failingFrom(at),
         QStringLiteral("cannot be read at byte \\d+: ") + ioError},
        // The volume descriptors, where the reading starts.
        {"the folders' sectors give an I/O error", QStringLiteral("exec \"$REAL\" \"$@\""), true,
         failingFrom(16 * 2048), QStringLiteral("cannot be read at byte 32768: ") + ioError},
        {"the image ends before the files' bytes",
         QStringLiteral("\"$REAL\" \"$@\"; status=$?\n"
                        "prev=; for a do if [ \"$prev\" = -outdev ]; then truncate -s %1 \"${a#stdio:}\"; fi; "
                        "prev=$a; done\nexit $status")
             .arg(offset),
         false,
         {},
         QStringLiteral("ends at byte %1, before the bytes of [^ ]+ in it").arg(offset)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shimmed && c.variables.empty()) {
            std::cout << "no fault shim in this build: " << c.name << " not run\n";
            continue;
        }
        CdFolder cd;
        cd.writeStandard();
        const XorrisoWrapper wrapper(cd, c.snippet);
        const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}), {}, c.variables);
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("error: reading the image back: the image ") +
                                                        c.says + QStringLiteral(" \\[verify-failed\\]"))))
            << run.out.toStdString();
        for (const char* mismatch : {"[verify-checksum]", "[verify-size]", "[verify-missing]"})
            EXPECT_FALSE(run.out.contains(QLatin1String(mismatch))) << run.out.toStdString();
        EXPECT_FALSE(QFile::exists(cd.image()));
        EXPECT_EQ(cd.besideImages(), QStringList());
    }
}

// A file of the CD folder becomes a FIFO after the folder was listed and before quildisc reads it (the fault shim
// swaps it in just before that open): the build says it cannot read it and writes no image, rather than waiting
// for a writer that never comes.
TEST(QuildiscProgram, AFileSwappedForAFifoBeforeItIsReadIsRefusedNotWaitedOn)
{
    CdFolder cd;
    cd.writeStandard();
    cd.write(QStringLiteral("docs/data.bin"), QByteArray(4096, 'd'));
    const auto variables =
        withFaultShim({{QStringLiteral("QUILLORA_SHIM_SWAP_ENTRY"), cd.root() + QStringLiteral("/docs/data.bin")},
                       {QStringLiteral("QUILLORA_SHIM_SWAP_ENTRY_TO"), QString()},
                       {QStringLiteral("QUILLORA_SHIM_SWAP_ENTRY_KIND"), QStringLiteral("fifo")},
                       {QStringLiteral("QUILLORA_SHIM_SWAP_ENTRY_AT"), QStringLiteral("1")}});
    if (variables.empty())
        GTEST_SKIP() << "no fault shim in this build";
    // The shim is quildisc's alone: xorriso is started without it.
    const XorrisoWrapper wrapper(cd, QStringLiteral("exec env -u LD_PRELOAD \"$REAL\" \"$@\""));
    const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}), {}, variables);
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("%1/docs/data.bin: error: cannot be read: not a regular file").arg(cd.root())))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("no image written"))) << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(cd.image()));
    EXPECT_EQ(cd.besideImages(), QStringList());
}

// quildisc finds the kit's menu program where the kit installs it, share/quillora beside its bin/ folder, and
// without it says so and writes no image; --menu-program names another.
TEST(QuildiscProgram, TakesTheKitsMenuProgramFromBesideItsOwnFolder)
{
    CdFolder cd;
    cd.writeStandard();
    ASSERT_TRUE(QFile::remove(cd.root() + QStringLiteral("/Quillora/Quillora.exe")));
    const QString install = cd.outside() + QStringLiteral("/install");
    QDir().mkpath(install + QStringLiteral("/bin"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILDISC_PROGRAM), install + QStringLiteral("/bin/quildisc")));
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.start(install + QStringLiteral("/bin/quildisc"), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()));
    };

    const auto [missingStatus, missing] = run(withCd(cd, {}));
    EXPECT_EQ(missingStatus, 1);
    EXPECT_TRUE(missing.contains(QStringLiteral("%1/Quillora/Quillora.exe: error: the program folder has no "
                                                "Quillora.exe, and the kit's own menu program is not installed (%2/"
                                                "share/quillora/Quillora.exe)")
                                     .arg(cd.root(), install)))
        << missing.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("apt-get install g++-mingw-w64-i686"))) << missing.toStdString();
    EXPECT_FALSE(QFile::exists(cd.image()));

    QDir().mkpath(install + QStringLiteral("/share/quillora"));
    QFile kit(install + QStringLiteral("/share/quillora/Quillora.exe"));
    ASSERT_TRUE(kit.open(QIODevice::WriteOnly));
    kit.write("MZ the kit's own");
    kit.close();
    const auto [kitStatus, kitOut] = run(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(kitStatus, 0) << kitOut.toStdString();
    EXPECT_EQ(imageFile(cd.image(), QStringLiteral("Quillora/Quillora.exe")), QByteArray("MZ the kit's own"));

    QFile::remove(cd.image());
    QFile other(cd.outside() + QStringLiteral("/Other.exe"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("MZ another");
    other.close();
    const auto [namedStatus, namedOut] =
        run(withCd(cd, {QStringLiteral("--autorun"), QStringLiteral("--menu-program"), other.fileName()}));
    EXPECT_EQ(namedStatus, 0) << namedOut.toStdString();
    EXPECT_EQ(imageFile(cd.image(), QStringLiteral("Quillora/Other.exe")), QByteArray("MZ another"));
    EXPECT_EQ(imageFile(cd.image(), QStringLiteral("Autorun.inf")),
              QByteArray("[autorun]\r\nopen=Quillora\\Other.exe\r\nicon=Quillora\\Gen_CD.ico\r\n"
                         "label=Quillora Test Disc\r\n"));
}

// A temporary folder that cannot be made (TMPDIR not there, a file, a folder that cannot be written) fails the
// build with the reason; an image from before is kept as it was, and nothing is taken for missing from the image.
TEST(QuildiscProgram, ATemporaryFolderThatCannotBeMadeFailsTheBuildAndKeepsTheImage)
{
    const struct {
        const char* name;
        const char* reason;
        bool permission;
    } cases[] = {
        {"missing", "No such file or directory", false},
        {"file", "Not a directory", false},
        {"read-only", "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.permission && ::geteuid() == 0) {
            std::cout << "skipped " << c.name << ": root writes anything\n";
            continue;
        }
        CdFolder cd;
        cd.writeStandard();
        QFile old(cd.image());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the image of yesterday");
        old.close();
        const QString places = cd.outside() + QStringLiteral("/places");
        ASSERT_TRUE(QDir().mkpath(places));
        const QString folder = places + QLatin1Char('/') + QLatin1String(c.name);
        if (QLatin1String(c.name) == QLatin1String("file")) {
            QFile file(folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else if (c.permission) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        }
        const ProgramRun run =
            runQuildisc(withCd(cd, {QStringLiteral("--autorun")}), {}, {{QStringLiteral("TMPDIR"), folder}});
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(
            QStringLiteral("error: cannot make a temporary folder in %1: %2 [temporary-folder]").arg(folder, c.reason)))
            << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("verify-"))) << run.out.toStdString();
        QFile kept(cd.image());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("the image of yesterday"));
        EXPECT_EQ(cd.besideImages(), QStringList{QStringLiteral("disc.iso")});
    }
}

// A file changed after xorriso has written it: the folder as it stands at the end is what the image is held
// to. A stand-in xorriso on PATH runs the real one, then makes the change at exactly that moment: the bytes
// written in place, the same with the file's times put back as they were, or the file replaced by another
// of the same size and times. The folder is older than a second, so quildisc's record of what each file was
// when it was hashed (not a second reading) is what has to notice.
TEST(QuildiscProgram, AFileChangedAtAnyMomentOfTheBuildIsCaughtAndNamed)
{
    struct Change {
        const char* name;
        const char* shell; // run in the CD folder
        const char* said = "the image holds other bytes than the CD folder";
    };
    const Change changes[] = {
        {"Written", "printf b | dd of=data/late.bin bs=1 seek=100 conv=notrunc 2>/dev/null"},
        {"WrittenTimesKept", "touch -r data/late.bin ../bin/when && printf b | dd of=data/late.bin bs=1 seek=100 "
                             "conv=notrunc 2>/dev/null && touch -r ../bin/when data/late.bin"},
        {"Replaced", "cp -p data/late.bin ../bin/other && printf b | dd of=../bin/other bs=1 seek=100 conv=notrunc "
                     "2>/dev/null && touch -r data/late.bin ../bin/other && mv ../bin/other data/late.bin"},
        {"Removed", "rm data/late.bin", "is no longer a file in the CD folder"},
    };
    CdFolder folders[std::size(changes)];
    for (const CdFolder& cd : folders) {
        cd.writeStandard();
        cd.write(QStringLiteral("data/late.bin"), QByteArray(4096, 'a'));
    }
    for (const CdFolder& cd : folders)
        ASSERT_TRUE(QTest::qWaitFor([&] { return changedOverASecondAgo(cd.root()); }, 10000));
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        const Change& change = changes[i];
        const CdFolder& cd = folders[i];
        SCOPED_TRACE(change.name);
        const XorrisoWrapper wrapper(
            cd, QStringLiteral("\"$REAL\" \"$@\"\nstatus=$?\ncase \" $* \" in *' -outdev '*) (cd '%1' && %2) ;; "
                               "esac\nexit $status")
                    .arg(cd.root(), QString::fromUtf8(change.shell)));
        const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("%1/data/late.bin: error: %2").arg(cd.root(), change.said)))
            << run.out.toStdString();
        // A change, whichever bytes the image holds.
        EXPECT_TRUE(run.out.contains(QStringLiteral("[verify-changed]"))) << run.out.toStdString();
        EXPECT_FALSE(QFile::exists(cd.image()));
        EXPECT_EQ(cd.besideImages(), QStringList());
    }
}

TEST(QuildiscProgram, RefusesATargetThatIsNoRegularFileAndTouchesNothing)
{
    CdFolder cd;
    cd.writeStandard();
    struct Target {
        const char* name;
        std::function<bool(const QByteArray&)> make; // false: cannot be made here
        mode_t type;
        const char* says;
    };
    const Target targets[] = {
        {"nulldev", [](const QByteArray& p) { return ::mknod(p.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         S_IFCHR, "is a device"},
        {"pipe", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0644) == 0; }, S_IFIFO, "is a pipe"},
        {"socket",
         [](const QByteArray& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             if (fd < 0 || p.size() >= static_cast<qsizetype>(sizeof address.sun_path))
                 return false;
             std::memcpy(address.sun_path, p.constData(), static_cast<std::size_t>(p.size()));
             const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(fd);
             return bound;
         },
         S_IFSOCK, "is a socket"},
        {"folder.iso", [](const QByteArray& p) { return ::mkdir(p.constData(), 0755) == 0; }, S_IFDIR, "is a folder"},
        {"linked.iso",
         [](const QByteArray& p) {
             return ::mkfifo((p + ".fifo").constData(), 0644) == 0 &&
                    ::symlink((p + ".fifo").constData(), p.constData()) == 0;
         },
         S_IFIFO, "is a pipe"},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        const QString image = cd.image(QString::fromLatin1(t.name));
        const QByteArray path = QFile::encodeName(image);
        if (!t.make(path)) {
            std::cerr << "skipped " << t.name << ": cannot be made here\n";
            continue;
        }
        const QStringList before = cd.besideImages();
        const ProgramRun run = runQuildisc({QStringLiteral("--autorun"), cd.root(), image});
        EXPECT_EQ(run.exitCode, 2) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(t.says))) << run.err.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, t.type);
        EXPECT_EQ(cd.besideImages(), before);
    }
}

// An image written over an older one keeps the old one's mode, set-id and sticky bits included.
TEST(QuildiscProgram, AReplacedImageKeepsItsMode)
{
    CdFolder cd;
    cd.writeStandard();
    for (const mode_t mode : {mode_t(0444), mode_t(0600), mode_t(04755), mode_t(02640), mode_t(01664)}) {
        SCOPED_TRACE(mode);
        {
            QFile old(cd.image());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("yesterday");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(cd.image()).constData(), mode), 0);
        const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
        ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(cd.image()).constData(), &st), 0);
        EXPECT_GT(st.st_size, 9);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

TEST(QuildiscProgram, AnImageWithAnotherLabelOrAStatusOfSorryFails)
{
    struct Case {
        const char* name;
        const char* snippet;
        const char* says;
    };
    const Case cases[] = {
        // The writer is given another volume id than quildisc asked for.
        {"OtherLabel", "sed -u 's/^-volid .*/-volid \"OTHER_LABEL\"/' | \"$REAL\" \"$@\"",
         "the image's volume label is \"OTHER_LABEL\", not QUILLORA_TEST_DI [verify-label]"},
        // The writer's standard input ends after the first line (quildisc gone before it said all): xorriso
        // must write nothing, and the run is a failure.
        {"InputCutShort", "head -n 1 | \"$REAL\" \"$@\"", "xorriso failed"},
        // The writer does its work, then ends with xorriso's status for a SORRY event.
        {"Sorry", "\"$REAL\" \"$@\"; case \" $* \" in *' -outdev '*) exit 32 ;; esac", "xorriso failed"},
        // The image is cut short after it is written: its folders cannot be read back.
        {"CutShort",
         "\"$REAL\" \"$@\"; status=$?\n"
         "prev=; for a do if [ \"$prev\" = -outdev ]; then truncate -s 36000 \"${a#stdio:}\"; fi; prev=$a; done\n"
         "exit $status",
         "error: reading the image back: the image holds no complete set of volume descriptors [verify-failed]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CdFolder cd;
        cd.writeStandard();
        const XorrisoWrapper wrapper(cd, QString::fromUtf8(c.snippet));
        const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.says))) << run.out.toStdString();
        EXPECT_FALSE(QFile::exists(cd.image()));
        EXPECT_EQ(cd.besideImages(), QStringList());
    }
}

// Names in the CD folder are handed to xorriso as names: "[a].txt" is not the pattern that matches "a.txt",
// and "*.txt" not every .txt file.
TEST(QuildiscProgram, NamesHandedToXorrisoAreNeverPatterns)
{
    CdFolder cd;
    cd.writeStandard();
    cd.write(QStringLiteral("docs/[a].txt"), "bracketed and unique");
    cd.write(QStringLiteral("docs/a.txt"), "plain");
    ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("verified: 9 files"))) << run.out.toStdString();
    EXPECT_EQ(imageFile(cd.image(), QStringLiteral("docs/[a].txt")), QByteArray("bracketed and unique"));

    // The bytes of [a].txt spoilt in the image after it is written: only a check of that very name finds it.
    QFile::remove(cd.image());
    {
        const XorrisoWrapper spoiler(
            cd, QStringLiteral("\"$REAL\" \"$@\"; status=$?\n"
                               "prev=; for a do if [ \"$prev\" = -outdev ]; then out=${a#stdio:}; fi; "
                               "prev=$a; done\n"
                               "if [ -n \"$out\" ]; then at=$(grep -obUa 'bracketed and unique' \"$out\" "
                               "| head -n1 | cut -d: -f1); printf X | dd of=\"$out\" bs=1 seek=$at "
                               "conv=notrunc 2>/dev/null; fi\nexit $status"));
        run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    }
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("%1/docs/[a].txt: error: the image holds other bytes than the CD "
                                                "folder")
                                     .arg(cd.root())))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("[verify-checksum]"))) << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(cd.image()));
    QFile::remove(cd.root() + QStringLiteral("/docs/a.txt"));

    // "*" is no name Windows opens: refused, and built all the same it is still checked as itself.
    QFile::remove(cd.image());
    cd.write(QStringLiteral("docs/*.txt"), "starred");
    run = runQuildisc(withCd(cd, {QStringLiteral("--autorun"), QStringLiteral("--force"), QStringLiteral("--json")}));
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QStringList codes;
    for (const QJsonValue& f : json.value(QStringLiteral("findings")).toArray())
        codes << f.toObject().value(QStringLiteral("code")).toString();
    // Joliet stores it as "_.txt"; its bytes are checked all the same, with every other file's.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("disc-name"), QStringLiteral("verify-name")}))
        << run.out.toStdString();
    EXPECT_EQ(json.value(QStringLiteral("verification")).toObject().value(QStringLiteral("files")).toInt(), 9);
}

// The files that go into the image only are named to xorriso on its standard input, after the checks: a name
// there, from the program folder, the menu program or the temporary folder, is one word whatever it holds,
// and never a command of its own.
TEST(QuildiscProgram, NamesSentToXorrisoAfterTheChecksStayNames)
{
    struct Case {
        const char* name;
        const char* programFolder;
        const char* menuProgram;
        const char* temporary; // the temporary folder the added files are prepared in
    };
    const Case cases[] = {
        {"Quotes", "Quil'lo\"ra", "it's \"quoted\".exe", "t'm\"p"},
        {"LineEnds", "Quil\nlo\rra", "new\n-rollback_end\n.exe", "t\nm\np"},
        {"Backslashes", "Quil\\lo\\x41ra\\", "back\\slash \\x41\\n.exe", "t\\x2fmp\\"},
        {"Spaces", " Quil lo  ra ", "  two  spaces .exe", "t m p "},
        {"LeadingDashes", "-end", "--", "-rollback_end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CdFolder cd;
        cd.writeStandard();
        const QString folder = QString::fromUtf8(c.programFolder);
        ASSERT_TRUE(QFile::remove(cd.root() + QStringLiteral("/Quillora/Quillora.exe")));
        ASSERT_TRUE(QDir(cd.root()).rename(QStringLiteral("Quillora"), folder));
        const QString menuProgram = cd.outside() + QStringLiteral("/") + QString::fromUtf8(c.menuProgram);
        {
            QFile program(menuProgram);
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
            program.write("MZ the menu program");
        }
        const QString temporary = cd.outside() + QStringLiteral("/") + QString::fromUtf8(c.temporary);
        ASSERT_TRUE(QDir().mkpath(temporary));
        ScopedEnv temporaryFolder("TMPDIR", QFile::encodeName(temporary));
        // Built despite the names Windows cannot open, so that xorriso is told of them all the same.
        const ProgramRun run =
            runQuildisc(withCd(cd, {QStringLiteral("--force"), QStringLiteral("--checksums"),
                                    QStringLiteral("--menu-program"), menuProgram, QStringLiteral("--json")}));
        temporaryFolder.restore();
        // The image, read back, holds every file of the folder and the two added ones under their names and with
        // their bytes, nothing else, and the label asked for; what is left to say is about the names Windows
        // cannot open.
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonObject verification = json.value(QStringLiteral("verification")).toObject();
        EXPECT_TRUE(verification.value(QStringLiteral("done")).toBool()) << run.out.toStdString();
        EXPECT_EQ(verification.value(QStringLiteral("files")).toInt(), 7) << run.out.toStdString();
        for (const QJsonValue& f : json.value(QStringLiteral("findings")).toArray()) {
            const QString code = f.toObject().value(QStringLiteral("code")).toString();
            const bool aboutNames = code == QStringLiteral("verify-name") || code == QStringLiteral("verify-target");
            EXPECT_TRUE(aboutNames ||
                        !(code.startsWith(QStringLiteral("verify-")) || code.startsWith(QStringLiteral("xorriso")) ||
                          code.endsWith(QStringLiteral("-failed"))))
                << QJsonDocument(f.toObject()).toJson().toStdString();
        }
        if (json.value(QStringLiteral("written")).toBool()) {
            EXPECT_EQ(imageFile(cd.image(), folder + QLatin1Char('/') + QString::fromUtf8(c.menuProgram)),
                      QByteArray("MZ the menu program"));
        }
    }
}

TEST(QuildiscProgram, QuietShowsErrorsOnly)
{
    CdFolder cd;
    cd.writeStandard();
    // A warning: a link nothing names.
    ASSERT_TRUE(
        QFile::link(cd.root() + QStringLiteral("/docs/guide.txt"), cd.root() + QStringLiteral("/docs/alias.txt")));
    const QStringList quiet = {QStringLiteral("--autorun"), QStringLiteral("--quiet")};
    ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("warning: a symbolic link"))) << run.out.toStdString();
    QFile::remove(cd.image());
    run = runQuildisc(withCd(cd, quiet));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QString());

    QFile::remove(cd.image());
    QFile::remove(cd.root() + QStringLiteral("/Quillora/logo.bmp"));
    run = runQuildisc(withCd(cd, quiet));
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral(": error: "))) << line.toStdString();
}

// "Inside the CD folder" is a test on whole names: cd.iso beside the folder cd is not in it.
TEST(QuildiscProgram, AnImageBesideTheCdFolderWithItsNameAsPrefixIsNotInsideIt)
{
    CdFolder cd;
    cd.writeStandard();
    const QString image = cd.root() + QStringLiteral(".iso");
    const ProgramRun run = runQuildisc({QStringLiteral("--autorun"), cd.root(), image});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(image));
}

// A name that is not UTF-8 (Latin-1 bytes from an old archive) is said to be one, before anything is built.
TEST(QuildiscProgram, ANameNotInTheFileSystemsEncodingIsNamedAsSuch)
{
    CdFolder cd;
    cd.writeStandard();
    const QByteArray latin1 = QFile::encodeName(cd.root()) + "/docs/caf\xE9.txt";
    {
        QFile file;
        ASSERT_TRUE(file.open(::fopen(latin1.constData(), "w"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write("x");
    }
    const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("/docs/caf\u00e9.txt: error: the name \"caf\u00e9.txt\" is not valid in "
                                        "the file system's encoding (UTF-8)")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("[name-encoding]")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("verify-extra")));
    EXPECT_FALSE(QFile::exists(cd.image()));
    // The toolkit cannot name this file to remove it with the rest of the test's folder.
    EXPECT_EQ(::unlink(latin1.constData()), 0);
}

// The program folder's record of its menus' code page goes onto the disc as any file does, verified with the
// rest; the report names the code page it read the menus in, and a UTF-8 folder whose menu program is not the
// kit's is warned of.
TEST(QuildiscProgram, PutsTheCodePageRecordOnTheDiscAndNamesTheCodePage)
{
    CdFolder cd;
    cd.writeStandard();
    cd.write(QStringLiteral("Quillora/Quillora.cpg"), "65001\r\n");
    const ProgramRun run = runQuildisc(withCd(cd, {QStringLiteral("--autorun")}));
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(imageFile(cd.image(), QStringLiteral("Quillora/Quillora.cpg")), QByteArray("65001\r\n"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Quillora: the menus are read in UTF-8, as its Quillora.cpg says\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("/Quillora/Quillora.exe: warning: the menus are in UTF-8, which only "
                                                "the kit's own menu program reads")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("[utf8-menu-program]"))) << run.out.toStdString();

    // The kit's own menu program carries its maker's name in its version resource, as Windows keeps it.
    QByteArray kit("MZ stand-in ");
    for (const char c : QByteArrayLiteral("Quillora authoring kit"))
        kit.append(c).append('\0');
    cd.write(QStringLiteral("Quillora/Quillora.exe"), kit);
    QFile::remove(cd.image());
    const ProgramRun json = runQuildisc(withCd(cd, {QStringLiteral("--autorun"), QStringLiteral("--json")}));
    EXPECT_EQ(json.exitCode, 0) << json.out.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(report.value(QStringLiteral("codePage")).toObject(),
              (QJsonObject{{QStringLiteral("codePage"), 65001},
                           {QStringLiteral("name"), QStringLiteral("UTF-8")},
                           {QStringLiteral("source"), QStringLiteral("record")}}));
    EXPECT_FALSE(json.out.contains(QStringLiteral("utf8-menu-program"))) << json.out.toStdString();
    EXPECT_TRUE(report.value(QStringLiteral("verification")).toObject().value(QStringLiteral("ok")).toBool());
}

// A code page the kit does not know is bad usage, given as an option or in the environment.
TEST(QuildiscProgram, ACodePageTheKitDoesNotKnowIsBadUsage)
{
    CdFolder cd;
    cd.writeStandard();
    const ProgramRun option = runQuildisc(withCd(cd, {QStringLiteral("--code-page"), QStringLiteral("437")}));
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_TRUE(option.err.startsWith(QStringLiteral("quildisc: --code-page: code page 437 is not one this kit knows")))
        << option.err.toStdString();
    ScopedEnv codePage("QUILLORA_CODEPAGE", "utf8");
    const ProgramRun setting = runQuildisc(withCd(cd, {}));
    codePage.restore();
    EXPECT_EQ(setting.exitCode, 2);
    EXPECT_TRUE(setting.err.startsWith(
        QStringLiteral("quildisc: QUILLORA_CODEPAGE=utf8: \"utf8\" is not a code page's number")))
        << setting.err.toStdString();
    EXPECT_FALSE(QFile::exists(cd.image()));

    // Without a record the option chooses, and says so.
    const ProgramRun chosen = runQuildisc(withCd(cd, {QStringLiteral("--code-page"), QStringLiteral("65001")}));
    EXPECT_TRUE(chosen.out.contains(QStringLiteral("Quillora: the menus are read in UTF-8, as --code-page says\n")))
        << chosen.out.toStdString();
}

// A menu program named on the command line that is no regular file (a FIFO no one writes to, an endless device)
// or is larger than Windows loads (a sparse file) is refused at once, unread, with the file named.
TEST(QuildiscProgram, AMenuProgramThatIsNoFileOrTooLargeIsRefusedUnread)
{
    CdFolder cd;
    cd.writeStandard();
    ASSERT_TRUE(QFile::remove(cd.root() + QStringLiteral("/Quillora/Quillora.exe")));
    const QString fifo = cd.outside() + QStringLiteral("/pipe.exe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = cd.outside() + QStringLiteral("/large.exe");
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MZ");
        ASSERT_TRUE(f.resize(2ll * 1024 * 1024 * 1024 + 1)); // sparse
    }
    const struct {
        QString program;
        QString says;
    } cases[] = {
        {fifo, fifo + QStringLiteral(" is not a regular file")},
        {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero is not a regular file")},
        {large, large + QStringLiteral(" is 2147483649 bytes, more than Windows loads of a program (2 GB)")},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            runQuildisc(withCd(cd, {QStringLiteral("--autorun"), QStringLiteral("--menu-program"), c.program}));
        EXPECT_EQ(run.exitCode, 2) << c.program.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("--menu-program: ") + c.says)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(cd.image()));
    }
}
