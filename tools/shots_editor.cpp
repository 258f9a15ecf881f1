// The editor window, its Information frame and the preview of the program folder's menu (the demo's),
// from an editor started on a copy of the folder, so nothing is written into the real one.
#include "Shots.h"

#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/PreviewWindow.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>

namespace quillora::tools {
namespace {

// Answers every box at once: the first-use notice and the like are not what the pictures show.
class AnsweringBoxes : public platform::MessageBoxes {
public:
    platform::Answer message(QWidget*, const QString&, const QString&, platform::Icon,
                             platform::Buttons buttons) override
    {
        return buttons == platform::Buttons::Ok ? platform::Answer::Ok : platform::Answer::No;
    }
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

void editorWindows(const QString& outputFolder)
{
    QTemporaryDir copy;
    const QDir source(platform::toHostPath(platform::programFolder()));
    for (const QString& name : source.entryList({QStringLiteral("*.ini"), QStringLiteral("*.bmp")}, QDir::Files))
        QFile::copy(source.filePath(name), copy.filePath(name));
    const QByteArray oldFolder = qgetenv("QUILLORA_FOLDER");
    qputenv("QUILLORA_FOLDER", copy.path().toLocal8Bit());
    platform::reloadEnvironment();
    AnsweringBoxes boxes;
    platform::setBoxes(&boxes);
    {
        editor::EditorState state;
        editor::EditorWindow window(state, QString());
        window.Command4->click();
        saveShot(&window, outputFolder, QStringLiteral("editor_Form2_Editor"));
        saveShot(&window.preview(), outputFolder, QStringLiteral("editor_Form1_Preview"));
        window.Frame4->show();
        window.Frame4->raise();
        saveShot(&window, outputFolder, QStringLiteral("editor_Form2_Information"));
    }
    platform::setBoxes(nullptr);
    if (oldFolder.isNull())
        qunsetenv("QUILLORA_FOLDER");
    else
        qputenv("QUILLORA_FOLDER", oldFolder);
    platform::reloadEnvironment();
}

const ShotRegistrar registrar("editor windows", editorWindows);

} // namespace
} // namespace quillora::tools
