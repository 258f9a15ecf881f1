// quilcheck as its users run it: the real program on fixture CDs copied to scratch folders, its output,
// its JSON and its exit status.
#include "support/DiskFaults.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lays one folder over another: files of the same name are replaced, new ones are added, the rest
// stays. This is how an overlay changes the clean fixture. An overlay can also take files away, by
// a file named .remove with one name to a line, read relative to the folder it lies in; the
// .remove file itself is not copied.
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // QDir::Hidden is needed for .remove, which counts as hidden on Unix because of its leading
    // dot; without it overlays would silently remove nothing.
    for (const QFileInfo& entry :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.fileName() == QLatin1String(".remove")) {
            QFile list(entry.filePath());
            EXPECT_TRUE(list.open(QIODevice::ReadOnly));
            for (const QByteArray& line : list.readAll().split('\n'))
                if (!line.trimmed().isEmpty())
                    QFile::remove(QDir(to).filePath(QString::fromUtf8(line.trimmed())));
        } else if (entry.isDir()) {
            // Each level handles its own .remove, so a list inside Quillora/ names files of the
            // scratch CD's Quillora/ folder.
            copyTree(entry.filePath(), target);
        } else {
            // QFile::copy refuses to overwrite, so a file an earlier layer put there has to go
            // first.
            QFile::remove(target);
            EXPECT_TRUE(QFile::copy(entry.filePath(), target)) << target.toStdString();
        }
    }
}

// A file that is missing or cannot be opened reads as empty, just as an empty file does. A test to
// which the difference matters has to ask QFileInfo::exists as well.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves this helper, not the test that called it: the test is marked as failed
// but runs on with the file as it is.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A scratch CD made of the clean fixture and the overlays named, seen as drive D:.
class Cd {
public:
    // The overlays are laid in the order given, so a later one wins where two hold the same file.
    // Each Cd has its own copy, and a test may change or break it without touching the fixtures.
    explicit Cd(const QStringList& overlays = {})
    {
        const QString fixtures = QStringLiteral(QUILLORA_FIXTURES "/checker/");
        copyTree(fixtures + QStringLiteral("clean"), root());
        for (const QString& overlay : overlays)
            copyTree(fixtures + overlay, root());
    }
    Cd(Cd&&) = default;
    // Qt cannot list a name the file system's encoding cannot decode, so cannot remove it either.
    ~Cd()
    {
        // Runs before dir_ is destroyed, so QTemporaryDir finds the folder already gone. The error
        // goes into a variable because the other form of remove_all throws, which a destructor
        // must not let happen.
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(root()).toStdString(), ignored);
    }
    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    QString programFolder() const { return path(QStringLiteral("Quillora")); }
    QString drives() const { return QStringLiteral("D=") + root(); }

private:
    QTemporaryDir dir_;
};

// The status is -1 when the program was ended by a signal, a value that matches none of the exit
// codes 0, 1 and 2 the tests expect.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

struct RunOptions {
    QString workingFolder;
    QMap<QString, QString> environment; // an empty value removes the variable
    // Run in the forked child just before the program starts, so a limit, a user or a mount it
    // changes holds for that one run and leaves the test process as it was.
    std::function<void()> inChild;
};

// Runs the real program and waits for it. The two variables that would choose a folder or a drive
// table are taken out first, so a developer's own settings cannot steer a test; those a test wants
// come back through the options. The rest of the environment is passed on as it is,
// QUILLORA_CODEPAGE among it.
Outcome quilcheck(const QStringList& arguments, const RunOptions& options = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QUILLORA_FOLDER"));
    env.remove(QStringLiteral("QUILLORA_DRIVES"));
    for (auto it = options.environment.begin(); it != options.environment.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    process.setProcessEnvironment(env);
    if (!options.workingFolder.isEmpty())
        process.setWorkingDirectory(options.workingFolder);
    if (options.inChild)
        process.setChildProcessModifier(options.inChild);
    // A copy elsewhere when the permission cases run again as another user, who may not enter the build folder.
    process.start(qEnvironmentVariable("QUILLORA_QUILCHECK", QStringLiteral(QUILCHECK)), arguments);
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. The limit of
    // 30 seconds turns a program that hangs, on a pipe for instance, into a failed test.
    EXPECT_TRUE(process.waitForFinished(30000)) << "quilcheck did not end";
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Maps drive D: through the environment, which leaves the command line to the test. A test that
// gives --drives as well overrides this.
RunOptions onDrive(const Cd& cd)
{
    RunOptions options;
    options.environment[QStringLiteral("QUILLORA_DRIVES")] = cd.drives();
    return options;
}

// Splits a report into its lines. The newline that ends the text leaves an empty piece, which is
// dropped: "a\nb\n" gives two lines, and an empty text gives none, so last() must not be called on
// the result without knowing there is output.
QStringList lines(const QString& text)
{
    QStringList out = text.split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The base the other tests stand on: with no finding in the clean fixture, whatever an overlay or
// a change brings up comes from that change.
TEST(Quilcheck, TheCleanFixtureChecksCleanAndTheDemoCdWantsOnlyTheMenuProgram)
{
    Cd cd;
    const Outcome clean = quilcheck({cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(clean.status, 0) << clean.err.toStdString();
    EXPECT_EQ(clean.out, QStringLiteral("0 errors, 0 warnings in 2 menus\n"));
    EXPECT_EQ(clean.err, QString());

    // The demo CD ships everything but the menu program itself, which is not ours to ship.
    const QString demo = QStringLiteral(QUILLORA_SOURCE_DIR "/demo");
    const Outcome run =
        quilcheck({QStringLiteral("--drives"), QStringLiteral("D=") + demo, demo + QStringLiteral("/Quillora")});
    // A warning alone leaves the status at 0.
    EXPECT_EQ(run.status, 0) << run.out.toStdString();
    const QStringList out = lines(run.out);
    // The colons and spaces in the filter matter: they pick out finding lines, while the summary,
    // which also holds the words "errors" and "warning", does not match.
    EXPECT_EQ(out.filter(QStringLiteral(": error: ")), QStringList());
    EXPECT_EQ(out.filter(QStringLiteral(": warning: ")),
              QStringList{QStringLiteral("D:\\Autorun.inf:2: warning: open=Quillora\\Quillora.exe names "
                                         "D:\\Quillora\\Quillora.exe, which is not on the CD [autorun-open]")});
    EXPECT_EQ(out.last(), QStringLiteral("0 errors, 1 warning, 1 info in 2 menus"));
}

// A broken copy of the clean CD: a caption from the upper half of the code page, a target that is gone,
// a shared access key, a program on the user's disk.
Cd brokenCd()
{
    Cd cd({QStringLiteral("duplicate-key"), QStringLiteral("local-disk")});
    QByteArray menu = readBytes(cd.path(QStringLiteral("Quillora/Quillora.ini")));
    menu.replace("&Guide\r\n25\r\n\\docs\\guide.txt", "&G\xE2teau\r\n25\r\n\\docs\\gone.txt");
    writeBytes(cd.path(QStringLiteral("Quillora/Quillora.ini")), menu);
    return cd;
}

// Runs the same CD twice. The text report is compared line by line with the list below; then the
// JSON is turned back into lines of the text's form and compared with the text itself. A finding
// or button that one form holds and the other lacks, or that comes in another order, therefore
// fails.
TEST(Quilcheck, TextAndJsonHoldTheSameFindingsAndTheSameButtons)
{
    const Cd cd = brokenCd();
    const Outcome text = quilcheck({QStringLiteral("--list"), cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(text.status, 1);
    const QString host = cd.root();
    const QString arrow = QString::fromUtf8(" \xE2\x86\x92 ");
    const QStringList expected = {
        QStringLiteral("Quillora.ini:13: button 1 \"&G\u00e2teau\": opens the document D:\\docs\\gone.txt") + arrow +
            host + QStringLiteral("/docs/gone.txt (not found)"),
        QStringLiteral("Quillora.ini:18: button 2 \"&Guides\": opens the folder D:\\docs") + arrow + host +
            QStringLiteral("/docs"),
        QStringLiteral("Quillora.ini:23: button 3 \"&Web\": opens the web page http://www.example.com/"),
        QStringLiteral("Quillora.ini:28: button 4 \"&More\": opens the sub-menu quilsub.ini") + arrow + host +
            QStringLiteral("/Quillora/quilsub.ini"),
        QStringLiteral("Quillora.ini:33: button 5 \"E&xit\": closes the menu"),
        QStringLiteral("quilsub.ini:13: button 1 \"&Back\": closes the menu"),
        QStringLiteral("quilsub.ini:18: button 2 \"&Setup\": starts the program D:\\Quillora\\Quillora.exe") + arrow +
            host + QStringLiteral("/Quillora/Quillora.exe with the argument \"/s\""),
        QStringLiteral("quilsub.ini:23: button 3 \"&Readme\": starts the program C:\\Windows\\notepad.exe") + arrow +
            QStringLiteral("/Windows/notepad.exe (not found)"),
        QStringLiteral("Quillora.ini:13: error: button 1 \"&G\u00e2teau\": \\docs\\gone.txt is not on the CD "
                       "(D:\\docs\\gone.txt) [missing-target]"),
        QStringLiteral("Quillora.ini:16: warning: button 2 \"&Guides\": the access key \"g\" is also that of button 1 "
                       "\"&G\u00e2teau\" [duplicate-key]"),
        QStringLiteral("quilsub.ini:23: info: button 3 \"&Readme\": C:\\Windows\\notepad.exe names the user's own "
                       "disk C:, not the disc [local-disk]"),
        QStringLiteral("1 error, 1 warning, 1 info in 2 menus"),
    };
    const QStringList out = lines(text.out);
    // An ASSERT, because the loop below indexes expected by the size of out, and the slices
    // further down count on the twelve lines.
    ASSERT_EQ(out.size(), expected.size()) << text.out.toStdString();
    for (qsizetype i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i].toStdString(), expected[i].toStdString());

    // Findings: the text's lines between the list and the summary.
    const QStringList textFindings = out.mid(8, 3);

    const Outcome json = quilcheck({QStringLiteral("--json"), cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(json.status, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = document.object();
    EXPECT_EQ(root[QStringLiteral("program")].toString(), QStringLiteral("quilcheck"));
    EXPECT_EQ(root[QStringLiteral("menus")].toArray(),
              (QJsonArray{QStringLiteral("Quillora.ini"), QStringLiteral("quilsub.ini")}));

    QStringList jsonFindings;
    for (const QJsonValue& value : root[QStringLiteral("findings")].toArray()) {
        const QJsonObject f = value.toObject();
        const QJsonValue line = f[QStringLiteral("line")];
        // A finding about a whole file has null here, and the text then has no number either:
        // "quilsub.ini: info:" beside "quilsub.ini:23: info:".
        jsonFindings.append(f[QStringLiteral("file")].toString() +
                            (line.isNull() ? QString() : QStringLiteral(":%1").arg(line.toInt())) +
                            QStringLiteral(": ") + f[QStringLiteral("severity")].toString() + QStringLiteral(": ") +
                            f[QStringLiteral("message")].toString() + QStringLiteral(" [") +
                            f[QStringLiteral("code")].toString() + QStringLiteral("]"));
    }
    EXPECT_EQ(jsonFindings, textFindings);

    QStringList jsonButtons;
    for (const QJsonValue& value : root[QStringLiteral("buttons")].toArray()) {
        const QJsonObject b = value.toObject();
        // Caption and description go in together by the last arg call. Put in one after the other,
        // a "%5" inside a caption would be taken for the place of the description.
        jsonButtons.append(
            QStringLiteral("%1:%2: button %3 \"%4\": %5")
                .arg(b[QStringLiteral("file")].toString())
                .arg(b[QStringLiteral("line")].toInt())
                .arg(b[QStringLiteral("button")].toInt())
                .arg(b[QStringLiteral("caption")].toString(), b[QStringLiteral("description")].toString()));
    }
    EXPECT_EQ(jsonButtons, out.mid(0, 8));
    // The fields the text does not show by themselves are checked on the first button, the one
    // whose document is gone: it still has its full target path, and found is false.
    const QJsonObject first = root[QStringLiteral("buttons")].toArray().at(0).toObject();
    EXPECT_EQ(first[QStringLiteral("action")].toString(), QStringLiteral("document"));
    EXPECT_EQ(first[QStringLiteral("place")].toString(), QStringLiteral("cd"));
    EXPECT_EQ(first[QStringLiteral("target")].toString(), QStringLiteral("D:\\docs\\gone.txt"));
    EXPECT_FALSE(first[QStringLiteral("found")].toBool());
    // Compared as one object, so a count that is wrong, missing or added fails; the order of the
    // keys does not matter to the comparison.
    EXPECT_EQ(root[QStringLiteral("summary")].toObject(), (QJsonObject{{QStringLiteral("errors"), 1},
                                                                       {QStringLiteral("warnings"), 1},
                                                                       {QStringLiteral("info"), 1},
                                                                       {QStringLiteral("menus"), 2}}));
}

// Pins the three statuses scripts rely on: 0 without errors, even with warnings, 1 for errors or,
// under --strict, for warnings, and 2 for a command line or a folder that cannot be used. With 2,
// standard output must stay empty and the reason goes to standard error.
TEST(Quilcheck, ExitStatusSaysFineFindingsOrBadUsage)
{
    const Cd clean;
    const Cd warned({QStringLiteral("other-drive")});
    const Cd broken({QStringLiteral("missing-target")});
    struct Case {
        const Cd* cd;
        QStringList arguments;
        int status;
        QString complaint; // the start of what standard error says
    };
    // The two rows for --cd-drive fail for different reasons: "12" is no drive letter at all,
    // while "Q:" is one, but the drive table gives it no folder.
    const Case cases[] = {
        {&clean, {}, 0, {}},
        {&warned, {}, 0, {}},
        {&warned, {QStringLiteral("--strict")}, 1, {}},
        {&broken, {}, 1, {}},
        {&clean, {QStringLiteral("--bogus")}, 2, QStringLiteral("quilcheck: Unknown option 'bogus'.")},
        {&clean,
         {QStringLiteral("--today"), QStringLiteral("2026-13-01")},
         2,
         QStringLiteral("quilcheck: --today takes a date as YYYY-MM-DD")},
        {&clean,
         {QStringLiteral("--cd-drive"), QStringLiteral("12")},
         2,
         QStringLiteral("quilcheck: --cd-drive takes a drive letter")},
        {&clean,
         {QStringLiteral("--cd-drive"), QStringLiteral("Q:")},
         2,
         QStringLiteral("quilcheck: the CD's drive Q: has no folder on this machine")},
        {&clean,
         {QStringLiteral("--drives"), QStringLiteral("/srv/cd")},
         2,
         QStringLiteral("quilcheck: --drives takes entries such as")},
        {&clean,
         {QStringLiteral("/no/such/folder")},
         2,
         QStringLiteral("quilcheck: cannot read /no/such/folder: no such file or folder")},
    };
    for (const Case& c : cases) {
        QStringList arguments = c.arguments;
        // The row with the missing folder brings its own path; every other row is run on the
        // program folder of its CD.
        if (!arguments.contains(QStringLiteral("/no/such/folder")))
            arguments.append(c.cd->programFolder());
        const Outcome run = quilcheck(arguments, onDrive(*c.cd));
        const std::string what = arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.status, c.status) << what << "\n" << run.out.toStdString() << run.err.toStdString();
        if (c.complaint.isEmpty()) {
            EXPECT_EQ(run.err, QString()) << what;
        } else {
            EXPECT_TRUE(run.err.startsWith(c.complaint)) << what << ": " << run.err.toStdString();
            EXPECT_EQ(run.out, QString()) << what;
        }
    }
}

// Needs a CD with both kinds of finding: the overlay brings the warning, and taking logo.bmp away
// brings the error. The expected text is cut out of the full run, so the test does not depend on
// how the findings are worded.
TEST(Quilcheck, QuietLeavesOnlyTheErrorsAndTheSummaryInTheText)
{
    const Cd cd({QStringLiteral("other-drive")});
    // The menu names this bitmap, so without it the report has an error for --quiet to keep.
    ASSERT_TRUE(QFile::remove(cd.path(QStringLiteral("Quillora/logo.bmp"))));
    const Outcome full = quilcheck({cd.programFolder()}, onDrive(cd));
    ASSERT_TRUE(full.out.contains(QStringLiteral(": warning: "))) << full.out.toStdString();
    QStringList expected = lines(full.out).filter(QStringLiteral(": error: "));
    ASSERT_FALSE(expected.isEmpty()) << full.out.toStdString();
    // The summary is taken over unchanged: it still counts the warnings that --quiet leaves out of
    // the list.
    expected.append(lines(full.out).last());

    const Outcome quiet = quilcheck({QStringLiteral("--quiet"), cd.programFolder()}, onDrive(cd));
    // Leaving lines out must not change the verdict.
    EXPECT_EQ(quiet.status, full.status);
    EXPECT_EQ(lines(quiet.out), expected) << quiet.out.toStdString();
    // A script asked for the whole report: --json stays whole.
    EXPECT_EQ(quilcheck({QStringLiteral("--quiet"), QStringLiteral("--json"), cd.programFolder()}, onDrive(cd)).out,
              quilcheck({QStringLiteral("--json"), cd.programFolder()}, onDrive(cd)).out);
}

// Each half leaves one possible source. First the working folder holds no menu, so the two menus
// can only have come from the variable; then the variable is taken out and the program starts
// inside the program folder.
TEST(Quilcheck, WithoutArgumentsItChecksQuilloraFolderElseTheCurrentFolder)
{
    const Cd cd;
    RunOptions options = onDrive(cd);
    options.environment[QStringLiteral("QUILLORA_FOLDER")] = cd.programFolder();
    options.workingFolder = cd.root(); // which holds no menu
    EXPECT_EQ(quilcheck({}, options).out, QStringLiteral("0 errors, 0 warnings in 2 menus\n"));

    // An empty value takes the variable out of the environment instead of setting it to nothing,
    // as RunOptions has it.
    options.environment[QStringLiteral("QUILLORA_FOLDER")] = QString();
    options.workingFolder = cd.programFolder();
    EXPECT_EQ(quilcheck({}, options).out, QStringLiteral("0 errors, 0 warnings in 2 menus\n"));
}

// A sub-menu that is a link to a file outside the program folder is not read, however the folder was named.
TEST(Quilcheck, ASubMenuLinkedOutOfTheFolderIsRefusedHoweverTheFolderIsNamed)
{
    const Cd cd;
    QTemporaryDir outside;
    const QString away = outside.filePath(QStringLiteral("quilsub.ini"));
    // The file is moved away and a link takes its place, so the sub-menu's bytes and name are as
    // before. Where the file really lies is the one thing that changed, and so the one cause the
    // error can have.
    ASSERT_TRUE(QFile::rename(cd.path(QStringLiteral("Quillora/quilsub.ini")), away));
    ASSERT_TRUE(QFile::link(away, cd.path(QStringLiteral("Quillora/quilsub.ini"))));

    const Outcome byArgument = quilcheck({cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(byArgument.status, 1) << byArgument.out.toStdString();
    EXPECT_TRUE(byArgument.out.contains(QStringLiteral("\"quilsub.ini\" is not in the program folder")))
        << byArgument.out.toStdString();
    RunOptions byEnvironment = onDrive(cd);
    byEnvironment.environment[QStringLiteral("QUILLORA_FOLDER")] = cd.programFolder();
    const Outcome named = quilcheck({}, byEnvironment);
    EXPECT_EQ(named.status, 1);
    // The whole reports are compared, not just the status: a folder named by the variable must be
    // held to the same rule, with the same words, as one given as an argument.
    EXPECT_EQ(named.out, byArgument.out);
}

// A menu file far larger than any menu is refused unread, with its size.
TEST(Quilcheck, AMenuFileLargerThanAnyMenuIsNotRead)
{
    const Cd cd;
    QFile menu(cd.path(QStringLiteral("Quillora/quilsub.ini")));
    ASSERT_TRUE(menu.open(QIODevice::ReadWrite));
    // One byte over the limit: 16 * 1024 * 1024 is 16777216, and the message must give 16777217.
    // Opened for reading and writing, the file keeps its menu text at the start, so it is the size
    // that gets it refused and not its content.
    ASSERT_TRUE(menu.resize(16 * 1024 * 1024 + 1)); // sparse
    menu.close();
    const Outcome run = quilcheck({cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("quilsub.ini: error: the menu file is 16777217 bytes, more than a "
                                                "menu file may hold (16 MB): it is not read [unreadable-menu]")))
        << run.out.toStdString();
}

// An Autorun.inf larger than Windows reads of it (a sparse file of gigabytes) is named with its size and not read.
TEST(Quilcheck, AnAutorunLargerThanWindowsReadsIsNotRead)
{
    const Cd cd;
    // Sets the file to an exact size, whether that makes it longer or shorter: the second call
    // below cuts the same file back from 2 GB.
    const auto grow = [&](const QString& name, qint64 size) {
        QFile file(cd.path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(size)); // sparse
    };
    // The ll keeps the product out of int, whose largest value is 2147483647, one less than this
    // size.
    grow(QStringLiteral("Autorun.inf"), 2ll * 1024 * 1024 * 1024);
    const Outcome big = quilcheck({cd.programFolder()}, onDrive(cd));
    EXPECT_TRUE(
        big.out.contains(QStringLiteral("Autorun.inf: warning: Autorun.inf is 2147483648 bytes, more than "
                                        "Windows reads of Autorun.inf (64 KB): it is not read [autorun-missing]")))
        << big.out.toStdString();
    // Exactly the limit, 65536 bytes, must still be read: the message speaks of more than 64 KB.
    // Together the two calls hold the comparison to the right side of the boundary.
    grow(QStringLiteral("Autorun.inf"), 64 * 1024);
    EXPECT_FALSE(quilcheck({cd.programFolder()}, onDrive(cd)).out.contains(QStringLiteral("it is not read")));
}

// Checking the folder looks at every menu in it, so the one that no menu opens is told as an info,
// though the count of 2 leaves it out. Naming a file starts from that menu instead, and menus it
// does not lead to are not mentioned.
TEST(Quilcheck, AFileArgumentChecksThatMenuAndWhatItReachesOnly)
{
    const Cd cd({QStringLiteral("unreached-menu")});
    const Outcome whole = quilcheck({cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(lines(whole.out).last(), QStringLiteral("0 errors, 0 warnings, 1 info in 2 menus"));
    // The file on disk is quilsub.ini: a path given in another letter case must still find it, as
    // it would on Windows.
    const Outcome one = quilcheck({cd.path(QStringLiteral("Quillora/QUILSUB.INI"))}, onDrive(cd));
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, QStringLiteral("0 errors, 0 warnings in 1 menu\n"));
}

TEST(Quilcheck, DrivesOptionOverridesTheEnvironmentAndCdDriveMovesTheCd)
{
    const Cd cd;
    RunOptions wrong;
    wrong.environment[QStringLiteral("QUILLORA_DRIVES")] = QStringLiteral("D=/nonexistent");
    // A drive whose folder is not there is refused as --drives refuses it, not left to give false findings.
    const Outcome refused = quilcheck({cd.programFolder()}, wrong);
    // Refused as bad usage, with nothing on standard output. Had the run gone on, each target on
    // the CD would have been reported as missing.
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, QString());
    EXPECT_TRUE(refused.err.contains(QStringLiteral("QUILLORA_DRIVES D=/nonexistent: the folder /nonexistent does "
                                                    "not exist")))
        << refused.err.toStdString();
    EXPECT_TRUE(quilcheck({QStringLiteral("--drives"), QStringLiteral("D=/nonexistent"), cd.programFolder()})
                    .err.contains(QStringLiteral("--drives D=/nonexistent: the folder /nonexistent does not exist")));
    // With a usable --drives the bad variable does no harm: it is overridden and not complained
    // of.
    EXPECT_EQ(quilcheck({QStringLiteral("--drives"), cd.drives(), cd.programFolder()}, wrong).out,
              QStringLiteral("0 errors, 0 warnings in 2 menus\n"));

    // The program folder stays on C:, the CD is drive E:.
    const Outcome onE =
        quilcheck({QStringLiteral("--drives"), QStringLiteral("E=") + cd.root(), QStringLiteral("--cd-drive"),
                   QStringLiteral("e"), QStringLiteral("--list"), cd.programFolder()});
    EXPECT_EQ(onE.status, 0) << onE.out.toStdString();
    // The menu says \docs\guide.txt without a drive, so the path is completed with the CD's
    // letter, here E. The option was given as a lower-case "e" and is shown as a capital.
    EXPECT_TRUE(onE.out.contains(QStringLiteral("opens the document E:\\docs\\guide.txt"))) << onE.out.toStdString();
    EXPECT_TRUE(onE.out.endsWith(QStringLiteral("0 errors, 0 warnings in 2 menus\n")));
}

// The icon is chosen in steps: Gen_CD.ico when it is there, else the menu program's own icon, else
// no icon line. Each row takes one more file away to reach the next step.
TEST(Quilcheck, WriteAutorunNamesAnIconOnlyForAFileOnTheCd)
{
    struct Case {
        QStringList removed; // from the program folder
        const char* icon;    // the icon= line, or "" for none
    };
    const Case cases[] = {
        {{}, "icon=Quillora\\Gen_CD.ico\r\n"},
        {{QStringLiteral("Gen_CD.ico")}, "icon=Quillora\\Quillora.exe\r\n"},
        {{QStringLiteral("Gen_CD.ico"), QStringLiteral("Quillora.exe")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed.join(QLatin1Char(' ')).toStdString());
        const Cd cd({QStringLiteral("autorun-missing")});
        for (const QString& name : c.removed)
            ASSERT_TRUE(QFile::remove(cd.path(QStringLiteral("Quillora/") + name)));
        const Outcome run = quilcheck({QStringLiteral("--write-autorun"), cd.programFolder()}, onDrive(cd));
        // Compared to the byte, so the order of the lines, the CR LF ends and the missing icon
        // line of the third row are all held. open= is written in that row too, although
        // Quillora.exe is gone.
        EXPECT_EQ(readBytes(cd.path(QStringLiteral("Autorun.inf"))),
                  QByteArray("[autorun]\r\nopen=Quillora\\Quillora.exe\r\n") + c.icon + "label=Clean CD\r\n");
        // The file just written is checked in the same run: an icon line for a file that is not
        // there would bring this finding up.
        EXPECT_FALSE(run.out.contains(QStringLiteral("[autorun-icon]"))) << run.out.toStdString();
    }
}

// One CD goes through the whole life of the file, so the order of the steps matters: missing,
// written, up to date, replaced by someone's own file, refused, and replaced with --force. Each
// step relies on what the one before left on the disc.
TEST(Quilcheck, WriteAutorunWritesTheFormatAndNeverReplacesADifferentFileUnasked)
{
    const QByteArray expected =
        "[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Gen_CD.ico\r\nlabel=Clean CD\r\n";
    const QStringList write = {QStringLiteral("--write-autorun")};
    const Cd cd({QStringLiteral("autorun-missing")});
    const QString autorun = cd.path(QStringLiteral("Autorun.inf"));

    // The finding names the option that mends it, in the text and in the JSON alike.
    Outcome run = quilcheck({cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith(
        QStringLiteral("D:\\Autorun.inf: warning: there is no Autorun.inf at the CD's root: the menu does not start "
                       "when the disc goes in (--write-autorun writes one) [autorun-missing]\n")))
        << run.out.toStdString();
    run = quilcheck({QStringLiteral("--json"), cd.programFolder()}, onDrive(cd));
    EXPECT_TRUE(run.out.contains(QStringLiteral("goes in (--write-autorun writes one)\""))) << run.out.toStdString();

    run = quilcheck(write + QStringList{cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(run.status, 0);
    // What was done is told on standard error and the report on standard output, so the report
    // stays the same for scripts. It no longer holds the autorun-missing warning, since the check
    // comes after the writing.
    EXPECT_EQ(run.err, QStringLiteral("quilcheck: wrote D:\\Autorun.inf\n"));
    EXPECT_EQ(run.out, QStringLiteral("0 errors, 0 warnings in 2 menus\n")) << "checked after writing";
    EXPECT_EQ(readBytes(autorun), expected);

    run = quilcheck(write + QStringList{cd.programFolder()}, onDrive(cd));
    // Writing again is no failure and needs no --force when the bytes on the disc are already
    // those that would be written.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QStringLiteral("quilcheck: D:\\Autorun.inf is up to date\n"));

    // Someone's own file, under another letter case: left alone, then replaced in place when asked.
    QFile::remove(autorun);
    // The first file has to be removed, because on a file system that tells letter cases apart the
    // two names could lie side by side. The content then differs from the generated one by its
    // missing icon and label lines.
    const QString own = cd.path(QStringLiteral("AUTORUN.INF"));
    writeBytes(own, "[autorun]\r\nopen=Quillora\\Quillora.exe\r\n");
    run = quilcheck(write + QStringList{cd.programFolder()}, onDrive(cd));
    // Refusing to replace the file counts as a failure, status 1, since what was asked has not
    // been done.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("quilcheck: D:\\AUTORUN.INF exists and differs from what would be written; "
                                      "--force replaces it\n"));
    EXPECT_EQ(readBytes(own), QByteArray("[autorun]\r\nopen=Quillora\\Quillora.exe\r\n"));
    run = quilcheck(write + QStringList{QStringLiteral("--force"), cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readBytes(own), expected);
    // The listing shows two things at once: the old spelling of the name is kept, and neither a
    // second Autorun.inf nor a temporary file is left beside it.
    EXPECT_EQ(QDir(cd.root()).entryList(QDir::Files), QStringList{QStringLiteral("AUTORUN.INF")});

    // A program folder at the CD's root has no path for open=.
    const Cd root({QStringLiteral("root-folder"), QStringLiteral("autorun-missing")});
    run = quilcheck(write + QStringList{root.root()}, onDrive(root));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quilcheck: cannot write Autorun.inf for D:\\")));
    EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("Autorun.inf"))));
}

// Writes that fail below the program: a file size limit (quilcheck itself must not die of SIGXFSZ), a sync and a
// close that fail. Each is a failure with its reason, and the old file stays whole.
struct WriteFault {
    const char* name;
    const char* shimVariable; // null: a file size limit of ten bytes
    // The errno the fault is to give. Its text is then looked for in the message; 0 means no text
    // is looked for.
    int error;
};

class FailedAutorunWrite : public ::testing::TestWithParam<WriteFault> {};

// Each row makes the write fail at another point and expects the same end: status 1, a message
// that names the file, the old bytes untouched and no other file in the CD's root. That last part
// would catch a half-written temporary file left behind.
TEST_P(FailedAutorunWrite, LeavesTheOldAutorunWholeAndSaysWhy)
{
    const WriteFault& fault = GetParam();
    const Cd cd;
    const QString autorun = cd.path(QStringLiteral("Autorun.inf"));
    // Has to differ from what would be generated. Otherwise the file would be up to date, nothing
    // would be written, and the fault would not be met.
    const QByteArray old = "[autorun]\r\nopen=Quillora\\Quillora.exe\r\n; the author's own notes\r\n";
    writeBytes(autorun, old);
    RunOptions options = onDrive(cd);
    if (fault.shimVariable) {
#ifdef QUILLORA_FAULT_SHIM
        // The variables that bring the shim into the child come first, then the folder it is to
        // act in and the fault itself. canonicalFilePath gives the folder's real path, with links
        // resolved, as the temporary folder may lie behind one.
        for (const auto& [name, value] : quillora::testing::faultShimVariables())
            options.environment[name] = value;
        options.environment[QStringLiteral("QUILLORA_SHIM_FOLDER")] = QFileInfo(cd.root()).canonicalFilePath();
        options.environment[QString::fromLatin1(fault.shimVariable)] = QString::number(fault.error);
#else
        GTEST_SKIP() << "no fault shim in this build";
#endif
    } else {
        // Ten bytes are fewer than the first line "[autorun]" with its CR LF, which takes eleven,
        // so the limit is hit whatever else is written. The limit holds for files, not for the
        // pipes that carry the program's output, so its message still arrives.
        options.inChild = [] {
            const rlimit limit{10, 10};
            setrlimit(RLIMIT_FSIZE, &limit);
        };
    }
    const Outcome run =
        quilcheck({QStringLiteral("--write-autorun"), QStringLiteral("--force"), cd.programFolder()}, options);
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quilcheck: cannot write D:\\Autorun.inf: ")))
        << run.err.toStdString();
    if (fault.error) {
        // The text is taken from strerror in this process, so the test holds for whatever wording
        // the system's C library has.
        EXPECT_TRUE(run.err.contains(QString::fromLocal8Bit(std::strerror(fault.error)))) << run.err.toStdString();
    }
    EXPECT_EQ(readBytes(autorun), old);
    // With the old content still in place, this also rules out a leftover beside it.
    EXPECT_EQ(QDir(cd.root()).entryList(QDir::Files), QStringList{QStringLiteral("Autorun.inf")});
}

// The last argument puts the row's name into the test's name, in place of a number. GoogleTest
// allows letters, digits and underscores there, so the names must do without spaces.
INSTANTIATE_TEST_SUITE_P(Quilcheck, FailedAutorunWrite,
                         ::testing::Values(WriteFault{"FileSizeLimit", nullptr, 0},
                                           WriteFault{"SyncFails", "QUILLORA_SHIM_SYNC_ERRNO", EIO},
                                           WriteFault{"CloseFails", "QUILLORA_SHIM_CLOSE_ERRNO", EIO}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a drive table the CD's root would be the file system's root. The run gets a private, read-only
// view of "/", so even a wrong build cannot leave a file there.
TEST(Quilcheck, WriteAutorunRefusesTheFileSystemRootAndNamesTheDrivesOption)
{
    // The overlay takes Autorun.inf away, so the option has something to write. No drive table is
    // given in the options: that is the case under test.
    const Cd cd({QStringLiteral("autorun-missing")});
    RunOptions options;
    options.inChild = [] {
        // A new mount namespace keeps the changes to this child. Making one needs privileges,
        // which a user other than root gets by asking for a user namespace in the same call.
        const int flags = CLONE_NEWNS | (geteuid() == 0 ? 0 : CLONE_NEWUSER);
        // The order matters. The mounts are made private first, so that nothing done here spreads
        // to the machine's own view; only then is / mounted again as read-only.
        if (unshare(flags) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(nullptr, "/", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            _exit(125);
    };
    const Outcome run = quilcheck({QStringLiteral("--write-autorun"), cd.programFolder()}, options);
    // 125 is outside the statuses quilcheck gives, so it can only come from the child's set-up.
    // Where the system does not allow such a view, as in many containers, the test is skipped
    // rather than failed.
    if (run.status == 125)
        GTEST_SKIP() << "no private, read-only view of / here";
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quilcheck: cannot write Autorun.inf: the CD's drive C: is this "
                                                  "machine's root folder /")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("--drives D=FOLDER"))) << run.err.toStdString();
    // The word would stand in the message "wrote ..." that follows a successful write.
    EXPECT_FALSE(run.err.contains(QStringLiteral("wrote"))) << run.err.toStdString();

    // A program folder on another drive than the CD's: said, and nothing written on either.
    const Outcome other = quilcheck({QStringLiteral("--write-autorun"), QStringLiteral("--drives"),
                                     QStringLiteral("E=") + cd.root() + QStringLiteral("/docs"),
                                     QStringLiteral("--cd-drive"), QStringLiteral("E"), cd.programFolder()},
                                    options);
    // Drive E: is the docs folder, and the program folder lies outside it, so it falls to C:. No
    // path from the CD's root leads to it, and there is nothing to write into open=.
    EXPECT_EQ(other.status, 1);
    EXPECT_TRUE(other.err.startsWith(QStringLiteral("quilcheck: cannot write Autorun.inf: the program folder C:\\")))
        << other.err.toStdString();
    EXPECT_TRUE(other.err.contains(QStringLiteral("is not on the CD's drive E:"))) << other.err.toStdString();
    // Both places are looked at: the folder that plays the CD still holds its one file, and the
    // scratch CD's root has no Autorun.inf.
    EXPECT_EQ(QDir(cd.path(QStringLiteral("docs"))).entryList(QDir::Files), QStringList{QStringLiteral("guide.txt")});
    EXPECT_FALSE(QFileInfo::exists(cd.path(QStringLiteral("Autorun.inf"))));
}

// A link named Autorun.inf is never written through: refused, or with --force replaced itself.
TEST(Quilcheck, WriteAutorunNeverWritesThroughALink)
{
    QTemporaryDir outside;
    // Lies outside the CD and outlives the rounds of the loop below, which is why each round sets
    // it up again.
    const QString theirs = outside.filePath(QStringLiteral("theirs.inf"));
    struct Case {
        const char* name;
        bool dangling;
        bool force;
    };
    // Both kinds of link are needed. Writing through one that leads to a file would change that
    // file; writing through one that leads nowhere would create a file at its far end.
    for (const Case c : {Case{"dangling", true, false}, Case{"dangling, forced", true, true},
                         Case{"to a file", false, false}, Case{"to a file, forced", false, true}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(theirs);
        // A dangling link is made simply by leaving its target out.
        if (!c.dangling)
            writeBytes(theirs, "someone else's file");
        const Cd cd({QStringLiteral("autorun-missing")});
        const QString link = cd.path(QStringLiteral("autorun.INF"));
        ASSERT_TRUE(QFile::link(theirs, link));
        QStringList arguments{QStringLiteral("--write-autorun"), cd.programFolder()};
        if (c.force)
            arguments.prepend(QStringLiteral("--force"));
        const Outcome run = quilcheck(arguments, onDrive(cd));
        // Says that the far end was not changed. As readBytes gives the same empty answer for a
        // missing file and an empty one, the next line checks that a missing target was not
        // created.
        EXPECT_EQ(readBytes(theirs), c.dangling ? QByteArray() : QByteArray("someone else's file"));
        EXPECT_EQ(QFileInfo::exists(theirs), !c.dangling);
        if (!c.force) {
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("quilcheck: D:\\autorun.INF is a symbolic link")))
                << run.err.toStdString();
            // Refused means the link itself is still there too, not just its target.
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        } else {
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
            // With --force the link is taken away and a regular file stands under the same name,
            // in the same spelling.
            EXPECT_FALSE(QFileInfo(link).isSymLink());
            EXPECT_TRUE(readBytes(link).startsWith("[autorun]\r\nopen=Quillora\\Quillora.exe\r\n"));
            // QDir::System makes the listing show a link that leads nowhere as well, which Files
            // alone would leave out. One name in the list means the link did not survive under
            // another name and no temporary file stayed.
            EXPECT_EQ(QDir(cd.root()).entryList(QDir::Files | QDir::System),
                      QStringList{QStringLiteral("autorun.INF")});
        }
    }
}

// Root reads every folder, so there quilcheck runs as nobody, the CD open to others but the program folder not.
TEST(Quilcheck, AFolderThatCannotBeReadIsBadUsage)
{
    const Cd cd;
    RunOptions options = onDrive(cd);
    if (geteuid() == 0) {
        // QTemporaryDir makes its folder for the owner alone, so others are first allowed to enter
        // and list it. Without this the run as another user would fail for the wrong reason.
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile::setPermissions(cd.root(), all);
        // The groups go first and the user last: once the user has changed, the process no longer
        // has the right to change its groups. 125 tells a failed change apart from quilcheck's own
        // statuses.
        options.inChild = [] {
            setgroups(0, nullptr);
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(125);
        };
        const QString copy = qEnvironmentVariable("QUILLORA_QUILCHECK", QStringLiteral(QUILCHECK));
        // A run with the folder still open proves that this user can reach the CD and the program.
        // Only then does the failure below say something about the closed folder.
        if (quilcheck({cd.programFolder()}, options).status != 0)
            GTEST_SKIP() << "nobody cannot reach " << cd.root().toStdString() << " or run " << copy.toStdString()
                         << " (a folder above is closed to others)";
    } else {
        EXPECT_EQ(quilcheck({cd.programFolder()}, options).status, 0);
    }
    // Without the read right the folder can be entered but not listed. As root the run is made by
    // another user, to whom this leaves no right at all.
    QFile::setPermissions(cd.programFolder(), QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const Outcome run = quilcheck({cd.programFolder()}, options);
    // Put back before the checks, so that the Cd can list and remove the folder whatever they
    // find.
    QFile::setPermissions(cd.programFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A folder that cannot be listed is bad usage, status 2, and not a finding about the CD.
    EXPECT_EQ(run.status, 2) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quilcheck: cannot read the folder "))) << run.err.toStdString();
}

// A name the file system cannot decode is a menu's problem only when it has a menu's name.
TEST(Quilcheck, AnUndecodableNameThatIsNoMenuIsNoMenuFinding)
{
    const Cd cd;
    // The name is put together as raw bytes and given to the standard library: by itself \xE9 is
    // not valid UTF-8, and a QString could not carry it to the file system unchanged.
    std::ofstream(QFile::encodeName(cd.programFolder()).toStdString() + "/readme\xE9.txt") << "text";
    // Makes sure the file is there under that name, as a file system may refuse it; without the
    // file the checks below would pass and show nothing.
    ASSERT_TRUE(std::filesystem::exists(QFile::encodeName(cd.programFolder()).toStdString() + "/readme\xE9.txt"));
    const Outcome run = quilcheck({cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(run.status, 0) << run.out.toStdString();
    // The opposite case, an undecodable name of the form quil*.ini, is the row
    // AMenuNameTheFileSystemCannotDecode further down.
    EXPECT_FALSE(run.out.contains(QStringLiteral("[name-encoding]"))) << run.out.toStdString();
}

// The label is the main menu's caption, accents and all; two folders of one CD share one Autorun.inf, written
// for the first.
TEST(Quilcheck, WriteAutorunLabelsTheDiscOnceForEachDrive)
{
    const Cd cd({QStringLiteral("autorun-missing")});
    QByteArray menu = readBytes(cd.path(QStringLiteral("Quillora/Quillora.ini")));
    // Makes sure there is a caption to replace, since replace does nothing when the text is not
    // found.
    ASSERT_TRUE(menu.contains("\r\nClean CD\r\n"));
    // Two accented letters as single Windows-1252 bytes. The label must hold the same bytes, not
    // their UTF-8 form.
    menu.replace("\r\nClean CD\r\n", "\r\nCaf\xE9 \xC0 la carte\r\n");
    writeBytes(cd.path(QStringLiteral("Quillora/Quillora.ini")), menu);
    QDir().mkpath(cd.path(QStringLiteral("Other")));
    // The second folder is on the same CD with the same menu. Had it been given its own turn, a
    // second message would follow, or open= would name Other.
    writeBytes(cd.path(QStringLiteral("Other/Quillora.ini")), menu);
    const Outcome run = quilcheck(
        {QStringLiteral("--write-autorun"), cd.programFolder(), cd.path(QStringLiteral("Other"))}, onDrive(cd));
    // The whole of standard error is compared, so one message for two folders is part of what is
    // tested.
    EXPECT_EQ(run.err, QStringLiteral("quilcheck: wrote D:\\Autorun.inf\n"));
    EXPECT_EQ(readBytes(cd.path(QStringLiteral("Autorun.inf"))),
              QByteArray("[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Gen_CD.ico\r\n"
                         "label=Caf\xE9 \xC0 la carte\r\n"));
}

// Help and version need no folder and end with status 0. The help is searched for pieces, not
// compared whole, so that its wording may change while the options, the value names and the exit
// statuses stay documented.
TEST(Quilcheck, HelpAndVersionAsEveryCommandLineToolHasThem)
{
    const Outcome version = quilcheck({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("quilcheck 2.0.0\n"));
    const Outcome help = quilcheck({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--json", "--list", "--strict", "--drives <table>", "--cd-drive <letter>",
                               "--today <YYYY-MM-DD>", "--write-autorun", "--force", "[FOLDER | FILE.ini]...",
                               "\nExit status:\n  0  no errors", "\n  1  errors", "\n  2  bad usage"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(option))) << option;
    EXPECT_FALSE(help.out.contains(QStringLiteral("--help-all"))) << "Qt's own options mean nothing to its users";
}

TEST(Quilcheck, SeveralProgramFoldersAreToldApartByTheirPaths)
{
    // A clean CD and a broken one, as drives D: and E:. The clean one adds no line of its own,
    // only its two menus to the count of four.
    const Cd first;
    const Cd second({QStringLiteral("missing-target")});
    RunOptions options;
    options.environment[QStringLiteral("QUILLORA_DRIVES")] =
        QStringLiteral("D=%1;E=%2").arg(first.root(), second.root());
    const Outcome run = quilcheck({first.programFolder(), second.programFolder()}, options);
    EXPECT_EQ(run.status, 1);
    // With more than one program folder a bare quilsub.ini would fit both, so the finding begins
    // with the menu's full path. In a run on a single folder the same finding would begin with
    // "quilsub.ini:23".
    EXPECT_EQ(lines(run.out), (QStringList{QStringLiteral("E:\\Quillora\\quilsub.ini:23: error: button 3 \"&Readme\": "
                                                          "\\docs\\gone.txt is not on the CD (E:\\docs\\gone.txt) "
                                                          "[missing-target]"),
                                           QStringLiteral("1 error, 0 warnings in 4 menus")}));

    // Two folders on one CD share its Autorun.inf, which is told about once.
    const Cd both({QStringLiteral("autorun-missing"), QStringLiteral("unreached-menu")});
    QDir().mkpath(both.path(QStringLiteral("Other")));
    // A second program folder is made from files of the first: quilold.ini becomes its main menu,
    // and sub.bmp goes with it.
    QFile::copy(both.path(QStringLiteral("Quillora/quilold.ini")), both.path(QStringLiteral("Other/Quillora.ini")));
    QFile::copy(both.path(QStringLiteral("Quillora/sub.bmp")), both.path(QStringLiteral("Other/sub.bmp")));
    const Outcome shared =
        quilcheck({both.programFolder(), both.path(QStringLiteral("Other/Quillora.ini"))}, onDrive(both));
    // Counted by the finding's code, so other findings about the two folders do not disturb the
    // test. The second folder is named by its menu file, which must lead to the same Autorun.inf.
    EXPECT_EQ(lines(shared.out).filter(QStringLiteral("[autorun-missing]")).size(), 1) << shared.out.toStdString();
}

// quildisc on the CD folder, writing its image into a folder of its own.
Outcome quildisc(const Cd& cd, const QStringList& arguments)
{
    // The image goes here and is deleted with the folder when the function returns, so a test sees
    // the status and the output but not the image.
    QTemporaryDir out;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables are taken out, as for quilcheck. quildisc needs no drive table here, because
    // the CD's folder is itself an argument.
    env.remove(QStringLiteral("QUILLORA_FOLDER"));
    env.remove(QStringLiteral("QUILLORA_DRIVES"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUILDISC), arguments + QStringList{cd.root(), out.filePath(QStringLiteral("cd.iso"))});
    EXPECT_TRUE(process.waitForFinished(60000)) << "quildisc did not end";
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The value of "line" of the first finding of that code in a JSON report; undefined when there is none.
QJsonValue jsonLineOf(const QString& document, const QString& code)
{
    for (const QJsonValue& value :
         QJsonDocument::fromJson(document.toUtf8()).object()[QStringLiteral("findings")].toArray())
        if (value.toObject()[QStringLiteral("code")].toString() == code)
            return value.toObject()[QStringLiteral("line")];
    // Undefined and not null: isNull() is false for it, so a test that expects "line": null also
    // fails when the finding is missing altogether.
    return QJsonValue(QJsonValue::Undefined);
}

// One row per case an author meets, on a copy of the clean CD: what quilcheck says of it, and, where the case
// concerns the disc too, what quildisc says. Each expected line is one whole line of the output (standard
// output, then standard error), with ROOT for the CD's folder.
struct ToolCase {
    const char* name;
    QStringList overlays;
    // Run on the scratch CD after the overlays and before the tools; left empty, the CD stays as
    // the overlays made it.
    std::function<void(const Cd&)> change;
    QStringList checkArguments; // before the program folder; drive D: is the CD unless --drives is given
    int checkStatus;
    // Lines that have to be in the output. Others may be there too, so a row need not list every
    // finding its change causes.
    QStringList checkLines;
    bool runDisc; // quildisc is run on the same CD
    QStringList discArguments;
    // A negative value means the status is not compared, for a case where the image may be refused
    // for a reason of its own.
    int discStatus;
    QStringList discLines;
    QString wholeFileCode = {}; // a finding of this code has "line": null in both tools' JSON
    bool noDriveTable = false;  // quilcheck runs without a drive table
    QStringList discParts = {}; // texts quildisc's output holds somewhere
};

// Looks for each expected line as a whole, on either stream. When one is missing, the message
// shows both streams, so the reason can be read from the test's log.
void expectLines(const Outcome& run, const QStringList& expected, const Cd& cd, const std::string& what)
{
    const QStringList out = lines(run.out) + lines(run.err);
    for (QString line : expected) {
        // WINROOT has to be replaced before ROOT, which is a part of it. With the CD in /tmp/abc,
        // "C:WINROOT\Quillora" becomes "C:\tmp\abc\Quillora".
        line.replace(QStringLiteral("WINROOT"), QString(cd.root()).replace(QLatin1Char('/'), QLatin1Char('\\')));
        line.replace(QStringLiteral("ROOT"), cd.root());
        EXPECT_TRUE(out.contains(line)) << what << ": no line\n  " << line.toStdString() << "\nin\n"
                                        << run.out.toStdString() << run.err.toStdString();
    }
}

// No line of the text output steers the terminal or is a summary that a name made up.
void expectNoForgedLine(const Outcome& run)
{
    for (const QString& line : lines(run.out) + lines(run.err))
        EXPECT_FALSE(line.contains(QLatin1Char('\x1b')) || line.startsWith(QStringLiteral("0 errors, 0 warnings in 9")))
            << line.toStdString();
}

TEST(QuilcheckAndQuildisc, TellTheAuthorTheSameAboutEachCase)
{
    // Gives a change that adds a copy of the sub-menu under the name. No menu opens the copy, so
    // the tools report it as unreached and show its name.
    const auto menuNamed = [](const QString& name) {
        return [name](const Cd& cd) {
            QFile::copy(cd.path(QStringLiteral("Quillora/quilsub.ini")), cd.path(QStringLiteral("Quillora/") + name));
        };
    };
    const auto autorunOf = [](const QByteArray& bytes) {
        // The bytes are captured by value: the change runs later, from the table, when the
        // argument it was made from is gone.
        return [bytes](const Cd& cd) { writeBytes(cd.path(QStringLiteral("Autorun.inf")), bytes); };
    };
    // FF FE is the byte order mark of little-endian UTF-16. The loop then adds the two bytes of
    // each character, and the row expects the tools to read the file as if it were plain text.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : QStringLiteral("[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Gen_CD.ico\r\n"))
        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2); // little endian, as the machines the tests run on
    const QString clean = QStringLiteral("0 errors, 0 warnings in 2 menus");
    // Gives a change that replaces a text wherever it occurs in one file of the CD. If the text is
    // not there the file stays as it was, and the row then fails on its expected line.
    const auto changed = [](const char* file, QByteArray from, QByteArray to) {
        return [=](const Cd& cd) {
            QByteArray bytes = readBytes(cd.path(QString::fromUtf8(file)));
            bytes.replace(from, to);
            writeBytes(cd.path(QString::fromUtf8(file)), bytes);
        };
    };
    // This text and those after it are shared by the two tools. Only what stands in front differs:
    // quilcheck gives the menu's name, quildisc the file's path on this machine, so a row can hold
    // both to the same words.
    const QString lineEnds = QStringLiteral(
        "the file's lines end with a line feed only: the menu program ends a line at a carriage return, so it reads "
        "the whole file as one line; save it with Windows line ends (CR LF) [line-ends]");
    const QString utf8 = QStringLiteral(
        "the file is UTF-8 text with characters beyond ASCII, read in Windows-1252, so \"\u00e9\" reads as "
        "\"\u00c3\u00a9\": if it is meant to be UTF-8, read it so (--code-page 65001, or QUILLORA_CODEPAGE=65001 for "
        "every program); else save it in Windows-1252 (ANSI) [utf8-text]");
    const QString nameForm = QStringLiteral(
        ": info: button 3 \"&Readme\": \"caf\u00e9.txt\" matches the file \"cafe\u0301.txt\" only after Unicode "
        "normalisation: the file's name is stored in another form (such as decomposed, NFD), which Windows and the CD "
        "take for another name; rename the file as the menu spells it [name-form]");
    const QString notRegularAutorun = QStringLiteral(
        "D:\\Autorun.inf: warning: Autorun.inf at the CD's root is not a regular file: the menu does not start when "
        "the disc goes in [autorun-missing]");
    // The length comes from 6 characters for "\docs\", 52 for the first folder, 1 for the
    // separator, 52 for the second and 10 for "\guide.txt": 121 in all, one more than allowed. The
    // drive's letter and colon are not counted.
    const QString tooLong = QStringLiteral("button 1 \"&Guide\": the path D:\\docs\\") + QString(52, QLatin1Char('a')) +
                            QLatin1Char('\\') + QString(52, QLatin1Char('b')) +
                            QStringLiteral("\\guide.txt makes a path longer than the 120 characters (240 bytes) Joliet "
                                           "holds (121) [disc-name]");
    // A small file with the editor's name for it. The two rows that use it differ in --keep, and
    // so in the count of verified files, 8 without it and 9 with it.
    const auto flagFile = [](const Cd& cd) { writeBytes(cd.path(QStringLiteral("Quillora/INIProg.ini")), "1\r\n"); };
    // The rows are filled by position, so a new field in ToolCase belongs at its end with a
    // default, as the last three have.
    const ToolCase cases[] = {
        // The editor's note that it was used is no part of the menu; the image is verified without it.
        {"TheEditorsFlagFileStaysOffTheImage",
         {},
         flagFile,
         {},
         0,
         {clean},
         true,
         {},
         0,
         {QStringLiteral("ROOT/Quillora/INIProg.ini: info: the editor's note that it was used is left off the image "
                         "(--keep INIProg.ini keeps it) [left-off]")},
         {},
         false,
         {QStringLiteral("verified: 8 files")}},
        {"KeepKeepsTheEditorsFlagFile",
         {},
         flagFile,
         {},
         0,
         {clean},
         true,
         {QStringLiteral("--keep"), QStringLiteral("iniprog.ini")},
         0,
         {},
         {},
         false,
         {QStringLiteral("verified: 9 files")}},
        {"AFifoNamedAutorunIsNoRegularFile",
         {},
         [](const Cd& cd) {
             // A pipe with no writer: opening it to read would wait until one comes, so a tool
             // that opened it without looking would run into the time limit. The option --force
             // must not replace it either.
             QFile::remove(cd.path(QStringLiteral("Autorun.inf")));
             ASSERT_EQ(mkfifo(QFile::encodeName(cd.path(QStringLiteral("Autorun.inf"))).constData(), 0600), 0);
         },
         {QStringLiteral("--write-autorun"), QStringLiteral("--force")},
         1,
         {QStringLiteral("quilcheck: cannot write D:\\Autorun.inf: It is not a regular file"), notRegularAutorun},
         false,
         {},
         0,
         {}},
        // Checked alone, under another letter case: the pipe is named for what it is, not taken for no file.
        {"AFifoNamedAutorunIsToldAsSuchWhenChecked",
         {},
         [](const Cd& cd) {
             QFile::remove(cd.path(QStringLiteral("Autorun.inf")));
             // Lower case on purpose: the expected line still says Autorun.inf, the spelling used
             // in the finding.
             ASSERT_EQ(mkfifo(QFile::encodeName(cd.path(QStringLiteral("autorun.inf"))).constData(), 0600), 0);
         },
         {},
         0,
         {notRegularAutorun},
         false,
         {},
         0,
         {}},
        {"AFolderNamedAutorunIsToldAsSuch",
         {},
         [](const Cd& cd) {
             // The file goes first, so that the folder is the one thing on the CD with this name,
             // in whatever letter case.
             QFile::remove(cd.path(QStringLiteral("Autorun.inf")));
             ASSERT_TRUE(QDir(cd.root()).mkdir(QStringLiteral("AUTORUN.INF")));
         },
         {},
         0,
         {QStringLiteral("D:\\AUTORUN.INF: warning: Autorun.inf at the CD's root is not a regular file: the menu "
                         "does not start when the disc goes in [autorun-missing]")},
         false,
         {},
         0,
         {}},
        {"AMenuNameTheFileSystemCannotDecode",
         {},
         [](const Cd& cd) {
             // Copied under a plain name and then renamed with raw bytes, because Qt would turn
             // the letter into its two UTF-8 bytes and the name would be valid after all.
             QFile::copy(cd.path(QStringLiteral("Quillora/quilsub.ini")),
                         cd.path(QStringLiteral("Quillora/quilx.ini")));
             ASSERT_EQ(::rename(QFile::encodeName(cd.path(QStringLiteral("Quillora/quilx.ini"))).constData(),
                                (QFile::encodeName(cd.programFolder()) + "/quil\xE9.ini").constData()),
                       0);
         },
         {},
         1,
         {QStringLiteral("quil\\xE9.ini: error: the name is not valid in the file system's encoding (UTF-8), so no "
                         "program can open this menu by its name: rename it [name-encoding]")},
         false,
         {},
         0,
         {}},
        {"NoDriveTableSaysHowToMapOne",
         {},
         {},
         {},
         1,
         {QStringLiteral("C:WINROOT\\Quillora: info: the program folder lies on no drive of its own, so C: is the file "
                         "system's root and the CD's files are looked for there: give the CD's folder its letter with "
                         "--drives D=ROOT [no-drive-table]")},
         false,
         {},
         0,
         {},
         {},
         true},
        {"LineEndsOfALineFeedOnly",
         {},
         changed("Quillora/quilsub.ini", "\r\n", "\n"),
         {},
         1,
         {QStringLiteral("quilsub.ini: info: ") + lineEnds},
         true,
         {},
         1,
         {QStringLiteral("ROOT/Quillora/quilsub.ini: info: ") + lineEnds}},
        {"Utf8TextBeyondAscii",
         {},
         changed("Quillora/quilsub.ini", "&Readme", "&Caf\xC3\xA9"),
         {},
         0,
         {QStringLiteral("quilsub.ini: info: ") + utf8},
         true,
         {},
         0,
         {QStringLiteral("ROOT/Quillora/quilsub.ini: info: ") + utf8}},
        {"ANameStoredDecomposed",
         {},
         [&](const Cd& cd) {
             // In the menu's code page the byte \xE9 is the one-character form of the letter. The
             // file written next has the two-character form, so the names do not match byte for
             // byte and the target counts as missing.
             changed("Quillora/quilsub.ini", "\\docs\\guide.txt", "\\docs\\caf\xE9.txt")(cd);
             writeBytes(cd.path(QString::fromUtf8("docs/cafe\u0301.txt")), "decomposed");
         },
         {},
         1,
         {QStringLiteral("quilsub.ini:23") + nameForm},
         true,
         {},
         1,
         {QStringLiteral("ROOT/Quillora/quilsub.ini:23") + nameForm}},
        {"Utf16AutorunIsReadAsWindowsReadsIt", {}, autorunOf(utf16), {}, 0, {clean}, true, {}, 0, {}},
        {"ShellExecuteOpensAFileOnTheCd",
         {},
         autorunOf("[autorun]\r\nshellexecute=docs\\guide.txt\r\nicon=Quillora\\Gen_CD.ico\r\n"),
         {},
         0,
         {clean},
         true,
         {},
         0,
         {}},
        {"ShellExecuteNamesAFileThatIsNotThere",
         {},
         autorunOf("[autorun]\r\nshellexecute=docs\\gone.html\r\nicon=Quillora\\Gen_CD.ico\r\n"),
         {},
         0,
         {QStringLiteral("D:\\Autorun.inf:2: warning: shellexecute=docs\\gone.html names D:\\docs\\gone.html, which is "
                         "not on the CD [autorun-open]")},
         true,
         {},
         0,
         {QStringLiteral("ROOT/Autorun.inf:2: warning: shellexecute=docs\\gone.html names D:\\docs\\gone.html, which "
                         "is not on the CD [autorun-open]")}},
        {"ShellExecuteOpensAnAddress",
         {},
         autorunOf("[autorun]\r\nshellexecute=http://www.example.com/\r\nicon=Quillora\\Gen_CD.ico\r\n"),
         {},
         0,
         {clean},
         false,
         {},
         0,
         {}},
        {"DriveEntryWithoutAFolderIsBadUsage",
         {},
         {},
         {QStringLiteral("--drives"), QStringLiteral("D=")},
         2,
         {QStringLiteral("quilcheck: --drives takes entries such as \"D=/srv/cd\" separated by \";\", not \"D=\"")},
         false,
         {},
         0,
         {}},
        {"DriveOfAFolderThatIsNotThereIsBadUsage",
         {},
         {},
         {QStringLiteral("--drives"), QStringLiteral("D=/nonexistent")},
         2,
         {QStringLiteral("quilcheck: --drives D=/nonexistent: the folder /nonexistent does not exist")},
         false,
         {},
         0,
         {}},
        {"AnEmptyLabelIsBadUsage",
         {},
         {},
         {},
         0,
         {clean},
         true,
         {QStringLiteral("--label"), QString()},
         2,
         {QStringLiteral("quildisc: --label needs a volume label of 1 to 16 of A-Z, 0-9 and _; leave the option out to "
                         "make one from the main menu's window caption")}},
        // Sub-menus are files of the program folder: a name with a folder is a document, looked up who knows where.
        {"AQuilIniNameWithAFolderIsNoSubMenu",
         {},
         [](const Cd& cd) {
             // The file named is really there, so the warning is about how it is written and not
             // about a missing target. The summary stays at 2 menus, which shows that the file was
             // not read as a sub-menu.
             QDir().mkpath(cd.path(QStringLiteral("Quillora/sub")));
             QFile::copy(cd.path(QStringLiteral("Quillora/quilsub.ini")),
                         cd.path(QStringLiteral("Quillora/sub/quil2.ini")));
             QByteArray menu = readBytes(cd.path(QStringLiteral("Quillora/quilsub.ini")));
             menu.replace("\\docs\\guide.txt", "sub\\quil2.ini");
             writeBytes(cd.path(QStringLiteral("Quillora/quilsub.ini")), menu);
         },
         {},
         0,
         {QStringLiteral(
              "quilsub.ini:23: warning: button 3 \"&Readme\": \"sub\\quil2.ini\" has no drive and does not "
              "begin with \"\\\": where it is looked for depends on the machine; the CD form (\\folder\\name) "
              "works everywhere [relative-name]"),
          QStringLiteral("0 errors, 1 warning in 2 menus")},
         false,
         {},
         0,
         {}},
        {"OneFolderInTwoSpellingsIsCheckedOnce",
         {QStringLiteral("lost-button")},
         {},
         {QStringLiteral("ROOT/./Quillora/"), QStringLiteral("ROOT/docs/../Quillora")},
         1,
         {QStringLiteral("1 error, 0 warnings in 2 menus")},
         false,
         {},
         0,
         {}},
        {"LostButton",
         {QStringLiteral("lost-button")},
         {},
         {},
         1,
         {QStringLiteral("quilsub.ini:21: error: button 3 \"&Readme\" is lost: the file does not end with the empty "
                         "lines that follow the last button, so the reader takes this button for them "
                         "[lost-button]")},
         true,
         {},
         1,
         {QStringLiteral("ROOT/Quillora/quilsub.ini:21: error: button 3 \"&Readme\" is lost: the file does not end "
                         "with the empty lines that follow the last button, so the reader takes this button for them "
                         "[lost-button]")}},
        {"WholeFileFindingHasNoLine",
         {QStringLiteral("no-exit-button")},
         {},
         {},
         0,
         {QStringLiteral("quilsub.ini: info: the menu has no exit button (a button without a command) "
                         "[no-exit-button]")},
         true,
         {},
         0,
         {QStringLiteral("ROOT/Quillora/quilsub.ini: info: the menu has no exit button (a button without a command) "
                         "[no-exit-button]")},
         QStringLiteral("no-exit-button")},
        // Joliet holds 240 bytes a path, 120 characters: one more and both tools refuse it before any image.
        {"APathLongerThanJolietHolds",
         {},
         [changed](const Cd& cd) {
             // Built with "/" for the disc; for the menu the same path is turned to backslashes
             // below, so both always have the same length.
             const QString folders = QStringLiteral("docs/") + QString(52, QLatin1Char('a')) + QLatin1Char('/') +
                                     QString(52, QLatin1Char('b'));
             QDir().mkpath(cd.path(folders));
             writeBytes(cd.path(folders + QStringLiteral("/guide.txt")), "121\r\n");
             // The file exists and the menu names it correctly, so the length of its path is the
             // only thing left to report.
             changed("Quillora/Quillora.ini", "\\docs\\guide.txt",
                     QByteArray("\\") + QString(folders).replace(QLatin1Char('/'), QLatin1Char('\\')).toLatin1() +
                         "\\guide.txt")(cd);
         },
         {},
         1,
         {QStringLiteral("Quillora.ini:13: error: ") + tooLong},
         true,
         {},
         1,
         {QStringLiteral("ROOT/Quillora/Quillora.ini:13: error: ") + tooLong}},
        // A name cannot forge a line of the report, nor steer the terminal.
        {"ControlCharactersInANameAreEscaped",
         {},
         menuNamed(QStringLiteral("quil\n0 errors, 0 warnings in 9 menus\n\x1b[2Jx.ini")),
         {},
         0,
         {QStringLiteral("quil\\x0A0 errors, 0 warnings in 9 menus\\x0A\\x1B[2Jx.ini: info: no menu reaches this "
                         "menu from the main menu [unreached-menu]"),
          QStringLiteral("0 errors, 0 warnings, 1 info in 2 menus")},
         true,
         {},
         -1, // Joliet cannot hold the name: the disc's own name rule refuses it
         {QStringLiteral("ROOT/Quillora/quil\\x0A0 errors, 0 warnings in 9 menus\\x0A\\x1B[2Jx.ini: info: no menu "
                         "reaches this menu from the main menu [unreached-menu]")}},
    };
    // Each row gets a fresh CD, runs quilcheck on it and, where the row asks for it, quildisc on
    // the same folder. The trace gives the row's name with each failure.
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Cd cd(c.overlays);
        if (c.change)
            c.change(cd);
        QStringList checkArguments = c.checkArguments;
        checkArguments.replaceInStrings(QStringLiteral("ROOT"), cd.root());
        // The program folder is always the last argument. The row with two other spellings of it
        // therefore names one folder three times and must still count 2 menus, not 6.
        checkArguments.append(cd.programFolder());
        // Empty options give a run with no drive table, since quilcheck() takes the variable out
        // of the environment.
        const Outcome check = quilcheck(checkArguments, c.noDriveTable ? RunOptions{} : onDrive(cd));
        EXPECT_EQ(check.status, c.checkStatus) << check.out.toStdString() << check.err.toStdString();
        expectLines(check, c.checkLines, cd, "quilcheck");
        expectNoForgedLine(check);
        // The text shows such a finding without a number; the JSON must say null, neither 0 nor a
        // missing key, so the report is asked for a second time.
        if (!c.wholeFileCode.isEmpty()) {
            EXPECT_TRUE(
                jsonLineOf(quilcheck({QStringLiteral("--json"), cd.programFolder()}, onDrive(cd)).out, c.wholeFileCode)
                    .isNull());
        }
        // The disc fields of such a row are fillers and are not looked at.
        if (!c.runDisc)
            continue;
        const Outcome disc = quildisc(cd, c.discArguments);
        if (c.discStatus >= 0) {
            EXPECT_EQ(disc.status, c.discStatus) << disc.out.toStdString() << disc.err.toStdString();
        }
        expectLines(disc, c.discLines, cd, "quildisc");
        expectNoForgedLine(disc);
        for (const QString& part : c.discParts)
            EXPECT_TRUE(disc.out.contains(part)) << part.toStdString() << " not in\n" << disc.out.toStdString();
        if (!c.wholeFileCode.isEmpty()) {
            EXPECT_TRUE(
                jsonLineOf(quildisc(cd, c.discArguments + QStringList{QStringLiteral("--json")}).out, c.wholeFileCode)
                    .isNull());
        }
    }
}

// A name may hold what reorders or hides text (a right-to-left override, a zero-width space): the text report
// writes them as escapes, so the author reads the name as it is; JSON, for scripts, keeps the name as it is.
// Both tools hold an expiry date to the local date, in zones 26 hours apart (so at any moment at least one of them is
// on another date than UTC): a menu that expires today there has expired for both, one that expires tomorrow for
// neither.
TEST(QuilcheckAndQuildisc, WithJsonBadUsageIsOneJsonDocumentToo)
{
    const Cd cd;
    // The image would be written here, outside the CD, so that its place gives no further reason
    // to refuse a run.
    QTemporaryDir scratch;
    const QString image = scratch.filePath(QStringLiteral("cd.iso"));
    const QString json = QStringLiteral("--json");
    struct Case {
        const char* program;
        QStringList arguments;
    };
    // Some rows fail while the command line is taken apart, others later, when a folder is opened
    // or the image is about to be built. A script must get the same kind of document from each.
    const Case cases[] = {
        {QUILCHECK, {json, QStringLiteral("--bogus")}},
        {QUILCHECK, {json, QStringLiteral("--today"), QStringLiteral("2026-13-01"), cd.programFolder()}},
        {QUILCHECK, {json, QStringLiteral("--code-page"), QStringLiteral("1"), cd.programFolder()}},
        {QUILCHECK, {json, QStringLiteral("/no/such/folder")}},
        {QUILDISC, {json, QStringLiteral("--bogus"), cd.root(), image}},
        {QUILDISC, {json}},
        {QUILDISC, {json, cd.root(), QStringLiteral("-")}},
        {QUILDISC, {json, QStringLiteral("--label="), cd.root(), image}},
        {QUILDISC, {json, QStringLiteral("--code-page"), QStringLiteral("1"), cd.root(), image}},
        {QUILDISC, {json, cd.root(), cd.path(QStringLiteral("inside.iso"))}}, // found by the build itself
    };
    for (const Case& c : cases) {
        const std::string what = QString::fromUtf8(c.program).section(QLatin1Char('/'), -1).toStdString() + " " +
                                 c.arguments.join(QLatin1Char(' ')).toStdString();
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without a table from outside, the reasons depend on the arguments alone.
        env.remove(QStringLiteral("QUILLORA_DRIVES"));
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(c.program), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000)) << what;
        EXPECT_EQ(process.exitCode(), 2) << what;
        QJsonParseError error;
        // fromJson refuses anything after the document's end, so the parse also shows that
        // standard output holds one document and no stray text.
        const QJsonDocument document = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << what << ": " << error.errorString().toStdString();
        ASSERT_TRUE(document.isObject()) << what;
        EXPECT_EQ(document[QStringLiteral("status")], QJsonValue(2)) << what;
        // The same reason as the line on standard error.
        const QString reason = document[QStringLiteral("usageError")].toString();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_FALSE(reason.isEmpty()) << what;
        // The first line of standard error, without the program's name: the section from field 1
        // on keeps later colons, so "quilcheck: --today: x" would give "--today: x".
        EXPECT_EQ(err.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(": "), 1), reason) << what;
    }
    // Checked once after the loop: none of the refused runs may have left an image.
    EXPECT_FALSE(QFileInfo::exists(image));
}

TEST(QuilcheckAndQuildisc, HoldExpiryToTheSameLocalDate)
{
    quillora::testing::ScopedEnv timeZone("TZ");
    // In a TZ value of this form the sign counts hours west of Greenwich, so "QLT-14" is 14 hours
    // ahead of UTC and "QLS+12" is 12 hours behind. The number beside it gives the same offset
    // with the usual sign.
    for (const auto& [zone, hoursEast] : {std::pair{"QLT-14", 14}, std::pair{"QLS+12", -12}}) {
        // Shifts the UTC clock by the zone's offset and takes the date, so the expected day is
        // found without the time zone code the tools themselves use.
        const QDate local = QDateTime::currentDateTimeUtc().addSecs(hoursEast * 3600).date();
        for (const int after : {0, 1}) {
            SCOPED_TRACE(std::string(zone) + (after ? ", tomorrow" : ", today"));
            const Cd cd;
            const QString menuPath = cd.path(QStringLiteral("Quillora/Quillora.ini"));
            // Split at the line feed, so each line keeps its carriage return. The new values below
            // have to bring their own, or the menu program's reading of the lines would change.
            QList<QByteArray> menu = readBytes(menuPath).split('\n');
            const QDate expiry = local.addDays(after);
            menu[6] = QByteArray::number(expiry.year()) + '\r';
            menu[7] = QByteArray::number(expiry.month()) + '\r';
            menu[8] = QByteArray::number(expiry.day()) + '\r';
            menu[9] = "Expired.\r";
            writeBytes(menuPath, menu.join('\n'));
            RunOptions options = onDrive(cd);
            options.environment[QStringLiteral("TZ")] = QString::fromLatin1(zone);
            // quildisc() takes no options and passes on the environment of the test, so the zone
            // is set there too; quilcheck gets it through its options.
            timeZone.set(zone);
            const Outcome check = quilcheck({cd.programFolder()}, options);
            const Outcome disc = quildisc(cd, {});
            // The two rounds stand on either side of the boundary: the menu counts as expired on
            // the day itself and not yet on the day before.
            EXPECT_EQ(check.out.contains(QStringLiteral("[expiry-past]")), after == 0) << check.out.toStdString();
            EXPECT_EQ(disc.out.contains(QStringLiteral("[expiry-past]")), after == 0) << disc.out.toStdString();
        }
    }
}

TEST(QuilcheckAndQuildisc, FormatCharactersAreEscapedInTextAndKeptInJson)
{
    const Cd cd;
    // U+202E turns the direction of the text after it, U+200B has no width. Shown raw, the name
    // would look like another one.
    const QString name = QStringLiteral("quil\u202Egnp\u200B.ini");
    ASSERT_TRUE(
        QFile::copy(cd.path(QStringLiteral("Quillora/quilsub.ini")), cd.path(QStringLiteral("Quillora/") + name)));
    const QString shown =
        QStringLiteral("quil\\u202Egnp\\u200B.ini: info: no menu reaches this menu from the main menu "
                       "[unreached-menu]");
    const Outcome check = quilcheck({cd.programFolder()}, onDrive(cd));
    expectLines(check, {shown}, cd, "quilcheck");
    const Outcome disc = quildisc(cd, {});
    expectLines(disc, {QStringLiteral("ROOT/Quillora/") + shown}, cd, "quildisc");
    for (const Outcome& json : {quilcheck({QStringLiteral("--json"), cd.programFolder()}, onDrive(cd)),
                                quildisc(cd, {QStringLiteral("--json")})}) {
        QStringList files;
        for (const QJsonValue& f :
             QJsonDocument::fromJson(json.out.toUtf8()).object()[QStringLiteral("findings")].toArray())
            if (f.toObject()[QStringLiteral("code")].toString() == QStringLiteral("unreached-menu"))
                files << f.toObject()[QStringLiteral("file")].toString();
        // Exactly one finding of this code, so first() is the added menu; with none, first() would
        // have nothing to return.
        ASSERT_EQ(files.size(), 1) << json.out.toStdString();
        // Only the end is compared, because what the tools put before the name may differ.
        EXPECT_TRUE(files.first().endsWith(name)) << files.first().toStdString();
    }
}

// A report that cannot be written whole (a full disk, a reader that has gone) is a failure with its reason, not a
// cut-off report with success; the fault is made below the programs: standard output is /dev/full, or a pipe
// whose reading end is closed.
TEST(QuilcheckAndQuildisc, AReportThatCannotBeWrittenFailsWithTheReason)
{
    const Cd cd;
    const QTemporaryDir images;
    const QString image = images.filePath(QStringLiteral("cd.iso"));
    // Each fault is set up in the child after QProcess has connected the channels, so putting
    // another descriptor in place of 1 takes effect. Standard error is left alone, and the reason
    // can still be read there.
    const struct {
        const char* name;
        std::function<void()> inChild;
        const char* reason;
    } outputs[] = {
        {"full disk",
         [] {
             // Opening /dev/full works and each write to it fails with "no space left", as on a
             // full disk.
             const int full = ::open("/dev/full", O_WRONLY);
             ::dup2(full, 1);
         },
         "No space left on device"},
        {"closed pipe",
         [] {
             // The reading end is closed before the program starts, so its first write meets a
             // pipe nobody reads.
             int ends[2];
             if (::pipe(ends) == 0) {
                 ::close(ends[0]);
                 ::dup2(ends[1], 1);
             }
         },
         "Broken pipe"},
    };
    // Text, JSON, and also version and help: whatever a program writes to standard output has to
    // be checked, however short it is.
    const struct {
        const char* program;
        QStringList arguments;
    } runs[] = {
        {QUILCHECK, {cd.programFolder()}},
        {QUILCHECK, {QStringLiteral("--json"), cd.programFolder()}},
        {QUILCHECK, {QStringLiteral("--version")}},
        {QUILDISC, {cd.root(), image}},
        {QUILDISC, {QStringLiteral("--json"), cd.root(), image}},
        {QUILDISC, {QStringLiteral("--help")}},
    };
    for (const auto& output : outputs) {
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(output.name) + ": " + run.program + " " + run.arguments.join(' ').toStdString());
            // Each run of quildisc starts without an image from the one before, so an existing
            // file cannot be what makes it fail.
            QFile::remove(image);
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QUILLORA_DRIVES"), cd.drives());
            process.setProcessEnvironment(env);
            process.setChildProcessModifier(output.inChild);
            process.start(QString::fromUtf8(run.program), run.arguments);
            ASSERT_TRUE(process.waitForFinished(60000));
            // Writing to a closed pipe sends SIGPIPE, which ends a program that does not deal with
            // it. A normal exit shows that the program lived on to give its message.
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            // Status 1 even for a clean CD and for --version: the report did not arrive, so the
            // run must not pass for a success.
            EXPECT_EQ(process.exitCode(), 1);
            const QString program = QFileInfo(QString::fromUtf8(run.program)).fileName();
            // Compared whole, so the message is given once and nothing else is written beside it.
            EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
                      QStringLiteral("%1: cannot write the report: %2\n").arg(program, QLatin1String(output.reason)));
        }
    }
}

} // namespace

#include "checker/JsonReport.h"

namespace {

// The report as Qt's JSON classes write it: the form scripts have read from quilcheck from the start.
QByteArray qtJsonReport(const quillora::menudef::CheckResult& result, const QString& version)
{
    using namespace quillora::menudef;
    const auto text = [](const std::string& utf8) { return QString::fromStdString(utf8); };
    // Indexed by the value of ActionKind, as places below is by that of Place. The names must
    // stand in the order of the enumerators, and a new enumerator needs its name here as well.
    const char* actions[] = {"exit", "sub-menu", "program", "document", "folder", "web-page"};
    const char* places[] = {"none", "cd", "local-disk", "other-drive", "program-folder", "unknown"};
    QJsonArray menus;
    for (const std::string& menu : result.menus)
        menus.append(text(menu));
    QJsonArray findings;
    // A line of 0 or less means that the finding is about the whole file and becomes null.
    for (const Finding& f : result.findings)
        findings.append(QJsonObject{{"file", text(f.file)},
                                    {"line", f.line > 0 ? QJsonValue(f.line) : QJsonValue(QJsonValue::Null)},
                                    {"severity", text(std::string(severityName(f.severity)))},
                                    {"code", text(f.code)},
                                    {"message", text(f.message)}});
    QJsonArray buttons;
    for (const ButtonAction& a : result.actions)
        buttons.append(QJsonObject{{"file", text(a.file)},
                                   {"line", a.line},
                                   {"button", a.button},
                                   {"caption", text(a.caption)},
                                   {"command", text(a.command)},
                                   {"argument", text(a.argument)},
                                   {"exits", a.exits},
                                   {"action", actions[static_cast<int>(a.kind)]},
                                   {"place", places[static_cast<int>(a.place)]},
                                   {"target", text(a.target)},
                                   {"hostPath", text(a.hostPath)},
                                   {"found", a.found},
                                   {"description", text(describeAction(a))}});
    // Counted from the findings by severity, so the summary agrees with the list above it.
    const QJsonObject summary{{"errors", result.count(Severity::Error)},
                              {"warnings", result.count(Severity::Warning)},
                              {"info", result.count(Severity::Info)},
                              {"menus", static_cast<int>(result.menus.size())}};
    // QJsonObject keeps its keys sorted, so the order written here is not the order in the report:
    // "buttons" comes first and "version" last. The hand-written report has to put its keys in the
    // same order.
    return QJsonDocument(QJsonObject{{"program", "quilcheck"},
                                     {"version", version},
                                     {"menus", menus},
                                     {"findings", findings},
                                     {"buttons", buttons},
                                     {"summary", summary}})
        .toJson(QJsonDocument::Indented);
}

} // namespace

// The report is written without Qt's JSON classes, for speed; every byte stays as they wrote it, for empty
// lists, lines without a number, and text with quotes, backslashes, control characters, characters beyond
// ASCII and bytes that are no UTF-8.
TEST(QuilcheckJson, TheReportIsWrittenByteForByteAsQtsJsonWritesIt)
{
    using namespace quillora::menudef;
    // The empty result is a case by itself: Qt has its own way of laying out an empty list, which
    // the other writer has to match.
    EXPECT_EQ(quillora::checker::jsonReport(CheckResult{}, QStringLiteral("2.0.0")),
              qtJsonReport(CheckResult{}, QStringLiteral("2.0.0")));

    // Each string goes through every text field of the report. The last ones hold bytes that are
    // not valid UTF-8, where the two writers must also agree on what is put in their place. "bom"
    // stands in a literal of its own because "b" is a hex digit and would be read as part of the
    // escape before it.
    const std::vector<std::string> texts = {
        "",
        "plain",
        "quote \" and \\ backslash",
        "tab\tline\nreturn\rbell\x07 esc\x1b del\x7f",
        "\x01\x08\x0c\x1f",
        "caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x98\x80",
        "\xE2\x80\xA8 \xE2\x80\xA9 \xC2\x85",
        "bad \xFF\xFE byte",
        "cut \xE2\x86",
        "surrogate \xED\xA0\x80 overlong \xC0\xAF",
        "\xEF\xBB\xBF"
        "bom",
        "\xEF\xBF\xBD \xEF\xBF\xBE \xF4\x8F\xBF\xBF \xF4\x90\x80\x80 \xEF\xB7\x90 \xF0\x90\x80\x80",
        "\"\\\"\x01"};
    CheckResult result;
    int n = 0;
    for (const std::string& t : texts) {
        result.menus.push_back(t + ".ini");
        result.findings.push_back({"code-" + t, static_cast<Severity>(n % 3), t, n % 4 == 0 ? 0 : n, "message " + t});
        ButtonAction action;
        action.file = t;
        action.line = n;
        action.button = n + 1;
        action.caption = "&" + t;
        action.command = t;
        action.argument = n % 2 ? t : "";
        // True for even numbers and false for odd ones, so both ways of writing a truth value
        // occur; found changes by another step, so the two do not go together.
        action.exits = n % 2 == 0;
        action.kind = static_cast<ActionKind>(n % 6);
        action.place = static_cast<Place>(n % 6);
        action.target = "D:\\" + t;
        action.hostPath = "/cd/" + t;
        action.found = n % 3 != 0;
        result.actions.push_back(action);
        ++n;
    }
    // A negative line must be treated like 0 and give null, not the number -5.
    result.findings.push_back({"negative", Severity::Error, "x.ini", -5, "a line below one"});
    // The version is text like any other, so it too holds a letter beyond ASCII and a quote that
    // needs escaping.
    const QString version = QStringLiteral("2.0.0-\u00e9\"");
    EXPECT_EQ(quillora::checker::jsonReport(result, version), qtJsonReport(result, version));

    // One filled list beside two empty ones: the case in which the two layouts meet in one report.
    CheckResult menusOnly;
    menusOnly.menus = {"Quillora.ini"};
    EXPECT_EQ(quillora::checker::jsonReport(menusOnly, version), qtJsonReport(menusOnly, version));
}

namespace {

// A stand-in for the kit's own menu program: its maker's name in UTF-16, as the version resource holds it.
QByteArray kitMenuProgram()
{
    QByteArray bytes("MZ stand-in ");
    // A zero byte after each letter makes it UTF-16 in little-endian order: "Q" becomes 51 00.
    // This works because the text is plain ASCII.
    for (const char c : QByteArrayLiteral("Quillora authoring kit"))
        bytes.append(c).append('\0');
    return bytes;
}

} // namespace

// The code page a folder's menus are read in is named where it is not Windows-1252 taken from the system, in the
// text and always in the JSON; a record that is none and UTF-8 menus under a foreign menu program are warned of.
TEST(QuilcheckCodePage, NamesTheCodePageAndWarnsWhereTheMenuProgramCannotReadIt)
{
    // The steps share one CD and build on each other: a record of UTF-8 beside a menu program that
    // is not the kit's, then the kit's program in its place, then a damaged record, and last the
    // option on the command line.
    Cd cd;
    writeBytes(cd.path(QStringLiteral("Quillora/Quillora.cpg")), "65001\r\n");
    const Outcome foreign = quilcheck({cd.programFolder()}, onDrive(cd));
    // Compared whole, so the order is held too: the finding, then the line that names the code
    // page, then the summary.
    EXPECT_EQ(lines(foreign.out),
              (QStringList{QStringLiteral("D:\\Quillora\\Quillora.exe: warning: the menus are in UTF-8, which only the "
                                          "kit's own menu program reads, and this Quillora.exe is not the kit's: it "
                                          "would show their text garbled; put the kit's Quillora.exe (share/quillora) "
                                          "in its place, or save the menus in an ANSI code page [utf8-menu-program]"),
                           QStringLiteral("D:\\Quillora: the menus are read in UTF-8, as its Quillora.cpg says"),
                           QStringLiteral("0 errors, 1 warning in 2 menus")}));

    // Only the program changes and the record stays, so the warning going away shows that it hung
    // on the maker's name in the file.
    writeBytes(cd.path(QStringLiteral("Quillora/Quillora.exe")), kitMenuProgram());
    const Outcome own = quilcheck({QStringLiteral("--json"), cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(own.status, 0) << own.out.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(own.out.toUtf8()).object();
    EXPECT_EQ(json[QStringLiteral("findings")].toArray(), QJsonArray());
    // The source says where the choice came from, here the folder's record. The text says the same
    // in words, "as its Quillora.cpg says".
    EXPECT_EQ(json[QStringLiteral("codePages")].toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("codePage"), 65001},
                                      {QStringLiteral("folder"), QStringLiteral("D:\\Quillora")},
                                      {QStringLiteral("name"), QStringLiteral("UTF-8")},
                                      {QStringLiteral("source"), QStringLiteral("record")}}}));

    // A file of the record's name that is no record is no record: the menus are read as without one.
    writeBytes(cd.path(QStringLiteral("Quillora/Quillora.cpg")), "65001");
    const Outcome broken = quilcheck({cd.programFolder()}, onDrive(cd));
    // The record now lacks its CR LF and is passed over with a warning. The line names
    // QUILLORA_CODEPAGE as the next source, so the test needs that variable to say Windows-1252 in
    // its own environment, which quilcheck() passes on.
    EXPECT_EQ(lines(broken.out),
              (QStringList{QStringLiteral("D:\\Quillora\\Quillora.cpg: warning: this is no record of the menus' code "
                                          "page: it holds something other than a code page's number and CR LF, so "
                                          "the menus are read in Windows-1252 (Western European), as "
                                          "QUILLORA_CODEPAGE says; write the code page's number and CR LF into it "
                                          "(1251, say), or remove it [code-page-record]"),
                           QStringLiteral("0 errors, 1 warning in 2 menus")}));
    const Outcome option =
        quilcheck({QStringLiteral("--code-page"), QStringLiteral("65001"), cd.programFolder()}, onDrive(cd));
    // The option wins over the variable that decided in the step before.
    EXPECT_TRUE(
        lines(option.out).contains(QStringLiteral("D:\\Quillora: the menus are read in UTF-8, as --code-page says")))
        << option.out.toStdString();
}

// A Russian author's menu, recorded as 1251, reads right on a Western machine: its captions and the document
// whose name holds Cyrillic are found.
TEST(QuilcheckCodePage, ARecordedCodePageReadsTheMenusOnAnyMachine)
{
    Cd cd;
    QByteArray menu = readBytes(cd.path(QStringLiteral("Quillora/Quillora.ini")));
    // The bytes are Windows-1251, where \xd1 is U+0421 and \xe0 is U+0430. The same word stands in
    // the caption and in the document's name, so one run tests both.
    menu.replace("&Guide\r\n25\r\n\\docs\\guide.txt",
                 "&\xd1\xef\xf0\xe0\xe2\xea\xe0\r\n25\r\n\\docs\\\xd1\xef\xf0\xe0\xe2\xea\xe0.txt");
    writeBytes(cd.path(QStringLiteral("Quillora/Quillora.ini")), menu);
    // On disk the name is Unicode. It can be matched only when the menu's bytes are read in the
    // recorded code page; read in Windows-1252 they give other letters, and the target would be
    // missing.
    writeBytes(cd.path(QStringLiteral("docs/\u0421\u043f\u0440\u0430\u0432\u043a\u0430.txt")), "text");
    writeBytes(cd.path(QStringLiteral("Quillora/Quillora.cpg")), "1251\r\n");
    const Outcome run = quilcheck({QStringLiteral("--list"), cd.programFolder()}, onDrive(cd));
    // A missing target is an error, so status 0 also says that the document was found.
    EXPECT_EQ(run.status, 0) << run.out.toStdString();
    const QStringList out = lines(run.out);
    EXPECT_TRUE(out.first().startsWith(
        QStringLiteral("Quillora.ini:13: button 1 \"&\u0421\u043f\u0440\u0430\u0432\u043a\u0430\": "
                       "opens the document")))
        << run.out.toStdString();
    // The code page is told just above the summary, since it is not the default one.
    EXPECT_EQ(out.mid(out.size() - 2),
              (QStringList{QStringLiteral("D:\\Quillora: the menus are read in Windows-1251 (Cyrillic), as its "
                                          "Quillora.cpg says"),
                           QStringLiteral("0 errors, 0 warnings in 2 menus")}));
}

TEST(QuilcheckCodePage, ACodePageTheKitDoesNotKnowIsBadUsage)
{
    Cd cd;
    struct Case {
        QStringList arguments;
        QString setting;
        QString said;
    };
    // A number the kit has no table for and a word that is no number get different reasons, and
    // each reason begins with its source, the option or the variable.
    const Case cases[] = {
        {{QStringLiteral("--code-page"), QStringLiteral("1200")},
         {},
         QStringLiteral("quilcheck: --code-page: code page 1200 is not one this kit knows")},
        {{QStringLiteral("--code-page"), QStringLiteral("cyrillic")},
         {},
         QStringLiteral("quilcheck: --code-page: \"cyrillic\" is not a code page's number")},
        {{}, QStringLiteral("850"), QStringLiteral("quilcheck: QUILLORA_CODEPAGE=850: code page 850 is not one")},
        // The environment is refused even where the option would choose.
        {{QStringLiteral("--code-page"), QStringLiteral("65001")},
         QStringLiteral("x"),
         QStringLiteral("quilcheck: QUILLORA_CODEPAGE=x: \"x\" is not a code page's number")},
    };
    for (const Case& c : cases) {
        RunOptions options = onDrive(cd);
        // A row without a setting leaves the variable as the test's own environment has it.
        if (!c.setting.isEmpty())
            options.environment[QStringLiteral("QUILLORA_CODEPAGE")] = c.setting;
        const Outcome run = quilcheck(c.arguments + QStringList{cd.programFolder()}, options);
        EXPECT_EQ(run.status, 2) << c.said.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.said)) << run.err.toStdString();
        // Refused before any menu is read, so there is no report, not even a summary.
        EXPECT_EQ(run.out, QString());
    }
}
