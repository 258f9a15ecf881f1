// quillora_screenshots FOLDER: writes a PNG of every window of both programs at its design size.
// Runs on any platform plugin (offscreen included); the demo folder serves as program folder.
#include "Shots.h"

#include "platform/Program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <utility>
#include <vector>

namespace quillora::tools {

namespace {
std::vector<std::pair<const char*, ShotFunction>>& registry()
{
    static std::vector<std::pair<const char*, ShotFunction>> shots;
    return shots;
}
} // namespace

ShotRegistrar::ShotRegistrar(const char* name, ShotFunction function)
{
    registry().emplace_back(name, function);
}

void saveShot(QWidget* widget, const QString& outputFolder, const QString& name)
{
    widget->show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 150)
        QApplication::processEvents();
    const QString file = QDir(outputFolder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(file))
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
    else
        std::printf("%s\n", qPrintable(file));
}

} // namespace quillora::tools

int main(int argc, char** argv)
{
    quillora::platform::quietOffscreenNotes();
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    for (const auto& [name, function] : quillora::tools::registry()) {
        std::printf("== %s\n", name);
        function(folder);
    }
    return 0;
}
