#include "platform/Program.h"

#include "platform/FreshLock.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

namespace quillora::platform {

namespace {

QString& title()
{
    static QString t;
    return t;
}

QString& manualFolder()
{
    static QString m;
    return m;
}

} // namespace

void setProgramTitle(const QString& programTitle)
{
    title() = programTitle;
}

QString programTitle()
{
    return title();
}

menudef::Version programVersion()
{
    return {};
}

QString programVersionText()
{
    const auto v = programVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

QString commandLine()
{
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

namespace {
QtMessageHandler previousHandler = nullptr;

void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

void quietOffscreenNotes()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen") || previousHandler)
        return;
    previousHandler = qInstallMessageHandler(dropOffscreenNotes);
}

void doEvents()
{
    QCoreApplication::processEvents();
}

SingleInstance::SingleInstance(const QString& key)
{
    const QString name = key.isEmpty() && QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : key;
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(folder + QStringLiteral("/quillora-") + QString::fromLatin1(hash) +
                                        QStringLiteral(".lock"));
    // Only a lock whose owner has died is stale; a live copy keeps its lock however long it runs.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (freshLock_ >= 0)
        detail::dropFreshLock(freshLock_, lock_->fileName());
}

bool SingleInstance::acquire()
{
    if (freshLock_ >= 0 || lock_->isLocked())
        return true;
    // Where no lock is yet, it is made at once; every other case (another copy's lock, a stale one, none to be
    // made) goes through QLockFile.
    freshLock_ = detail::makeFreshLock(lock_->fileName());
    if (freshLock_ >= 0 || lock_->tryLock(0))
        return true;
    // Only another running copy stops this one; a runtime folder where no lock can be made does not.
    if (lock_->error() != QLockFile::LockFailedError)
        return true;
    // Qt takes over the lock of a copy of this machine that has died. A lock whose owner cannot be read (empty,
    // cut short, garbage) or that names another machine (a runtime folder is this machine's own) is as stale;
    // a copy starting this moment may not have written its lock yet, so it is read a second time first.
    const auto stale = [this] {
        qint64 pid = 0;
        QString host;
        QString application;
        return !lock_->getLockInfo(&pid, &host, &application) ||
               (!host.isEmpty() && host != QSysInfo::machineHostName());
    };
    if (!stale())
        return false;
    QThread::msleep(100);
    if (!stale())
        return false;
    return lock_->removeStaleLockFile() && lock_->tryLock(0);
}

QString installedManual()
{
    QString folder = manualFolder();
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/quillora");
    if (folder.isEmpty())
        return {};
    const QFileInfo manual(QDir(folder).filePath(QStringLiteral("manual.html")));
    return manual.isFile() ? toWindowsPath(manual.absoluteFilePath()) : QString();
}

namespace testing {
void setManualFolder(const QString& hostFolder)
{
    manualFolder() = hostFolder;
}
} // namespace testing

} // namespace quillora::platform
