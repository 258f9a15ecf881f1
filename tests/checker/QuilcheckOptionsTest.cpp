// quilcheck's command line taken apart: every option into its field, help and version, and each usage error with
// its reason, whether or not it hints at --help.
#include "checker/QuilcheckOptions.h"

#include "platform/Program.h"

#include <gtest/gtest.h>

namespace quillora::checker {
namespace {

using platform::Asked;
using platform::UsageError;
using namespace std::chrono;

// With an error set, the command line must be refused and options is not looked at; without one,
// it must be taken and give these options.
struct Case {
    const char* name;
    QStringList arguments;
    std::optional<UsageError> error;
    QuilcheckOptions options;
};

// GoogleTest finds this by the argument's type and shows the row's name in place of the struct's
// bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// What the row "every option" must come to: "e:" is kept as the letter E, the date as a calendar
// date, and the two bare words as paths in the order given.
QuilcheckOptions everything()
{
    QuilcheckOptions o;
    o.shared = {true, true, QStringLiteral("D=/srv/cd;E=/media"), QStringLiteral("1251")};
    o.list = o.strict = o.writeAutorun = o.force = true;
    o.cdDrive = QLatin1Char('E');
    o.today = year(2026) / February / 3;
    o.paths = {QStringLiteral("cd/Quillora"), QStringLiteral("other/quil2.ini")};
    return o;
}

QuilcheckOptions withPaths(QStringList paths)
{
    QuilcheckOptions o;
    o.paths = std::move(paths);
    return o;
}

// An error whose message is enough by itself: the option is known but its value is not one it
// takes.
UsageError plain(const char* why)
{
    return {QString::fromUtf8(why), false};
}

// An error in the shape of the command line, an unknown option or a missing value, which goes with
// a hint at --help.
UsageError hinted(const char* why)
{
    return {QString::fromUtf8(why), true};
}

class QuilcheckOptionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(QuilcheckOptionsTest, TakesTheCommandLineApart)
{
    const Case& c = GetParam();
    const auto line = parseQuilcheckOptions(QStringList{QStringLiteral("quilcheck")} + c.arguments);
    // Must be an ASSERT: the lines below read either the reason or the options, and only the
    // matching one is there.
    ASSERT_EQ(!line, c.error.has_value()) << line.reason().why.toStdString();
    if (c.error) {
        EXPECT_EQ(line.reason().why, c.error->why);
        EXPECT_EQ(line.reason().hint, c.error->hint);
        return;
    }
    EXPECT_EQ(line->asked, Asked::Run);
    // This comparison covers the whole struct but prints no values when it fails; the three after
    // it show theirs.
    EXPECT_TRUE(line->options == c.options);
    EXPECT_EQ(line->options.paths, c.options.paths);
    EXPECT_EQ(line->options.today, c.options.today);
    EXPECT_EQ(line->options.cdDrive, c.options.cdDrive);
}

// Rows with an error leave the options empty, because the test returns before it compares them.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuilcheckOptionsTest,
    ::testing::Values(
        Case{"nothing", {}, {}, {}},
        Case{"every option",
             {"--json", "--quiet", "--list", "--strict", "--write-autorun", "--force", "--drives", "D=/srv/cd;E=/media",
              "--code-page", "1251", "--cd-drive", "e:", "--today", "2026-02-03", "cd/Quillora", "other/quil2.ini"},
             {},
             everything()},
        Case{"a drive letter alone, upper-cased",
             {"--cd-drive", " d "},
             {},
             [] {
                 // The spaces around " d " are dropped and the letter is raised, so the option is
                 // as good without a colon as with one.
                 QuilcheckOptions o;
                 o.cdDrive = QLatin1Char('D');
                 return o;
             }()},
        Case{"after -- an option is a path", {"--", "--json", "-h"}, {}, withPaths({"--json", "-h"})},
        Case{"unknown option", {"--bogus", "cd"}, hinted("Unknown option 'bogus'."), {}},
        Case{"an option's value missing", {"cd", "--cd-drive"}, hinted("Missing value after '--cd-drive'."), {}},
        Case{"a month that is not there",
             {"--today", "2026-13-01"},
             plain("--today takes a date as YYYY-MM-DD, not \"2026-13-01\""),
             {}},
        Case{"a date in another form",
             {"--today", "03.02.2026"},
             plain("--today takes a date as YYYY-MM-DD, not \"03.02.2026\""),
             {}},
        Case{"two letters", {"--cd-drive", "DE"}, plain("--cd-drive takes a drive letter, not \"DE\""), {}},
        Case{"a digit", {"--cd-drive", "1:"}, plain("--cd-drive takes a drive letter, not \"1:\""), {}},
        Case{"a letter beyond ASCII",
             {"--cd-drive", "\u00c9"},
             plain("--cd-drive takes a drive letter, not \"\u00c9\""),
             {}}));

TEST(QuilcheckOptions, HelpAndVersionAreAnsweredByEverySpelling)
{
    for (const char* help : {"-h", "--help", "-?"}) {
        SCOPED_TRACE(help);
        // The help must name the tool's own options and end with the last line of its exit status
        // section, newline included, so nothing may be added after that.
        const auto line = parseQuilcheckOptions({QStringLiteral("quilcheck"), QString::fromLatin1(help)});
        ASSERT_TRUE(line);
        EXPECT_EQ(line->asked, Asked::Help);
        EXPECT_TRUE(line->text.contains(QStringLiteral("--write-autorun"))) << line->text.toStdString();
        EXPECT_TRUE(line->text.endsWith(QStringLiteral("a folder that cannot be read\n")));
    }
    for (const char* version : {"-v", "-V", "--version"}) {
        SCOPED_TRACE(version);
        // The path before the option does not matter: asking for the version wins over a run.
        const auto line =
            parseQuilcheckOptions({QStringLiteral("quilcheck"), QStringLiteral("cd"), QString::fromLatin1(version)});
        ASSERT_TRUE(line);
        EXPECT_EQ(line->asked, Asked::Version);
        EXPECT_EQ(line->text, QStringLiteral("quilcheck ") + platform::programVersionText() + QLatin1Char('\n'));
    }
}

TEST(QuilcheckOptions, JsonIsAskedOnlyBeforeTheEndOfTheOptions)
{
    // Asked of the raw arguments, so it answers true even beside an option the parser refuses:
    // such an error can then still be told as JSON. After "--" the word is a path, and the first
    // string is skipped as the program's name.
    EXPECT_TRUE(
        platform::asksForJson({QStringLiteral("quilcheck"), QStringLiteral("--bogus"), QStringLiteral("--json")}));
    EXPECT_FALSE(platform::asksForJson({QStringLiteral("quilcheck"), QStringLiteral("--"), QStringLiteral("--json")}));
    EXPECT_FALSE(platform::asksForJson({QStringLiteral("--json")})); // the program's own name
}

} // namespace
} // namespace quillora::checker
