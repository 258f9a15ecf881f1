/*
 * Runs the build phases in order over one BuildState and returns its report. Each phase returns
 * false to stop the rest. The helpers judge an image's size against the disc limits and format a
 * checksum line.
 */
#include "disc/DiscBuilder.h"

#include "disc/BuildState.h"
#include "disc/CheckerRulesCheck.h"
#include "disc/FolderCheck.h"
#include "disc/FolderLocator.h"
#include "disc/ImageHandOver.h"
#include "disc/ImageVerifier.h"
#include "disc/ImageWriter.h"
#include "disc/LeftOffRules.h"

namespace quillora::disc {

QString capacityNote(qint64 imageBytes)
{
    const auto megabytes = [](qint64 bytes) { return QStringLiteral("%1 MB").arg(bytes / 1e6, 0, 'f', 1); };
    // The larger limit is tested first, or a DVD would be suggested for an image too big for one.
    // An image of exactly the limit still fits; the CD's 737280000 bytes show as "737.3 MB".
    if (imageBytes > kDvdBytes)
        return QStringLiteral("the image (%1) is larger than a 4.7 GB DVD holds (%2): it needs a double-layer DVD "
                              "or a Blu-ray disc")
            .arg(megabytes(imageBytes), megabytes(kDvdBytes));
    if (imageBytes > kCdBytes)
        return QStringLiteral("the image (%1) is larger than a 700 MB CD holds (%2): burn it onto a DVD")
            .arg(megabytes(imageBytes), megabytes(kCdBytes));
    return {};
}

QByteArray sha256sumsLine(const QByteArray& sha256, const QString& path)
{
    QByteArray name = path.toUtf8();
    const bool escaped = name.contains('\\') || name.contains('\n');
    // Backslashes go first; otherwise the one added for a line feed would be doubled.
    if (escaped)
        name.replace("\\", "\\\\").replace("\n", "\\n");
    return (escaped ? "\\" : "") + sha256 + "  " + name + "\n";
}

int DiscReport::count(Severity severity) const
{
    return menudef::countOf(findings, severity);
}

DiscBuilder::DiscBuilder(DiscOptions options, std::unique_ptr<MenuCheck> check)
    : options_(std::move(options)), check_(check ? std::move(check) : std::make_unique<CheckerRulesCheck>())
{
}

DiscBuilder::~DiscBuilder() = default;

DiscReport DiscBuilder::run()
{
    BuildState state;
    const LeftOffRules leftOff(options_.exclude, options_.keep);
    const FolderLocator locator(options_);
    const ImageWriter writer(options_, progress_, stop_);
    // The writer starts before the scan so that xorriso loads while the checks run; write comes
    // after they pass.
    if (locator.place(state) && writer.start(state) && locator.scan(state) &&
        FolderCheck(options_, *check_, leftOff, stop_).run(state) && writer.write(state) &&
        ImageVerifier(progress_, stop_).run(state) && ImageHandOver(options_).run(state))
        state.report.status =
            state.report.count(Severity::Error) > 0 ? DiscReport::Status::Failed : DiscReport::Status::Done;
    // With force an image can be written despite errors, and the status is still Failed.
    return std::move(state.report);
}

} // namespace quillora::disc
