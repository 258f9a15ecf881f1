#include "platform/Program.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace quillora::platform {

namespace {

QString& title()
{
    static QString t;
    return t;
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

QString commandLine()
{
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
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

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    if (lock_->isLocked())
        return true;
    return lock_->tryLock(0);
}

} // namespace quillora::platform
