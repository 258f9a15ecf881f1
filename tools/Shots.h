#pragma once
// The screenshot tool's registry: each window's file adds a function that shows its windows at design
// size and saves them with saveShot.

#include <QString>

class QWidget;

namespace quillora::tools {

using ShotFunction = void (*)(const QString& outputFolder);

struct ShotRegistrar {
    ShotRegistrar(const char* name, ShotFunction function);
};

// Lets the widget lay itself out and paint, then writes outputFolder/name.png.
void saveShot(QWidget* widget, const QString& outputFolder, const QString& name);

} // namespace quillora::tools
