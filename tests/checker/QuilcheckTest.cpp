// quilcheck as its users run it: the real program on fixture CDs copied to scratch folders, its output,
// its JSON and its exit status.
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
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
            copyTree(entry.filePath(), target);
        } else {
            QFile::remove(target);
            EXPECT_TRUE(QFile::copy(entry.filePath(), target)) << target.toStdString();
        }
    }
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A scratch CD made of the clean fixture and the overlays named, seen as drive D:.
class Cd {
public:
    explicit Cd(const QStringList& overlays = {})
    {
        const QString fixtures = QStringLiteral(QUILLORA_FIXTURES "/checker/");
        copyTree(fixtures + QStringLiteral("clean"), root());
        for (const QString& overlay : overlays)
            copyTree(fixtures + overlay, root());
    }
    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    QString programFolder() const { return path(QStringLiteral("Quillora")); }
    QString drives() const { return QStringLiteral("D=") + root(); }

private:
    QTemporaryDir dir_;
};

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

struct RunOptions {
    QString workingFolder;
    QMap<QString, QString> environment; // an empty value removes the variable
    std::function<void()> inChild;
};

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
    EXPECT_TRUE(process.waitForFinished(30000)) << "quilcheck did not end";
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

RunOptions onDrive(const Cd& cd)
{
    RunOptions options;
    options.environment[QStringLiteral("QUILLORA_DRIVES")] = cd.drives();
    return options;
}

QStringList lines(const QString& text)
{
    QStringList out = text.split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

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
    EXPECT_EQ(run.status, 0) << run.out.toStdString();
    const QStringList out = lines(run.out);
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
        jsonButtons.append(
            QStringLiteral("%1:%2: button %3 \"%4\": %5")
                .arg(b[QStringLiteral("file")].toString())
                .arg(b[QStringLiteral("line")].toInt())
                .arg(b[QStringLiteral("button")].toInt())
                .arg(b[QStringLiteral("caption")].toString(), b[QStringLiteral("description")].toString()));
    }
    EXPECT_EQ(jsonButtons, out.mid(0, 8));
    const QJsonObject first = root[QStringLiteral("buttons")].toArray().at(0).toObject();
    EXPECT_EQ(first[QStringLiteral("action")].toString(), QStringLiteral("document"));
    EXPECT_EQ(first[QStringLiteral("place")].toString(), QStringLiteral("cd"));
    EXPECT_EQ(first[QStringLiteral("target")].toString(), QStringLiteral("D:\\docs\\gone.txt"));
    EXPECT_FALSE(first[QStringLiteral("found")].toBool());
    EXPECT_EQ(root[QStringLiteral("summary")].toObject(), (QJsonObject{{QStringLiteral("errors"), 1},
                                                                       {QStringLiteral("warnings"), 1},
                                                                       {QStringLiteral("info"), 1},
                                                                       {QStringLiteral("menus"), 2}}));
}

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

TEST(Quilcheck, WithoutArgumentsItChecksQuilloraFolderElseTheCurrentFolder)
{
    const Cd cd;
    RunOptions options = onDrive(cd);
    options.environment[QStringLiteral("QUILLORA_FOLDER")] = cd.programFolder();
    options.workingFolder = cd.root(); // which holds no menu
    EXPECT_EQ(quilcheck({}, options).out, QStringLiteral("0 errors, 0 warnings in 2 menus\n"));

    options.environment[QStringLiteral("QUILLORA_FOLDER")] = QString();
    options.workingFolder = cd.programFolder();
    EXPECT_EQ(quilcheck({}, options).out, QStringLiteral("0 errors, 0 warnings in 2 menus\n"));
}

TEST(Quilcheck, AFileArgumentChecksThatMenuAndWhatItReachesOnly)
{
    const Cd cd({QStringLiteral("unreached-menu")});
    const Outcome whole = quilcheck({cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(lines(whole.out).last(), QStringLiteral("0 errors, 0 warnings, 1 info in 2 menus"));
    const Outcome one = quilcheck({cd.path(QStringLiteral("Quillora/QUILSUB.INI"))}, onDrive(cd));
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, QStringLiteral("0 errors, 0 warnings in 1 menu\n"));
}

TEST(Quilcheck, DrivesOptionOverridesTheEnvironmentAndCdDriveMovesTheCd)
{
    const Cd cd;
    RunOptions wrong;
    wrong.environment[QStringLiteral("QUILLORA_DRIVES")] = QStringLiteral("D=/nonexistent");
    // Seen from C:, the CD-form targets lie at the file system's root, where they are not.
    const Outcome onC = quilcheck({cd.programFolder()}, wrong);
    EXPECT_EQ(onC.status, 1);
    EXPECT_TRUE(onC.out.contains(QStringLiteral("[missing-target]")));
    EXPECT_EQ(quilcheck({QStringLiteral("--drives"), cd.drives(), cd.programFolder()}, wrong).out,
              QStringLiteral("0 errors, 0 warnings in 2 menus\n"));

    // The program folder stays on C:, the CD is drive E:.
    const Outcome onE =
        quilcheck({QStringLiteral("--drives"), QStringLiteral("E=") + cd.root(), QStringLiteral("--cd-drive"),
                   QStringLiteral("e"), QStringLiteral("--list"), cd.programFolder()});
    EXPECT_EQ(onE.status, 0) << onE.out.toStdString();
    EXPECT_TRUE(onE.out.contains(QStringLiteral("opens the document E:\\docs\\guide.txt"))) << onE.out.toStdString();
    EXPECT_TRUE(onE.out.endsWith(QStringLiteral("0 errors, 0 warnings in 2 menus\n")));
}

TEST(Quilcheck, WriteAutorunWritesTheFormatAndNeverReplacesADifferentFileUnasked)
{
    const QByteArray expected = "[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Gen_CD.ico\r\n";
    const QStringList write = {QStringLiteral("--write-autorun")};
    const Cd cd({QStringLiteral("autorun-missing")});
    const QString autorun = cd.path(QStringLiteral("Autorun.inf"));

    Outcome run = quilcheck(write + QStringList{cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QStringLiteral("quilcheck: wrote D:\\Autorun.inf\n"));
    EXPECT_EQ(run.out, QStringLiteral("0 errors, 0 warnings in 2 menus\n")) << "checked after writing";
    EXPECT_EQ(readBytes(autorun), expected);

    run = quilcheck(write + QStringList{cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QStringLiteral("quilcheck: D:\\Autorun.inf is up to date\n"));

    // Someone's own file, under another letter case: left alone, then replaced in place when asked.
    QFile::remove(autorun);
    const QString own = cd.path(QStringLiteral("AUTORUN.INF"));
    writeBytes(own, "[autorun]\r\nopen=Quillora\\Quillora.exe\r\n");
    run = quilcheck(write + QStringList{cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("quilcheck: D:\\AUTORUN.INF exists and differs from what would be written; "
                                      "--force replaces it\n"));
    EXPECT_EQ(readBytes(own), QByteArray("[autorun]\r\nopen=Quillora\\Quillora.exe\r\n"));
    run = quilcheck(write + QStringList{QStringLiteral("--force"), cd.programFolder()}, onDrive(cd));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readBytes(own), expected);
    EXPECT_EQ(QDir(cd.root()).entryList(QDir::Files), QStringList{QStringLiteral("AUTORUN.INF")});

    // A program folder at the CD's root has no path for open=.
    const Cd root({QStringLiteral("root-folder"), QStringLiteral("autorun-missing")});
    run = quilcheck(write + QStringList{root.root()}, onDrive(root));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quilcheck: cannot write Autorun.inf for D:\\")));
    EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("Autorun.inf"))));
}

TEST(Quilcheck, AFailedWriteLeavesTheOldAutorunWholeAndSaysWhy)
{
    const Cd cd;
    const QString autorun = cd.path(QStringLiteral("Autorun.inf"));
    const QByteArray old = "[autorun]\r\nopen=Quillora\\Quillora.exe\r\n; the author's own notes\r\n";
    writeBytes(autorun, old);
    RunOptions options = onDrive(cd);
    // The file system refuses every byte past the tenth, as a full disk would.
    options.inChild = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    const Outcome run =
        quilcheck({QStringLiteral("--write-autorun"), QStringLiteral("--force"), cd.programFolder()}, options);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quilcheck: cannot write D:\\Autorun.inf: ")))
        << run.err.toStdString();
    EXPECT_EQ(readBytes(autorun), old);
    EXPECT_EQ(QDir(cd.root()).entryList(QDir::Files), QStringList{QStringLiteral("Autorun.inf")});
}

TEST(Quilcheck, AFolderThatCannotBeReadIsBadUsage)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    const Cd cd;
    QFile::setPermissions(cd.programFolder(), QFileDevice::WriteOwner);
    const Outcome run = quilcheck({cd.programFolder()}, onDrive(cd));
    QFile::setPermissions(cd.programFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quilcheck: cannot read the folder "))) << run.err.toStdString();
}

TEST(Quilcheck, HelpAndVersionAsEveryCommandLineToolHasThem)
{
    const Outcome version = quilcheck({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("quilcheck 2.0.0\n"));
    const Outcome help = quilcheck({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--json", "--list", "--strict", "--drives <table>", "--cd-drive <letter>",
                               "--today <YYYY-MM-DD>", "--write-autorun", "--force", "[FOLDER | FILE.ini]..."})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(option))) << option;
    EXPECT_FALSE(help.out.contains(QStringLiteral("--help-all"))) << "Qt's own options mean nothing to its users";
}

TEST(Quilcheck, SeveralProgramFoldersAreToldApartByTheirPaths)
{
    const Cd first;
    const Cd second({QStringLiteral("missing-target")});
    RunOptions options;
    options.environment[QStringLiteral("QUILLORA_DRIVES")] =
        QStringLiteral("D=%1;E=%2").arg(first.root(), second.root());
    const Outcome run = quilcheck({first.programFolder(), second.programFolder()}, options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines(run.out), (QStringList{QStringLiteral("E:\\Quillora\\quilsub.ini:23: error: button 3 \"&Readme\": "
                                                          "\\docs\\gone.txt is not on the CD (E:\\docs\\gone.txt) "
                                                          "[missing-target]"),
                                           QStringLiteral("1 error, 0 warnings in 4 menus")}));

    // Two folders on one CD share its Autorun.inf, which is told about once.
    const Cd both({QStringLiteral("autorun-missing"), QStringLiteral("unreached-menu")});
    QDir().mkpath(both.path(QStringLiteral("Other")));
    QFile::copy(both.path(QStringLiteral("Quillora/quilold.ini")), both.path(QStringLiteral("Other/Quillora.ini")));
    QFile::copy(both.path(QStringLiteral("Quillora/sub.bmp")), both.path(QStringLiteral("Other/sub.bmp")));
    const Outcome shared =
        quilcheck({both.programFolder(), both.path(QStringLiteral("Other/Quillora.ini"))}, onDrive(both));
    EXPECT_EQ(lines(shared.out).filter(QStringLiteral("[autorun-missing]")).size(), 1) << shared.out.toStdString();
}

} // namespace
