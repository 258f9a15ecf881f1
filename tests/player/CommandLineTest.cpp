// Quilplay's command line: the options taken apart, and the program's exit status for help, bad usage and
// a folder without the menu.
#include "player/CommandLine.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace quillora::player {
namespace {

using Outcome = ParsedCommandLine::Outcome;

// A fixed day handed to the parser as today, so the results don't depend on the clock. The cases
// without --today expect this same day back. It stands above kCases because that table copies its
// value while it is being built.
const QDate kToday(2026, 12, 20);

// One command line, without the program's name, and what should come of it. The options count only
// where the outcome is Play; the other cases leave them as {}.
struct Case {
    const char* name;
    QStringList arguments;
    Outcome outcome;
    PlayOptions options;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside Case. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, TakesTheOptionsApart)
{
    const Case& c = GetParam();
    // The program's name goes in front, as in a real argument list; the cases leave it out. The
    // parser's own output is added to a failure, so a command line refused by mistake shows its
    // reason.
    const ParsedCommandLine parsed = parseCommandLine(QStringList{QStringLiteral("Quilplay")} + c.arguments, kToday);
    EXPECT_EQ(parsed.outcome, c.outcome) << parsed.output.toStdString();
    // Help, version and bad usage end here: some text must have been produced for the user, but
    // its wording is left to the program tests below, and the options are not compared.
    if (c.outcome != Outcome::Play) {
        EXPECT_FALSE(parsed.output.isEmpty());
        return;
    }
    // A folder is made absolute: on Windows under the current drive.
    EXPECT_EQ(parsed.options.folder,
              c.options.folder.isEmpty() ? QString() : QFileInfo(c.options.folder).absoluteFilePath());
    EXPECT_EQ(parsed.options.fileName, c.options.fileName);
    EXPECT_EQ(parsed.options.today, c.options.today);
    EXPECT_EQ(parsed.options.openForReal, c.options.openForReal);
}

// The inner braces give folder, fileName, today and openForReal in that order. An empty folder
// means none was named. The path /srv/cd/./quilmore.ini must count as lying in /srv/cd although
// the two strings differ, and 2030-02-30 has the right form but is no day of the calendar, so both
// form and value of a date are tried.
const Case kCases[] = {
    {"nothing", {}, Outcome::Play, {{}, QStringLiteral("Quillora.ini"), kToday, false}},
    {"file_name", {QStringLiteral("quilmore.ini")}, Outcome::Play, {{}, QStringLiteral("quilmore.ini"), kToday, false}},
    {"file_in_a_folder",
     {QStringLiteral("/srv/cd/Quillora/quilmore.ini")},
     Outcome::Play,
     {QStringLiteral("/srv/cd/Quillora"), QStringLiteral("quilmore.ini"), kToday, false}},
    {"file_in_the_folder_named",
     {QStringLiteral("--folder"), QStringLiteral("/srv/cd"), QStringLiteral("/srv/cd/./quilmore.ini")},
     Outcome::Play,
     {QStringLiteral("/srv/cd"), QStringLiteral("quilmore.ini"), kToday, false}},
    {"bare_name_in_the_folder_named",
     {QStringLiteral("--folder"), QStringLiteral("/srv/cd"), QStringLiteral("quilmore.ini")},
     Outcome::Play,
     {QStringLiteral("/srv/cd"), QStringLiteral("quilmore.ini"), kToday, false}},
    // A file outside --folder would play its namesake there.
    {"file_outside_the_folder_named",
     {QStringLiteral("--folder"), QStringLiteral("/srv/cd"), QStringLiteral("/elsewhere/quilmore.ini")},
     Outcome::BadUsage,
     {}},
    // Nor one in a subfolder of it: menus are files of the program folder itself.
    {"file_in_a_subfolder_of_the_folder_named",
     {QStringLiteral("--folder"), QStringLiteral("/srv/cd"), QStringLiteral("/srv/cd/sub/quilmore.ini")},
     Outcome::BadUsage,
     {}},
    {"today_and_open",
     {QStringLiteral("--today"), QStringLiteral("2030-12-31"), QStringLiteral("--open")},
     Outcome::Play,
     {{}, QStringLiteral("Quillora.ini"), QDate(2030, 12, 31), true}},
    {"today_not_a_date", {QStringLiteral("--today"), QStringLiteral("2030-02-30")}, Outcome::BadUsage, {}},
    {"today_other_format", {QStringLiteral("--today"), QStringLiteral("31.12.2030")}, Outcome::BadUsage, {}},
    {"two_files", {QStringLiteral("a.ini"), QStringLiteral("b.ini")}, Outcome::BadUsage, {}},
    {"unknown_option", {QStringLiteral("--fast")}, Outcome::BadUsage, {}},
    {"help", {QStringLiteral("--help")}, Outcome::Done, {}},
    {"version", {QStringLiteral("--version")}, Outcome::Done, {}},
};

// The name becomes the end of the test's name, as in
// Arguments/CommandLineTest.TakesTheOptionsApart/two_files, so it must be unique and hold nothing
// but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a finished run left behind; both texts have their line ends turned into plain LF, so one
// expected string serves every platform.
struct ProgramRun {
    int status;
    QString out;
    QString err;
};

// Runs the built program as a process of its own and waits for its end. The folder travels in the
// environment and not as an argument, which leaves --folder free for the tests that try it.
ProgramRun runQuilplay(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    // Starts from this process's environment as it is now, so a variable a test sets with qputenv
    // before the call reaches the program too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt for Windows has no offscreen plugin: there the program draws on the tests' own display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       testing::kWindowsDesktop ? QStringLiteral("windows") : QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUILLORA_FOLDER"), folder);
    // A drive table set in the test process is not passed on, so it can't affect the run.
    environment.remove(QStringLiteral("QUILLORA_DRIVES"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILPLAY_PROGRAM), arguments);
    // An ASSERT can't be used in a function that returns a value. After 30 seconds without an end
    // the test has failed, and the exit code returned below then means nothing.
    EXPECT_TRUE(process.waitForFinished(30000));
    // Text written on Windows ends its lines with CR LF.
    const auto text = [](const QByteArray& bytes) {
        return QString::fromLocal8Bit(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    return {process.exitCode(), text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

// A menu file far larger than any menu is refused unread, with its name and size.
TEST(QuilplayProgram, AMenuFileLargerThanAnyMenuIsNotRead)
{
    testing::ProgramFolder folder;
    {
        // The inner block ends the QFile's life and so closes the file before the program is
        // started on it.
        QFile menu(folder.hostFile(QStringLiteral("Quillora.ini")));
        ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
        // One byte past the limit: 16 * 1024 * 1024 is 16777216, and one more gives the 16777217
        // the message has to name.
        ASSERT_TRUE(menu.resize(16 * 1024 * 1024 + 1)); // sparse
    }
    const ProgramRun run = runQuilplay({}, folder.hostPath());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Quillora.ini: the menu file is 16777217 bytes, more than a menu file "
                                                "may hold (16 MB)")))
        << run.err.toStdString();
}

// A code page the kit does not know is refused before anything is shown, as a bad option is.
TEST(QuilplayProgram, ACodePageSettingTheKitDoesNotKnowIsBadUsage)
{
    testing::ProgramFolder folder;
    const QByteArray kept = qgetenv("QUILLORA_CODEPAGE");
    // This has to come before the run, which copies the environment when it is called.
    qputenv("QUILLORA_CODEPAGE", "1200");
    const ProgramRun run = runQuilplay({}, folder.hostPath());
    qputenv("QUILLORA_CODEPAGE", kept);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Quilplay: QUILLORA_CODEPAGE=1200: code page 1200 is not one this "
                                                  "kit knows")))
        << run.err.toStdString();
}

// Three statuses are told apart: 0 when the request was answered, 2 when the command line was
// refused, and 1 when it was accepted but the menu is not there.
TEST(QuilplayProgram, ExitStatusForHelpBadUsageAndAMissingMenu)
{
    testing::ProgramFolder folder;
    const ProgramRun version = runQuilplay({QStringLiteral("--version")}, folder.hostPath());
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, so this line changes with the program's version.
    EXPECT_EQ(version.out, QStringLiteral("Quilplay 2.0.0\n"));

    const ProgramRun help = runQuilplay({QStringLiteral("--help")}, folder.hostPath());
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--today <YYYY-MM-DD>"))) << help.out.toStdString();

    const ProgramRun bad = runQuilplay({QStringLiteral("--today"), QStringLiteral("tomorrow")}, folder.hostPath());
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--today takes a date as YYYY-MM-DD"))) << bad.err.toStdString();

    // As the editor refuses it: a named file outside --folder, with the reason.
    folder.write(QStringLiteral("A/Quillora/Quillora.ini"), "A's menu");
    // Both folders hold a Quillora.ini, so the file of the same name in A could be played by
    // mistake; the refusal must come from where the named file lies, not from a file that is
    // missing.
    folder.write(QStringLiteral("B/Quillora/Quillora.ini"), "B's menu");
    const ProgramRun outside = runQuilplay({QStringLiteral("--folder"), folder.hostFile(QStringLiteral("A/Quillora")),
                                            folder.hostFile(QStringLiteral("B/Quillora/Quillora.ini"))},
                                           folder.hostPath());
    EXPECT_EQ(outside.status, 2);
    // The message repeats the file's path as it was given, but shows the folder with the
    // platform's own separators.
    EXPECT_TRUE(outside.err.contains(folder.hostFile(QStringLiteral("B/Quillora/Quillora.ini")) +
                                     QStringLiteral(" is not in the program folder ") +
                                     QDir::toNativeSeparators(folder.hostFile(QStringLiteral("A/Quillora")))))
        << outside.err.toStdString();

    // The menus written above lie in A/Quillora and B/Quillora. The folder itself still has none,
    // and those in its subfolders must not be taken instead.
    const ProgramRun missing = runQuilplay({}, folder.hostPath());
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Quilplay: Quillora.ini is not in the program folder")))
        << missing.err.toStdString();
}

} // namespace
} // namespace quillora::player
