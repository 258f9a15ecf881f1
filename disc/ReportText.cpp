#include "disc/ReportText.h"

#include "menudef/CodePageFindings.h"
#include "platform/JsonWriter.h"

#include <QDir>

namespace quillora::disc {

namespace {

QString plural(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(bytes / 1e6, 0, 'f', 1);
}

} // namespace

Finding locatedFinding(const Finding& finding, const QString& cdFolder)
{
    Finding located = finding;
    const QString file = QString::fromStdString(finding.file);
    if (file.isEmpty() || QDir::isAbsolutePath(file)) { // the disc as a whole, or a file beside the image
        located.file = file.isEmpty() ? std::string("quildisc") : finding.file;
        located.line = 0;
        return located;
    }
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
    if (report.forced && report.written)
        lines << QStringLiteral("quildisc: built anyway (--force) despite the errors above");
    // quildisc's counts leave the info findings out: they are notes on the build, not on the menus.
    const QString counts =
        QString::fromStdString(menudef::summaryLine(report.findings, report.menus, menudef::InfoCount::Left));
    if (report.written) {
        const Verification& v = report.verification;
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
    json.key("cdFolder");
    json.text(cdFolder);
    json.key("codePage");
    json.open('{');
    json.key("codePage");
    json.number(report.codePage->number());
    json.key("name");
    json.text(std::string_view(report.codePage->name()));
    json.key("source");
    json.text(menudef::codePageSourceName(report.codePageSource));
    json.close('}');
    json.key("errors");
    json.number(report.count(Severity::Error));
    platform::writeFindings(json, report.findings);
    json.key("forced");
    json.boolean(report.forced);
    json.key("image");
    json.text(image);
    json.key("imageSize");
    json.number(report.imageSize);
    json.key("label");
    json.text(report.label);
    json.key("menus");
    json.number(report.menus);
    json.key("programFolder");
    json.text(report.programFolder);
    json.key("status");
    json.number(static_cast<int>(report.status));
    if (!report.usageError.isEmpty()) {
        json.key("usageError");
        json.text(report.usageError);
    }
    const Verification& v = report.verification;
    json.key("verification");
    json.open('{');
    json.key("done");
    json.boolean(v.done);
    json.key("files");
    json.number(v.files);
    json.key("folders");
    json.number(v.folders);
    json.key("ok");
    json.boolean(v.ok);
    json.key("targets");
    json.number(v.targets);
    json.close('}');
    json.key("warnings");
    json.number(report.count(Severity::Warning));
    json.key("written");
    json.boolean(report.written);
    json.close('}');
    return json.document();
}

} // namespace quillora::disc
