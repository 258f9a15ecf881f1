/*
 * Ends a build and prepares the files that exist only in the image. The ending methods set the
 * report's status and return false, so a phase can return their result directly and stop the
 * chain. addExtra writes bytes to a temporary folder and records them in both the tree and the
 * host-to-disc list.
 */
#include "disc/BuildState.h"

#include <QDir>
#include <QFile>

namespace quillora::disc {

BuildState::~BuildState()
{
    writer.reset(); // ended before its image is removed
    // Runs on every way out of a build; an empty temp means there is no image to remove.
    if (!temp.isEmpty() && !kept)
        QFile::remove(temp);
}

bool BuildState::usage(const QString& why)
{
    report.status = DiscReport::Status::Usage;
    report.usageError = why;
    return false;
}

bool BuildState::failed()
{
    report.status = DiscReport::Status::Failed;
    return false;
}

bool BuildState::fail(const QString& file, const QString& code, const QString& message)
{
    report.findings.push_back(errorFinding(file, 0, code, message));
    return failed();
}

bool BuildState::interrupted()
{
    return fail(QString(), QStringLiteral("interrupted"), QStringLiteral("interrupted: no image written"));
}

bool BuildState::addExtra(const QString& name, const QByteArray& bytes, const QString& discPath)
{
    const QString path = discPath.isEmpty() ? name : discPath;
    if (!extras) {
        // Named here, not by QDir::tempPath(): that is empty for a TMPDIR that is not there, and a folder
        // made from it would land in the root.
        const QString given = qEnvironmentVariable("TMPDIR");
        const QString folder = QDir(given.isEmpty() ? QStringLiteral("/tmp") : given).absolutePath();
        auto made = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/quildisc-XXXXXX"));
        if (!made->isValid())
            return fail(QString(), QStringLiteral("temporary-folder"),
                        QStringLiteral("cannot make a temporary folder in %1: %2").arg(folder, made->errorString()));
        // Stored only once valid, so a later call never takes a failed folder for a usable one.
        extras = std::move(made);
    }
    const QString host = extras->filePath(name);
    QFile file(host);
    // QFile buffers, so a full disk may show only at the flush; the file joins the tree after all
    // three succeed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return fail(path, QStringLiteral("write-failed"),
                    QStringLiteral("cannot be prepared: %1").arg(file.errorString()));
    cd.addFile(path, host, bytes);
    extraMaps.append({host, QLatin1Char('/') + path});
    return true;
}

} // namespace quillora::disc
