/*
 * Puts the finished temporary image in place under its final name. ImageHandOver::run first asks
 * notARegularFile whether the name is taken by something other than a file and stops if so. It
 * then settles owner and mode on the temporary file, renames it, and only after that marks the
 * build as kept and written and records the size. Until the rename succeeds, whatever stood under
 * the name is untouched.
 */
#include "disc/ImageHandOver.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quillora::disc {

QString notARegularFile(const QString& path)
{
    struct stat st {};
    // stat() follows links, so a link to a regular file passes. ENOENT, which a dangling link
    // gives too, counts as a free name; any other failure comes back as text and so stops the
    // hand-over.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? QString()
                               : QStringLiteral("something that cannot be looked at (%1)")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("a device");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder");
    return QStringLiteral("not a regular file");
}

bool ImageHandOver::run(BuildState& state) const
{
    // Asked once more: something put under the name while the image was made is not replaced either.
    if (const QString what = notARegularFile(state.imagePath); !what.isEmpty())
        return state.usage(
            QStringLiteral("%1 is %2, not an image file: it was left as it is").arg(options_.image, what));
    // Hand the image over under its name: an image that was there before keeps its mode (set-id and sticky
    // bits too) and, where we may give it, its owner.
    const QByteArray temp = QFile::encodeName(state.temp);
    struct stat old {};
    if (::stat(QFile::encodeName(state.imagePath).constData(), &old) == 0) {
        // The owner is changed before the mode because chown() can clear the set-id bits; the
        // chmod() after it puts them back.
        if (::geteuid() == 0 && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
            (void)::chown(temp.constData(), old.st_uid, old.st_gid);
        ::chmod(temp.constData(), old.st_mode & 07777);
    } else {
        // The umask can be read only by setting it, so it is set to 0 and restored at once. With a
        // umask of 022 a new image gets 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.constData(), 0666 & ~mask);
    }
    // With an error_code, rename() reports failure here instead of throwing.
    std::error_code renameError;
    std::filesystem::rename(temp.toStdString(), QFile::encodeName(state.imagePath).toStdString(), renameError);
    if (renameError)
        return state.fail(QString(), QStringLiteral("write-failed"),
                          QStringLiteral("cannot give the image its name %1: %2")
                              .arg(options_.image, QString::fromStdString(renameError.message())));
    // Set only once the rename has succeeded; a failure above returns before it.
    state.kept = true;
    state.report.written = true;
    state.report.imageSize = QFileInfo(state.imagePath).size();
    if (const QString note = capacityNote(state.report.imageSize); !note.isEmpty())
        state.report.findings.push_back(finding(QString(), Severity::Info, QStringLiteral("capacity"), note));
    return true;
}

} // namespace quillora::disc
