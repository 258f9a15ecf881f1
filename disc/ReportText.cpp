/*
 * Turns a finished build's report into lines for reading or into one JSON document. The text
 * passes each finding through locatedFinding() and leaves its wording to menudef, while the JSON
 * hands the findings on as the report holds them. Both dereference the report's code page
 * untested, so it must be set beforehand; only reportLines() with errorsOnly returns before it
 * needs one.
 */
#include "disc/ReportText.h"

#include "menudef/CodePageFindings.h"
#include "platform/JsonWriter.h"

#include <QDir>

namespace quillora::disc {

namespace {

// Only exactly 1 takes the singular, so none gives "0 files".
QString plural(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// Decimal megabytes of a million bytes, to one place: 734003200 bytes give "734.0 MB".
QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(bytes / 1e6, 0, 'f', 1);
}

} // namespace

Finding locatedFinding(const Finding& finding, const QString& cdFolder)
{
    // A copy is changed, so the report's own finding keeps its file and line for reportJson().
    Finding located = finding;
    const QString file = QString::fromStdString(finding.file);
    if (file.isEmpty() || QDir::isAbsolutePath(file)) { // the disc as a whole, or a file beside the image
        located.file = file.isEmpty() ? std::string("quildisc") : finding.file;
        located.line = 0;
        return located;
    }
    // Trailing slashes go before the join: "/srv/cd//" and "x.ini" give "/srv/cd/x.ini". The size
    // test keeps "/" from being chopped to nothing.
    QString folder = cdFolder;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    located.file = (folder + QLatin1Char('/') + file).toStdString();
    return located;
}

QStringList reportLines(const DiscReport& report, const QString& cdFolder, const QString& image, bool errorsOnly)
{
    QStringList lines;
    for (const Finding& f : report.findings)
        if (!errorsOnly || f.severity == Severity::Error)
            lines << QString::fromStdString(menudef::formatFinding(locatedFinding(f, cdFolder)));
    if (errorsOnly)
        return lines;
    if (const std::string line =
            menudef::codePageLine(report.programFolder.toStdString(), *report.codePage, report.codePageSource);
        !line.empty())
        lines << QString::fromStdString(line);
    // Being forced is not enough: without an image there is nothing that was built anyway.
    if (report.forced && report.written)
        lines << QStringLiteral("quildisc: built anyway (--force) despite the errors above");
    // quildisc's counts leave the info findings out: they are notes on the build, not on the menus.
    const QString counts =
        QString::fromStdString(menudef::summaryLine(report.findings, report.menus, menudef::InfoCount::Left));
    if (report.written) {
        const Verification& v = report.verification;
        // One arg() call fills every marker in a single pass, so a "%2" inside the image's path or
        // the label stays text and is not replaced by a later value.
        lines << QStringLiteral("%1: %2, label %3, verified: %4, %5, %6 (%7)")
                     .arg(image, megabytes(report.imageSize), report.label, plural(v.files, "file", "files"),
                          plural(v.folders, "folder", "folders"), plural(v.targets, "menu target", "menu targets"),
                          counts);
    } else {
        lines << QStringLiteral("no image written: %1").arg(counts);
    }
    return lines;
}

QByteArray reportJson(const DiscReport& report, const QString& cdFolder, const QString& image)
{
    // The keys in sorted order, as a QJsonObject writes them.
    platform::JsonWriter json;
    json.open('{');
    json.textField("cdFolder", cdFolder);
    json.key("codePage");
    json.open('{');
    json.numberField("codePage", report.codePage->number());
    json.textField("name", std::string_view(report.codePage->name()));
    json.textField("source", menudef::codePageSourceName(report.codePageSource));
    json.close('}');
    json.numberField("errors", report.count(Severity::Error));
    platform::writeFindings(json, report.findings);
    json.booleanField("forced", report.forced);
    json.textField("image", image);
    json.numberField("imageSize", report.imageSize);
    json.textField("label", report.label);
    json.numberField("menus", report.menus);
    json.textField("programFolder", report.programFolder);
    // The status goes out as its number, so renumbering the enum changes the document for its
    // readers.
    json.numberField("status", static_cast<int>(report.status));
    // The key is left out when there is no usage error, so a reader must test for it.
    if (!report.usageError.isEmpty()) {
        json.textField("usageError", report.usageError);
    }
    const Verification& v = report.verification;
    // Written in every case, even for a report without an image, so the counts mean something only
    // together with "done" and "ok".
    json.key("verification");
    json.open('{');
    json.booleanField("done", v.done);
    json.numberField("files", v.files);
    json.numberField("folders", v.folders);
    json.booleanField("ok", v.ok);
    json.numberField("targets", v.targets);
    json.close('}');
    json.numberField("warnings", report.count(Severity::Warning));
    json.booleanField("written", report.written);
    json.close('}');
    return json.document();
}

} // namespace quillora::disc
