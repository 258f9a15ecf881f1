#pragma once
// The program's help file: F1 in any of its windows opens it through shell open; where the help file is
// missing, F1 opens the author's manual when it is installed.

#include <QString>

namespace quillora::platform {

// The help file of the program folder, Quillora.hlp.
QString helpFilePath();

void registerHelpFile(const QString& windowsPath);
QString helpFile();

} // namespace quillora::platform
