#pragma once
// What the phases of one build share: the report they fill, the folder's tree, the files that go into the image
// only, the temporary image and the xorriso run writing it. Removes the temporary image unless it was handed over.

#include "disc/DiscBuilder.h"
#include "disc/DiskTree.h"
#include "disc/Finding.h"
#include "disc/MenuCheck.h"
#include "disc/StopFlag.h"
#include "disc/XorrisoRun.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>

namespace quillora::disc {

inline const QString kAutorunName = QStringLiteral("Autorun.inf");
inline const QString kSumsName = QStringLiteral("SHA256SUMS");

inline Finding errorFinding(const QString& file, int line, const QString& code, const QString& message)
{
    return finding(file, Severity::Error, code, message, line);
}

inline bool isRaised(const StopFlag* stop)
{
    return stop && *stop;
}

struct BuildState {
    DiscReport report;
    QString cdRoot;    // canonical
    QString imagePath; // canonical folder, the name as given
    DiskTree cd;
    QString programFolder;
    std::unique_ptr<QTemporaryDir> extras;        // files that go into the image only, made when the first is written
    QList<std::pair<QString, QString>> extraMaps; // host path, path on the disc
    QStringList leftOff;                          // paths of files in the folder that stay off the image
    bool autorunOnDisk = false;
    bool autorunWritten = false;
    QString menuProgramName = QStringLiteral("Quillora.exe"); // the menu program Autorun.inf starts
    MenuCheckResult menus;
    QString temp;                       // the image while it is written and verified
    bool kept = false;                  // the temporary file has become the image
    std::unique_ptr<XorrisoRun> writer; // loading the folder while the checks run; told to write once they pass

    BuildState() = default;
    ~BuildState();
    BuildState(const BuildState&) = delete;
    BuildState& operator=(const BuildState&) = delete;

    // Each ends the build: bad usage, a failure already told, a failure told here, a stop from outside.
    bool usage(const QString& why);
    bool failed();
    bool fail(const QString& file, const QString& code, const QString& message);
    bool interrupted();

    // A file that goes into the image only, at name on the disc (or discPath when given); the folder on disk stays
    // as it is. It is in the tree from here on, so the checks and the verification see the disc as it will be.
    bool addExtra(const QString& name, const QByteArray& bytes, const QString& discPath = {});
};

} // namespace quillora::disc
