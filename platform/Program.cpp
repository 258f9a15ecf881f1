#include "platform/Program.h"

#include "platform/Paths.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QKeyEvent>
#include <QLockFile>
#include <QStandardPaths>

namespace quillora::platform {

namespace {

QString& title()
{
    static QString t;
    return t;
}

QString& help()
{
    static QString h;
    return h;
}

// F1 anywhere in the application: seen by the application-wide filter before any window handles it.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || help().isEmpty())
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        if (!key->isAutoRepeat())
            shellOpen(QApplication::activeWindow(), help(), programFolder().left(2), 1);
        return true;
    }
};

} // namespace

void setProgramTitle(const QString& programTitle)
{
    title() = programTitle;
}

QString programTitle()
{
    return title();
}

ProgramVersion programVersion()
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
    if (lock_->isLocked() || lock_->tryLock(0))
        return true;
    // Only another running copy stops this one; a runtime folder where no lock can be made does not.
    return lock_->error() != QLockFile::LockFailedError;
}

void registerHelpFile(const QString& windowsPath)
{
    help() = windowsPath;
    static HelpKeyFilter* filter = nullptr;
    if (!filter && QCoreApplication::instance()) {
        filter = new HelpKeyFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

QString helpFile()
{
    return help();
}

} // namespace quillora::platform
