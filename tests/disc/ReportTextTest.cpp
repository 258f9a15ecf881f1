// quildisc's report in text and JSON, as quildisc and Quilplay's "Make Disc Image" both give it.
#include "disc/ReportText.h"

#include "platform/JsonWriter.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace quillora::disc;
namespace menudef = quillora::menudef;

namespace {

// The fields not set here keep their defaults until a case sets them. The two menus and the label
// DEMO come back in the summary lines, as "in 2 menus" and "label DEMO".
DiscReport reportWith(std::vector<Finding> findings)
{
    DiscReport report;
    report.findings = std::move(findings);
    report.menus = 2;
    report.programFolder = QStringLiteral("Quillora");
    report.label = QStringLiteral("DEMO");
    return report;
}

// The bytes Qt itself writes for the same document: the JSON writer promises no other.
QByteArray asQtWritesIt(const QByteArray& document)
{
    // Parsing and writing again compares form: spacing, escapes and key order, as a Qt JSON object
    // keeps its keys sorted. A parse failure is reported with EXPECT, since ASSERT cannot be used
    // in a function that returns a value; the null document then gives no bytes, so the caller's
    // comparison fails as well.
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(document, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << document.toStdString();
    return parsed.toJson(QJsonDocument::Indented);
}

} // namespace

TEST(DiscReportText, AFindingIsNamedUnderTheCdFolderBesideTheImageOrAsTheDisc)
{
    struct Case {
        const char* file;
        // Zero means that no line is known, and the shown text then has no number: 13 gives
        // "Quillora.ini:13:", 0 gives "Quillora.ini:".
        int line;
        // Slashes at the end come down to one, so "/srv/cd//" and "/srv/cd" give the same path; a
        // relative folder such as "cd/" stays relative.
        const char* cdFolder;
        const char* shown;
    } cases[] = {
        {"Quillora/Quillora.ini", 13, "/srv/cd", "/srv/cd/Quillora/Quillora.ini:13: error: m [c]"},
        {"Quillora/Quillora.ini", 0, "/srv/cd//", "/srv/cd/Quillora/Quillora.ini: error: m [c]"},
        {"Autorun.inf", 0, "cd/", "cd/Autorun.inf: error: m [c]"},
        {"/srv/disc.iso.part", 4, "/srv/cd", "/srv/disc.iso.part: error: m [c]"}, // beside the image: no line
        {"", 7, "/srv/cd", "quildisc: error: m [c]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const Finding f{"c", menudef::Severity::Error, c.file, c.line, "m"};
        EXPECT_EQ(menudef::formatFinding(locatedFinding(f, QString::fromLatin1(c.cdFolder))), c.shown);
    }
}

TEST(DiscReportText, QuietKeepsTheErrorsAloneAndTheCountsLeaveTheInfoOut)
{
    DiscReport report = reportWith({{"left-off", Severity::Info, "INIProg.ini", 0, "kept off"},
                                    {"missing-target", Severity::Error, "Quillora/Quillora.ini", 3, "gone"},
                                    {"xorriso", Severity::Warning, "", 0, "xorriso: odd"}});
    EXPECT_EQ(reportLines(report, QStringLiteral("/cd"), QStringLiteral("a.iso"), true),
              QStringList{QStringLiteral("/cd/Quillora/Quillora.ini:3: error: gone [missing-target]")});
    // Three findings and the summary make four lines: the info is listed, yet the summary counts
    // one error and one warning only.
    const QStringList all = reportLines(report, QStringLiteral("/cd"), QStringLiteral("a.iso"), false);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.last(), QStringLiteral("no image written: 1 error, 1 warning in 2 menus"));

    // A forced image adds its own line between findings and summary: 3 + 1 + 1 = 5, so the note is
    // at index 3 and the summary at index 4.
    report.written = report.forced = true;
    report.imageSize = 1234567;
    // The numbers 1, 2, 1 are told as "1 file, 2 folders, 1 menu target", which tries both
    // singular and plural.
    report.verification = {true, true, 1, 2, 1};
    const QStringList built = reportLines(report, QStringLiteral("/cd"), QStringLiteral("a.iso"), false);
    ASSERT_EQ(built.size(), 5);
    EXPECT_EQ(built.at(3), QStringLiteral("quildisc: built anyway (--force) despite the errors above"));
    EXPECT_EQ(built.at(4), QStringLiteral("a.iso: 1.2 MB, label DEMO, verified: 1 file, 2 folders, 1 menu target "
                                          "(1 error, 1 warning in 2 menus)"));
}

TEST(DiscReportText, TheJsonDocumentIsTheOneQtWouldWrite)
{
    // Texts that must be escaped or mended on the way: quotes, backslashes, control characters, a byte that is
    // no UTF-8, and letters beyond ASCII.
    DiscReport report = reportWith({{"disc-name", Severity::Error, "ctl\x01name\"q\\.txt", 0, "tab\there"},
                                    {"name-encoding", Severity::Warning, "bad\xffname.txt", 5, "caf\xc3\xa9"}});
    report.imageSize = 5'000'000'000LL; // beyond 32 bits
    EXPECT_EQ(reportJson(report, QStringLiteral("/cd"), QStringLiteral("x.iso")),
              asQtWritesIt(reportJson(report, QStringLiteral("/cd"), QStringLiteral("x.iso"))));

    DiscReport usage = reportWith({});
    usage.status = DiscReport::Status::Usage;
    usage.usageError = QStringLiteral("xorriso is not installed");
    const QByteArray document = reportJson(usage, QStringLiteral("/cd"), QStringLiteral("x.iso"));
    EXPECT_EQ(document, asQtWritesIt(document));
    // The round trip above compares form only, so the message itself is looked up in the text.
    EXPECT_TRUE(document.contains("\"usageError\": \"xorriso is not installed\""));
    EXPECT_TRUE(document.contains("\"findings\": [\n    ],")) << document.toStdString(); // empty, as Qt writes it

    const QByteArray bad = quillora::platform::usageErrorDocument(QStringLiteral("no \"such\" option: -x"));
    EXPECT_EQ(bad, asQtWritesIt(bad));
}
