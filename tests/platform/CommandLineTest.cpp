// The programs' command lines and the program folder they choose.
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/StartFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

using namespace quillora::platform;
using quillora::testing::kWindowsDesktop;
using quillora::testing::ProgramFolder;
using quillora::testing::ScriptedBoxes;
using quillora::testing::ScriptedModal;

namespace {

using Outcome = StartRequest::Outcome;

// Whether a file argument (not an option or its value) carries a folder.
bool givesAFolderWithTheFile(const QStringList& arguments)
{
    // The value after --folder is stepped over, so {"--folder", "cd/Quillora"} gives false
    // although it holds a slash. The form --folder=other is passed by as an option because of its
    // dash.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--folder"))
            ++i;
        else if (!arguments[i].startsWith(QLatin1Char('-')) && arguments[i].contains(QLatin1Char('/')))
            return true;
    }
    return false;
}

// A scratch tree: home/cd/Quillora (a menu folder with a menu), home/other (another), home/bin (the program's
// own folder, writable). Relative paths in the cases are taken from home.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("cd/Quillora"));
        QDir(home.path()).mkpath(QStringLiteral("other"));
        QDir(home.path()).mkpath(QStringLiteral("bin"));
        // Opening the file for writing creates it; it stays empty, since the command line cares
        // only that it exists.
        QFile menu(path(QStringLiteral("cd/Quillora/quilmore.ini")));
        ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
        // Kept because the working folder belongs to the whole process and would otherwise carry
        // over into later tests.
        oldWorking = QDir::currentPath();
        QDir::setCurrent(home.path());
    }
    // Leaves the scratch tree before QTemporaryDir removes it; Windows does not remove a folder
    // that is some process's working folder.
    void TearDown() override { QDir::setCurrent(oldWorking); }

    // cleanPath resolves ".." and drops a slash at the end, so expected paths have one spelling to
    // be compared by.
    QString path(const QString& relative) const { return QDir::cleanPath(home.filePath(relative)); }

    // Stands in for a real start: puts a program name in front, as in argv, passes the setting as
    // the value of QUILLORA_FOLDER and gives home/bin as the program's own folder. That folder is
    // writable and has no share/quillora beside it, so by default no folder has to be asked for.
    StartRequest read(ProgramKind kind, QStringList arguments, const QString& setting = {}) const
    {
        arguments.prepend(QStringLiteral("program"));
        return CommandLine(kind).read(arguments, setting, path(QStringLiteral("bin")));
    }

    QTemporaryDir home;
    QString oldWorking;
};

TEST_F(CommandLineTest, EditorFileArgumentAndFolders)
{
    struct Case {
        const char* what;
        QStringList arguments;
        QString setting; // QUILLORA_FOLDER, relative to home
        QString folder;  // the program folder chosen, relative to home ("" = none chosen here)
        QString file;
    };
    // The folder column is what the start adds to the setting, not the folder in force. The file
    // cd/Quillora/quilmore.ini gives the folder cd/Quillora when nothing is set, but none when
    // QUILLORA_FOLDER already names it.
    const Case cases[] = {
        {"nothing", {}, {}, {}, {}},
        {"a bare name stays a name", {"quil2.ini"}, {}, {}, "quil2.ini"},
        {"a Windows path keeps its old rule", {"C:\\MENUS\\quil2.ini"}, {}, {}, "C:\\MENUS\\quil2.ini"},
        {"drive and name", {"D:quil2.ini"}, {}, {}, "D:quil2.ini"},
        {"a host path's folder becomes the program folder",
         {"cd/Quillora/quilmore.ini"},
         {},
         "cd/Quillora",
         "quilmore.ini"},
        {"an absolute one too", {"@/cd/Quillora/quilmore.ini"}, {}, "cd/Quillora", "quilmore.ini"},
        {"a file not yet there, in a real folder", {"other/quilnew.ini"}, {}, "other", "quilnew.ini"},
        {"inside the folder QUILLORA_FOLDER names", {"cd/Quillora/quilmore.ini"}, "cd/Quillora", {}, "quilmore.ini"},
        {"spelt another way", {"cd/../cd/Quillora/quilmore.ini"}, "cd/Quillora/", {}, "quilmore.ini"},
        {"--folder sets the folder", {"--folder", "cd/Quillora"}, {}, "cd/Quillora", {}},
        {"--folder wins over QUILLORA_FOLDER", {"--folder=other"}, "cd/Quillora", "other", {}},
        {"--folder with a file in it",
         {"--folder", "cd/Quillora", "@/cd/Quillora/quilmore.ini"},
         "other",
         "cd/Quillora",
         "quilmore.ini"},
    };
    for (const Case& c : cases) {
        // A leading @ stands for the scratch folder, whose path is not known when the table is
        // written: "@/cd/Quillora/quilmore.ini" becomes home's path followed by
        // "/cd/Quillora/quilmore.ini".
        QStringList arguments;
        for (const QString& a : c.arguments)
            arguments << (a.startsWith(QLatin1Char('@')) ? home.path() + a.mid(1) : a);
        // A file argument with a folder is a host path on Linux; on Windows only its file name counts.
        if (kWindowsDesktop && givesAFolderWithTheFile(c.arguments))
            continue;
        // An empty setting must not go through path(), which would turn it into home itself and so
        // into a program folder that was chosen.
        const StartRequest r = read(ProgramKind::Editor, arguments, c.setting.isEmpty() ? QString() : path(c.setting));
        EXPECT_EQ(r.outcome, Outcome::Start) << c.what << ": " << r.text.toStdString();
        EXPECT_EQ(r.programFolder, c.folder.isEmpty() ? QString() : path(c.folder)) << c.what;
        EXPECT_EQ(r.fileArgument, c.file) << c.what;
        EXPECT_FALSE(r.chooseFolder) << c.what << ": the program's own folder is writable";
    }
}

TEST_F(CommandLineTest, OnWindowsTheEditorTakesItsWholeCommandLineAsTheFileName)
{
    if (!kWindowsDesktop)
        GTEST_SKIP() << "on Linux a file argument with a folder chooses the program folder";
    // Two names are joined by a blank into the one name "a.ini b.ini", where Linux refuses a
    // second file. A folder in the argument stays part of the name and chooses no program folder.
    for (const QStringList& arguments : {QStringList{"cd/Quillora/quilmore.ini"}, QStringList{"a.ini", "b.ini"}}) {
        const StartRequest r = read(ProgramKind::Editor, arguments);
        EXPECT_EQ(r.outcome, Outcome::Start);
        EXPECT_EQ(r.programFolder, QString());
        EXPECT_EQ(r.fileArgument, arguments.join(QLatin1Char(' ')));
    }
}

TEST_F(CommandLineTest, WizardFolderArgument)
{
    EXPECT_EQ(read(ProgramKind::Wizard, {"cd/Quillora"}).programFolder, path(QStringLiteral("cd/Quillora")));
    EXPECT_EQ(read(ProgramKind::Wizard, {"cd/Quillora/quilmore.ini"}).programFolder,
              path(QStringLiteral("cd/Quillora")))
        << "a file stands for its folder";
    EXPECT_EQ(read(ProgramKind::Wizard, {"--folder", "other"}).programFolder, path(QStringLiteral("other")));
    // The argument is relative and the setting absolute, so this also shows that the two are
    // compared as folders and not as typed text.
    const StartRequest same = read(ProgramKind::Wizard, {"cd/Quillora"}, path(QStringLiteral("cd/Quillora")));
    EXPECT_EQ(same.outcome, Outcome::Start);
    EXPECT_EQ(same.programFolder, QString()) << "QUILLORA_FOLDER already names it";
    EXPECT_EQ(read(ProgramKind::Wizard, {}).outcome, Outcome::Start);
}

TEST_F(CommandLineTest, BadUsageIsRefusedWithTheReason)
{
    struct Case {
        ProgramKind kind;
        QStringList arguments;
        QString setting;
        // A piece the message must contain, not the whole of it.
        const char* reason;
    };
    // A file must lie directly in the program folder, whether --folder or the setting names that
    // folder. With "cd" as the program folder, cd/Quillora/quilmore.ini is refused although it
    // lies below it. The wizard, too, refuses a folder argument that disagrees with the setting.
    const Case cases[] = {
        {ProgramKind::Editor, {"--nonsense"}, {}, "nonsense"},
        {ProgramKind::Editor, {"--folder"}, {}, "folder"},
        {ProgramKind::Editor, {"--folder", "missing"}, {}, "no such folder: missing"},
        {ProgramKind::Editor, {"missing/quil.ini"}, {}, "no such folder"},
        {ProgramKind::Editor, {"cd/Quillora/"}, {}, "is a folder"},
        {ProgramKind::Editor, {"a.ini", "b.ini"}, {}, "one menu file at most"},
        // A namesake in the program folder would open in place of the file asked for.
        {ProgramKind::Editor, {"cd/Quillora/quilmore.ini"}, "other", "is not in the program folder"},
        {ProgramKind::Editor, {"--folder", "other", "cd/Quillora/quilmore.ini"}, {}, "is not in the program folder"},
        // Nor one in a subfolder of the program folder: menus are files of the folder itself.
        {ProgramKind::Editor, {"--folder", "cd", "cd/Quillora/quilmore.ini"}, {}, "is not in the program folder"},
        {ProgramKind::Editor, {"cd/Quillora/quilmore.ini"}, "cd", "is not in the program folder"},
        {ProgramKind::Wizard, {"missing"}, {}, "no such folder"},
        {ProgramKind::Wizard, {"cd", "other"}, {}, "one folder at most"},
        {ProgramKind::Wizard, {"cd"}, "other", "is not the program folder"},
    };
    for (const Case& c : cases) {
        // The editor's file arguments as host paths are Linux's; Windows keeps the old rule (a case above).
        if (kWindowsDesktop && c.kind == ProgramKind::Editor &&
            (givesAFolderWithTheFile(c.arguments) ||
             (c.arguments.size() == 2 && !c.arguments.first().startsWith(QLatin1Char('-')))))
            continue;
        const StartRequest r = read(c.kind, c.arguments, c.setting.isEmpty() ? QString() : path(c.setting));
        EXPECT_EQ(r.outcome, Outcome::BadUsage) << c.reason;
        EXPECT_TRUE(r.text.contains(QString::fromLatin1(c.reason))) << r.text.toStdString();
        // Each refusal also has to point the user to the help.
        EXPECT_TRUE(r.text.contains(QStringLiteral("--help"))) << r.text.toStdString();
    }
}

// The wizard and the editor refuse a code page the kit does not know as they refuse a bad option.
TEST_F(CommandLineTest, ACodePageSettingTheKitDoesNotKnowIsBadUsage)
{
    quillora::testing::ScopedEnv setting("QUILLORA_CODEPAGE");
    for (const ProgramKind kind : {ProgramKind::Editor, ProgramKind::Wizard}) {
        // A blank after the number is accepted, so this setting does not stop a start.
        setting.set("1252 ");
        EXPECT_EQ(read(kind, {}, {}).outcome, Outcome::Start);
        // A well-formed number, so the refusal is about the page being unknown and not about the
        // form of the setting.
        setting.set("437");
        const StartRequest r = read(kind, {}, {});
        EXPECT_EQ(r.outcome, Outcome::BadUsage);
        EXPECT_TRUE(r.text.contains(QStringLiteral("QUILLORA_CODEPAGE=437: code page 437 is not one this kit knows")))
            << r.text.toStdString();
        // The setting is still the bad one here: a question for the version is answered before the
        // setting can refuse the start.
        EXPECT_EQ(read(kind, {QStringLiteral("--version")}, {}).outcome, Outcome::Answered);
    }
}

TEST_F(CommandLineTest, HelpAndVersionAnswerWithoutStarting)
{
    // The file argument beside --version is ignored; nothing is opened or started.
    const StartRequest version = read(ProgramKind::Editor, {"--version", "quil2.ini"});
    EXPECT_EQ(version.outcome, Outcome::Answered);
    EXPECT_EQ(version.text, QStringLiteral("Quiledit 2.0.0\n"));
    EXPECT_EQ(read(ProgramKind::Wizard, {"-v"}).text, QStringLiteral("Quilstart 2.0.0\n"));
    for (const QString& flag : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const StartRequest help = read(ProgramKind::Editor, {flag});
        EXPECT_EQ(help.outcome, Outcome::Answered);
        EXPECT_TRUE(help.text.contains(QStringLiteral("--folder <DIR>"))) << help.text.toStdString();
        EXPECT_TRUE(help.text.contains(QStringLiteral("[FILE]")));
    }
    EXPECT_TRUE(read(ProgramKind::Wizard, {"--help"}).text.contains(QStringLiteral("[FOLDER]")));

    // Owns the bytes that argv points into. It is filled completely before the pointers are taken
    // and lives outside the lambda, so they stay valid during the call.
    std::vector<QByteArray> storage;
    const auto textOnly = [&](std::initializer_list<const char*> args) {
        storage.assign(args.begin(), args.end());
        std::vector<char*> argv;
        for (QByteArray& a : storage)
            argv.push_back(a.data());
        return CommandLine::asksForTextOnly(static_cast<int>(argv.size()), argv.data());
    };
    EXPECT_TRUE(textOnly({"Quiledit", "--help"}));
    EXPECT_TRUE(textOnly({"Quiledit", "x.ini", "--version"}));
    EXPECT_FALSE(textOnly({"Quiledit", "x.ini"}));
    // A bare -- ends the options, so what follows is a file name even where it looks like a flag.
    EXPECT_FALSE(textOnly({"Quiledit", "--", "--help"})) << "a file named --help";
}

TEST_F(CommandLineTest, AnInstalledCopyWithNoFolderAsksForOne)
{
    // Goes past read() because the program's own folder is what these cases vary.
    const auto chooses = [&](const QString& own, QStringList arguments, const QString& setting = {}) {
        arguments.prepend(QStringLiteral("program"));
        return CommandLine(ProgramKind::Editor).read(arguments, setting, own).chooseFolder;
    };
    // Installed anywhere, into a writable prefix too, a copy is known by its layout: bin/ beside share/quillora/.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("prefix/share/quillora")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("prefix/bin")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("unpacked/bin")));
    // There is a share folder beside bin here too, but without quillora in it, so share alone must
    // not mark a copy as installed.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("unpacked/share/other")));
    EXPECT_TRUE(chooses(path(QStringLiteral("prefix/bin")), {}));
    // A folder given on the command line settles the matter, so nothing is asked even in an
    // installed copy.
    EXPECT_FALSE(chooses(path(QStringLiteral("prefix/bin")), {"--folder", "other"}));
    EXPECT_FALSE(chooses(path(QStringLiteral("unpacked/bin")), {})) << "an unpacked copy keeps its own folder";
    // The installed layout is checked above on both platforms; the rest of this block holds for
    // Windows alone and ends the test there.
    if (kWindowsDesktop) {
        // The program folder is the program's own, wherever it was unpacked, as the programs were designed.
        EXPECT_FALSE(chooses(QStringLiteral("C:/Program Files/Quillora/bin"), {}));
        EXPECT_FALSE(chooses(path(QStringLiteral("bin")), {"quil2.ini"}));
        return;
    }
    for (const QString& system :
         {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/opt/quillora/bin")}) {
        EXPECT_TRUE(chooses(system, {})) << system.toStdString();
        EXPECT_TRUE(chooses(system, {"quil2.ini"})) << "a bare name names no folder";
        // A file given with its folder chooses the program folder, unlike the bare name above.
        EXPECT_FALSE(chooses(system, {"cd/Quillora/quilmore.ini"}));
        EXPECT_FALSE(chooses(system, {"--folder", "other"}));
        // QUILLORA_FOLDER counts as a choice just as --folder does.
        EXPECT_FALSE(chooses(system, {}, path(QStringLiteral("other"))));
    }
    EXPECT_FALSE(chooses(path(QStringLiteral("bin")), {})) << "a copy in a writable folder of its own";
    // The rule for asking holds for the wizard as well as for the editor.
    EXPECT_TRUE(CommandLine(ProgramKind::Wizard).read({"Quilstart"}, {}, QStringLiteral("/usr/bin")).chooseFolder);
}

TEST_F(CommandLineTest, AFolderTheUserCannotWriteToIsNotUsed)
{
    const QString own = path(QStringLiteral("bin"));
    QFile::setPermissions(own, QFile::ReadOwner | QFile::ExeOwner);
    // Must be read while the folder is still read-only. True means the permissions do not bind
    // this user, so the answer on the next line proves nothing yet.
    bool rootWritesAnyway = QFileInfo(own).isWritable();
    bool chooses = CommandLine(ProgramKind::Editor).read({"Quiledit"}, {}, own).chooseFolder;
#ifndef _WIN32
    // Root writes every folder: there the folder is nobody's, and nobody reads the command line in a child.
    if (rootWritesAnyway && geteuid() == 0) {
        // QTemporaryDir makes its folder for the owner alone. Without the right to enter home, the
        // child could not reach bin after giving up root.
        QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                               QFile::ExeOther);
        // The child becomes the owner of the folder, so the owner's permissions set above, read
        // and enter without write, are the ones that bind it.
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
        // A process that has given up root for good cannot take it back, so a child does it and
        // hands its answer over as an exit status.
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, because after setuid the process may no longer change it.
            // Status 125 means the child could not become that user or enter the folder, which is
            // kept apart from a real answer.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::access(QFile::encodeName(own).constData(), X_OK))
                ::_exit(125);
            ::_exit(CommandLine(ProgramKind::Editor).read({"Quiledit"}, {}, own).chooseFolder ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), ::geteuid(), ::getegid()), 0);
        // Status 0 means a folder is asked for and 1 means it is not. With 125, or a child that
        // ended by a signal, there is no answer and the test is skipped below.
        rootWritesAnyway = !WIFEXITED(status) || WEXITSTATUS(status) == 125;
        chooses = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
#endif
    // Put back before the skip and the check, so that the scratch tree can be removed whichever
    // way the test ends.
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (rootWritesAnyway)
        GTEST_SKIP() << "this user writes every folder (root), and nobody cannot be become or reach it";
    EXPECT_TRUE(chooses);
}

TEST_F(CommandLineTest, TheChosenFolderBecomesTheProgramFolder)
{
    ProgramFolder scratch(QStringLiteral("D=%1"));
    useProgramFolder(path(QStringLiteral("cd/Quillora")));
    // useProgramFolder hands the choice on through the environment variable, written with the
    // platform's own separators. The next check reads it back through programFolder(), as later
    // code in the process would.
    EXPECT_EQ(qEnvironmentVariable("QUILLORA_FOLDER"), QDir::toNativeSeparators(path(QStringLiteral("cd/Quillora"))));
    EXPECT_EQ(toHostPath(programFolder()), path(QStringLiteral("cd/Quillora")));
}

TEST_F(CommandLineTest, TheFolderChooserStartsAtHomeAndCancelEndsTheProgram)
{
    ProgramFolder scratch(QStringLiteral("D=%1"));
    const QString before = programFolder();
    StartRequest request;
    request.chooseFolder = true;

    QString shownAt;
    ScriptedModal modal;
    // Has to be queued before settleStart, which does not return until the dialog it shows is
    // closed. A failed ASSERT in here leaves only the lambda, not the test.
    modal.expect([&](QDialog& shown) {
        auto* dialog = qobject_cast<QFileDialog*>(&shown);
        ASSERT_NE(dialog, nullptr) << "no folder chooser";
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("choose"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        shownAt = dialog->directory().absolutePath();
        dialog->reject();
    });
    // A value is the exit status to end with, here 0 because cancelling is no error; an empty
    // optional, as after the accepted choice below, tells the program to go on.
    EXPECT_EQ(settleStart(request, QStringLiteral("choose")), std::optional<int>(0));
    EXPECT_EQ(shownAt, QDir::homePath());
    // Cancelling must leave the program folder as it was.
    EXPECT_EQ(programFolder(), before);

    modal.expect([&](QDialog& shown) {
        auto* dialog = qobject_cast<QFileDialog*>(&shown);
        ASSERT_NE(dialog, nullptr) << "no folder chooser";
        // No entry is picked, so the directory being shown is itself the choice.
        dialog->setDirectory(path(QStringLiteral("cd/Quillora")));
        shown.accept(); // QFileDialog checks the choice, as its OK button does
    });
    EXPECT_EQ(settleStart(request, QStringLiteral("choose")), std::nullopt);
    EXPECT_EQ(toHostPath(programFolder()), path(QStringLiteral("cd/Quillora")));
}

TEST_F(CommandLineTest, SettlingAnAnsweredOrRefusedStartGivesItsExitStatus)
{
    StartRequest answered;
    answered.outcome = Outcome::Answered;
    EXPECT_EQ(settleStart(answered, {}), std::optional<int>(0));
    StartRequest refused = read(ProgramKind::Editor, {"--folder", "missing"});
    ASSERT_EQ(refused.outcome, Outcome::BadUsage);
    ScriptedBoxes boxes;
    // settleStart has two ways to tell of a refusal, and which one applies depends on where the
    // test runs, so the test asks the same question first.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    // The answer must be waiting before settleStart shows its box. With a terminal no box is
    // expected, so none is scripted.
    if (!terminal)
        boxes.expect(Answer::Ok);
    // A refused command line ends with status 2, apart from the 0 of an answered or cancelled
    // start.
    EXPECT_EQ(settleStart(refused, {}), std::optional<int>(2));
    const auto shown = boxes.take();
    if (terminal) {
        EXPECT_TRUE(shown.empty()) << "a terminal user reads standard error";
    } else {
        // Has to be an ASSERT, because the next line reads the first box and there might be none.
        ASSERT_EQ(shown.size(), 1u) << "a desktop user sees no standard error";
        EXPECT_EQ(shown[0].text, QStringLiteral("Quiledit: no such folder: missing"));
    }
}

} // namespace
