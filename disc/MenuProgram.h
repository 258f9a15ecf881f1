#pragma once
// The menu program the disc starts: the author's own Quillora.exe in the program folder, else the one named
// with --menu-program, else the kit's own, which the build makes and installs as share/quillora/Quillora.exe.

#include <QByteArray>
#include <QString>

namespace quillora::disc {

// Where the kit's own menu program lies for this installation (or build tree): share/quillora/Quillora.exe
// beside the running program's bin/ folder.
QString kitMenuProgram();

// What to do when it is missing, for the message that says so.
QString howToGetMenuProgram();

// Whether the bytes are a Windows program (they begin with "MZ"); a disc whose Autorun.inf names anything
// else does not start.
bool isWindowsProgram(const QByteArray& bytes);

} // namespace quillora::disc
