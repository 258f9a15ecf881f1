// quildisc's command line taken apart: every option into the build's options, help and version, and each usage
// error with its reason.
#include "disc/QuildiscOptions.h"

#include "platform/Program.h"

#include <gtest/gtest.h>

namespace quillora::disc {
namespace {

using platform::Asked;

// Gives command lines to parseQuildiscOptions and compares what comes back with a table. A row
// with an error text must be refused with exactly that text. A row without one starts from default
// options plus the folder cd and the image menu.iso, lets its expect function set what its options
// should change, and is then compared field by field, so an option that also touches another
// compared field is noticed. Help and version have a test of their own, as they are answered
// without a folder or an image.
struct Case {
    const char* name;
    QStringList arguments;
    const char* error; // nullptr: none
    std::function<void(DiscOptions&, platform::SharedOptions&)> expect;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Case. Without it
// a failing row would be shown as raw bytes instead of its name.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class QuildiscOptionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(QuildiscOptionsTest, TakesTheCommandLineApart)
{
    const Case& c = GetParam();
    // The program's name goes first, as in argv, so the row's own arguments start at the second
    // place.
    const auto parsed = parseQuildiscOptions(QStringList{QStringLiteral("quildisc")} + c.arguments);
    if (c.error) {
        // Ends the test if the line was accepted, since there would be no reason to read below.
        ASSERT_FALSE(parsed);
        // The left side is a std::string, so the texts are compared and not two pointers.
        EXPECT_EQ(parsed.reason().why.toStdString(), c.error);
        EXPECT_TRUE(parsed.reason().hint); // every refusal of the command line itself points to --help
        return;
    }
    ASSERT_TRUE(parsed) << parsed.reason().why.toStdString();
    const QuildiscCommandLine& line = *parsed;
    EXPECT_EQ(line.asked, Asked::Run);
    // Fields a row does not set keep the defaults of DiscOptions on both sides. The table
    // therefore shows that an option leaves them alone, not what the defaults are.
    DiscOptions want;
    want.cdFolder = QStringLiteral("cd");
    want.image = QStringLiteral("menu.iso");
    platform::SharedOptions shared;
    // Rows that change nothing give {}, and calling an empty std::function would throw.
    if (c.expect)
        c.expect(want, shared);
    const DiscOptions& got = line.build;
    EXPECT_EQ(got.cdFolder, want.cdFolder);
    EXPECT_EQ(got.image, want.image);
    EXPECT_EQ(got.menuFolder, want.menuFolder);
    EXPECT_EQ(got.label, want.label);
    EXPECT_EQ(got.autorun, want.autorun);
    EXPECT_EQ(got.menuProgram, want.menuProgram);
    EXPECT_EQ(got.checksums, want.checksums);
    EXPECT_EQ(got.force, want.force);
    EXPECT_EQ(got.keep, want.keep);
    EXPECT_EQ(got.exclude, want.exclude);
    EXPECT_EQ(got.codePage, nullptr); // chosen with the machine's settings, not here
    EXPECT_TRUE(line.shared == shared);
}

// Shared by the rows with no path, one path and three paths: any count but two gets the same
// answer.
const char* const kTwoArguments = "give the CD folder and the image: quildisc [options] CD-FOLDER IMAGE.iso";

// No name generator is given, so the tests are numbered by their place in the list, and a row put
// in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuildiscOptionsTest,
    ::testing::Values(
        Case{"the folder and the image", {"cd", "menu.iso"}, nullptr, {}},
        Case{"every option",
             {"--menu-folder", "Quillora",    "--label",   "DEMO_CD",     "--autorun", "--menu-program",
              "my.exe",        "--checksums", "--force",   "--quiet",     "--json",    "--keep",
              "INIProg.ini",   "--keep",      "Notes.txt", "--code-page", "1250",      "--exclude",
              "*.bak",         "--exclude",   "tmp/",      "cd",          "menu.iso"},
             nullptr,
             [](DiscOptions& o, platform::SharedOptions& shared) {
                 o.menuFolder = QStringLiteral("Quillora");
                 o.label = QStringLiteral("DEMO_CD");
                 o.autorun = o.checksums = o.force = true;
                 o.menuProgram = QStringLiteral("my.exe");
                 // A repeated option adds to its list in the order given; the second --keep does
                 // not replace the first.
                 o.keep = QStringList{QStringLiteral("INIProg.ini"), QStringLiteral("Notes.txt")};
                 o.exclude = QStringList{QStringLiteral("*.bak"), QStringLiteral("tmp/")};
                 shared.json = shared.quiet = true;
                 // The code page stays the text that was typed, and goes to the shared options;
                 // the codePage of the build is still null at this point.
                 shared.codePage = QStringLiteral("1250");
             }},
        Case{"a file named - in the folder given",
             {"cd", "./-"},
             nullptr,
             [](DiscOptions& o, platform::SharedOptions&) { o.image = QStringLiteral("./-"); }},
        Case{"no image", {"cd"}, kTwoArguments, {}}, Case{"nothing at all", {}, kTwoArguments, {}},
        Case{"three paths", {"cd", "a.iso", "b.iso"}, kTwoArguments, {}},
        Case{"standard output as the image",
             {"cd", "-"},
             "the image cannot go to standard output (\"-\"): it is written to a file and read back to be verified; "
             "name a file such as menu.iso, or ./- for a file named -",
             {}},
        Case{"an empty label",
             {"--label=", "cd", "menu.iso"},
             "--label needs a volume label of 1 to 16 of A-Z, 0-9 and _; leave the option out to make one from the "
             "main menu's window caption",
             {}},
        Case{"an empty pattern among others",
             {"--exclude", "*.bak", "--exclude=", "cd", "menu.iso"},
             "--exclude needs a pattern, such as Thumbs.db or '*.bak'",
             {}},
        Case{"unknown option", {"--bogus", "cd", "menu.iso"}, "Unknown option 'bogus'.", {}},
        Case{"--drives is quilcheck's alone", {"--drives", "D=/x", "cd", "menu.iso"}, "Unknown option 'drives'.", {}}));

TEST(QuildiscOptions, HelpAndVersionAreAnsweredByEverySpelling)
{
    for (const char* help : {"-h", "--help", "-?"}) {
        SCOPED_TRACE(help);
        const auto line = parseQuildiscOptions({QStringLiteral("quildisc"), QString::fromLatin1(help)});
        ASSERT_TRUE(line);
        EXPECT_EQ(line->asked, Asked::Help);
        EXPECT_TRUE(line->text.contains(QStringLiteral("--exclude <PATTERN>"))) << line->text.toStdString();
        // Matching the end of the text also proves that the list of exit statuses comes last, with
        // nothing after it.
        EXPECT_TRUE(line->text.endsWith(QStringLiteral("  2  bad usage, or xorriso is not installed\n")));
    }
    for (const char* version : {"-v", "-V", "--version"}) {
        SCOPED_TRACE(version);
        // No folder or image is needed.
        const auto line = parseQuildiscOptions({QStringLiteral("quildisc"), QString::fromLatin1(version)});
        ASSERT_TRUE(line);
        EXPECT_EQ(line->asked, Asked::Version);
        // The whole text is compared, line end included. The number comes from programVersionText,
        // so a new version needs no change here.
        EXPECT_EQ(line->text, QStringLiteral("quildisc ") + platform::programVersionText() + QLatin1Char('\n'));
    }
}

} // namespace
} // namespace quillora::disc
