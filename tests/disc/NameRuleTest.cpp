// One rule for a name on the disc: quilcheck and quildisc run over the same CD folders, and each refuses
// the name the menu leans on with the same code.
#include "DiscTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <grp.h>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

using namespace quillora::testing;

namespace {

// Runs quilcheck and quildisc over a CD folder whose first menu button names a file they must
// refuse, and expects status 1 and the same code from both. Each case passes through makeCase,
// which writes the menu and then the file, and on to expectBothRefuse, which runs quilcheck, then
// quildisc, and looks for an image. The runner here drops two QUILLORA_ variables so that the
// caller's own settings cannot change a result. A setUp function, when given, runs in the child
// process before the program starts, which lets a test started by root run the tools as another
// user.
ProgramRun runQuilcheck(const QStringList& arguments, const std::function<void()>& setUp)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QUILLORA_DRIVES"));
    env.remove(QStringLiteral("QUILLORA_FOLDER"));
    process.setProcessEnvironment(env);
    if (setUp)
        process.setChildProcessModifier(setUp);
    process.start(QStringLiteral(QUILCHECK_PROGRAM), arguments);
    ProgramRun run;
    // False after 60 seconds, and also when the program could not be started. The failure is
    // recorded without ending the test, and the caller gets a run in which nothing was filled in.
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "quilcheck did not run to its end";
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The standard CD with its first button naming the file at path (made there unless it is made otherwise).
struct NameCase {
    const char* name;
    QString path; // from the CD's root, "/" between names
    std::function<void(const CdFolder&, const QString& host)> make;
    const char* code;
};

void plainFile(const CdFolder& cd, const QString& path)
{
    cd.write(path, "x\r\n");
}

// Three names of 60 letters below docs: 4 + 3 * 61 = 187 characters, 188 with the leading slash.
// LongPath adds a slash and 53 letters, 242 in all; its longest single name has 60 letters against
// the 65 of LongName, so that case turns on the whole path.
const QString deepFolder = []() {
    QString path = QStringLiteral("docs");
    for (int i = 0; i < 3; ++i)
        path += QLatin1Char('/') + QString(60, QLatin1Char('n'));
    return path; // 188 characters with the "/" before it
}();

void asNobody()
{
    if (geteuid() == 0) {
        // The groups go first and the user last: once the user id is given up, the process may no
        // longer change its groups.
        setgroups(0, nullptr);
        // A child that cannot change its user ends here, since run as root it could read the file
        // the case needs unreadable.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(125);
    }
}

// Both tools over a CD whose first button names the case's file: each refuses it with the case's code.
void expectBothRefuse(const NameCase& c, CdFolder& cd, const std::function<void()>& setUp = {})
{
    const ProgramRun check = runQuilcheck(
        {QStringLiteral("--drives"), QStringLiteral("D=") + cd.root(), cd.root() + QStringLiteral("/Quillora")}, setUp);
    // The code as the reports print it: disc-name is looked for as [disc-name].
    const QString tag = QStringLiteral("[%1]").arg(QLatin1String(c.code));
    EXPECT_EQ(check.exitCode, 1) << check.out.toStdString() << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("Quillora.ini:13: error: button 1 \"&Open\": ")) &&
                check.out.contains(tag))
        << check.out.toStdString();

    const ProgramRun disc = runQuildisc({QStringLiteral("--autorun"), cd.root(), cd.image()}, setUp);
    EXPECT_EQ(disc.exitCode, 1) << disc.out.toStdString() << disc.err.toStdString();
    EXPECT_TRUE(disc.out.contains(cd.root() + QStringLiteral("/Quillora/Quillora.ini:13: error: button 1 ")) &&
                disc.out.contains(tag))
        << disc.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cd.image()));
}

// The standard CD and its menu, the case's file made.
void makeCase(const NameCase& c, CdFolder& cd)
{
    cd.writeStandard();
    // The button names the file from the CD's root in Windows form: docs/a;b.txt becomes
    // \docs\a;b.txt. The path itself keeps its "/" for making the file below.
    QString command = QLatin1Char('\\') + c.path;
    command.replace(QLatin1Char('/'), QLatin1Char('\\'));
    cd.write(QStringLiteral("Quillora/Quillora.ini"),
             menuFile(QStringLiteral("Names"), QStringLiteral("logo.bmp"),
                      {{QStringLiteral("&Open"), command}, {QStringLiteral("E&xit"), QString()}}));
    c.make(cd, c.path);
}

} // namespace

TEST(NameRule, QuilcheckAndQuildiscRefuseTheSameNamesWithTheSameCode)
{
    const NameCase cases[] = {
        {"Semicolon", QStringLiteral("docs/a;b.txt"), plainFile, "disc-name"},
        {"Star", QStringLiteral("docs/a*.txt"), plainFile, "disc-name"},
        {"Question", QStringLiteral("docs/a?.txt"), plainFile, "disc-name"},
        {"Pipe", QStringLiteral("docs/a|b.txt"), plainFile, "disc-name"},
        {"Angle", QStringLiteral("docs/a<b.txt"), plainFile, "disc-name"},
        {"Quote", QStringLiteral("docs/a\"b.txt"), plainFile, "disc-name"},
        {"TrailingDot", QStringLiteral("docs/notes."), plainFile, "disc-name"},
        {"TrailingSpace", QStringLiteral("docs/notes "), plainFile, "disc-name"},
        {"Con", QStringLiteral("docs/CON.txt"), plainFile, "disc-name"},
        {"Nul", QStringLiteral("docs/nul"), plainFile, "disc-name"},
        {"Aux", QStringLiteral("docs/Aux.tar.gz"), plainFile, "disc-name"},
        {"Prn", QStringLiteral("docs/PRN.doc"), plainFile, "disc-name"},
        {"Com", QStringLiteral("docs/COM7.txt"), plainFile, "disc-name"},
        {"Lpt", QStringLiteral("docs/lpt1.pdf"), plainFile, "disc-name"},
        {"LongName", QStringLiteral("docs/") + QString(65, QLatin1Char('a')), plainFile, "disc-name"},
        {"LongPath", deepFolder + QLatin1Char('/') + QString(53, QLatin1Char('m')), plainFile, "disc-name"},
        {"CaseTwins", QStringLiteral("docs/Readme.txt"),
         [](const CdFolder& cd, const QString& path) {
             // Two files whose names differ only in case. The button names just the first, yet it
             // must be refused because of its twin.
             plainFile(cd, path);
             plainFile(cd, QStringLiteral("docs/README.TXT"));
         },
         "disc-name"},
        {"Link", QStringLiteral("docs/link.txt"),
         [](const CdFolder& cd, const QString& path) {
             QFile real(cd.outside() + QStringLiteral("/real.txt"));
             // An ASSERT in this lambda returns from the lambda only; the test then goes on to run
             // both tools.
             ASSERT_TRUE(real.open(QIODevice::WriteOnly));
             QDir().mkpath(cd.root() + QStringLiteral("/docs"));
             // The link lies on the CD, but its target lies outside the CD folder.
             ASSERT_TRUE(QFile::link(real.fileName(), cd.root() + QLatin1Char('/') + path));
         },
         "symbolic-link"},
    };
    // Each case gets a CD folder of its own, so a file made for one cannot cause the refusal
    // expected of another.
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        CdFolder cd;
        makeCase(c, cd);
        expectBothRefuse(c, cd);
    }
}

// Root reads every file, so the tools run as nobody there, in a folder nobody may enter; a user reads none.
TEST(NameRule, AnUnreadableFileIsRefusedByBothTools)
{
    const NameCase c{"Unreadable", QStringLiteral("docs/secret.txt"),
                     [](const CdFolder& cd, const QString& path) {
                         plainFile(cd, path);
                         // Only writing is left, so even the file's owner cannot read it. The file
                         // is written before this.
                         QFile::setPermissions(cd.root() + QLatin1Char('/') + path, QFileDevice::WriteOwner);
                     },
                     "unreadable"};
    CdFolder cd;
    makeCase(c, cd);
    if (geteuid() == 0) {
        // This folder holds both the CD folder and the place for the image, so others need to
        // enter it and quildisc, run as nobody, needs to write in it.
        QFile::setPermissions(cd.outside(), QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                                QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
        // A trial run as nobody on the other menu, not the one that names the unreadable file. No
        // output at all is taken to mean that nobody cannot get here, and the test is skipped
        // rather than failed for the machine's sake.
        if (runQuilcheck({QStringLiteral("--drives"), QStringLiteral("D=") + cd.root(),
                          cd.root() + QStringLiteral("/Quillora/quilmore.ini")},
                         asNobody)
                .out.isEmpty())
            GTEST_SKIP() << "nobody cannot reach " << cd.outside().toStdString()
                         << " (a folder above it is closed to others), so no user exists here for whom the file is "
                            "unreadable";
        expectBothRefuse(c, cd, asNobody);
        return;
    }
    expectBothRefuse(c, cd);
}
