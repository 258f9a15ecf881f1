/*
 * Locates the kit's menu program from the running program's own folder, words the advice for when
 * it is missing, and recognises a Windows program.
 */
#include "disc/MenuProgram.h"

#include <QCoreApplication>
#include <QDir>

namespace quillora::disc {

QString kitMenuProgram()
{
    // cleanPath folds the ".." as text: "/usr/bin" gives "/usr/share/quillora/Quillora.exe",
    // whether or not that file exists.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillora/Quillora.exe"));
}

QString howToGetMenuProgram()
{
    return QStringLiteral("build the kit with MinGW-w64 present (Debian: apt-get install g++-mingw-w64-i686 "
                          "g++-mingw-w64-x86-64 binutils-mingw-w64, then build and install again), put a "
                          "Quillora.exe into the program folder, or name one with --menu-program FILE");
}

bool isWindowsProgram(const QByteArray& bytes)
{
    return bytes.startsWith("MZ");
}

} // namespace quillora::disc
