// quillora_screenshots FOLDER: writes a PNG of every window of both programs at its design size, then
// again at a desktop scale of 2 (NAME_scale2.png, from a second run of itself with QT_SCALE_FACTOR=2).
// Runs on any platform plugin (offscreen included) in the program folder it is given (the demo CD's).
#include "Shots.h"

#include "platform/Program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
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

QString& nameSuffix()
{
    static QString suffix;
    return suffix;
}

const char* const kScaledRun = "--scaled-run";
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
    const QString file = QDir(outputFolder).filePath(name + nameSuffix() + QStringLiteral(".png"));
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
    const QStringList arguments = app.arguments().mid(1);
    const bool scaled = arguments.contains(QString::fromLatin1(quillora::tools::kScaledRun));
    const QStringList folders = arguments.filter(QRegularExpression(QStringLiteral("^[^-]")));
    const QString folder = folders.isEmpty() ? QStringLiteral("screenshots") : folders.first();
    if (scaled)
        quillora::tools::nameSuffix() = QStringLiteral("_scale2");
    QDir().mkpath(folder);
    for (const auto& [name, function] : quillora::tools::registry()) {
        std::printf("== %s%s\n", name, scaled ? " (scale 2)" : "");
        std::fflush(stdout);
        function(folder);
    }
    if (scaled)
        return 0;
    // The scale is the application's from its start: a second process makes the scale-2 pictures.
    QProcess again;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    again.setProcessEnvironment(env);
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    again.start(QCoreApplication::applicationFilePath(), {folder, QString::fromLatin1(quillora::tools::kScaledRun)});
    if (!again.waitForFinished(-1) || again.exitStatus() != QProcess::NormalExit || again.exitCode() != 0) {
        std::fprintf(stderr, "the scale-2 run failed\n");
        return 1;
    }
    return 0;
}
