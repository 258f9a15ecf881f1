#include "platform/FreshLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillora::platform::detail {

namespace {

// The running program's name as QLockFile reads it for a process id on Linux: the file name of /proc/PID/exe,
// without the " (deleted)" of a replaced program file.
QByteArray ownProgramName()
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", target, sizeof target);
    if (length <= 0)
        return {};
    QByteArray path(target, length);
    while (path.endsWith(" (deleted)"))
        path.chop(10);
    return path.mid(path.lastIndexOf('/') + 1);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

int makeFreshLock(const QString& path)
{
#ifdef __linux__
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // As QLockFile: held against a remover that takes a lock for stale; a file system without such locks still
    // keeps the lock by its owner's line.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n' + ownProgramName() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                             QSysInfo::bootUniqueId() + '\n';
    if (!writeAll(fd, owner)) {
        // A full folder: nothing half written is left for the next copy to puzzle over.
        ::unlink(name.constData());
        ::close(fd);
        return -1;
    }
    return fd;
#else
    Q_UNUSED(path);
    return -1;
#endif
}

void dropFreshLock(int handle, const QString& path)
{
    // Removed before it is let go, so no other copy's lock made in between can be the one removed.
    ::unlink(QFile::encodeName(path).constData());
    ::close(handle);
}

} // namespace quillora::platform::detail
