// The editor's four dialogs, each loaded from an editor started on a copy of the program folder's menus,
// so the editor's start-up neither shows a box nor writes into the real folder.
#include "Shots.h"

#include "editor/AnimationSettingsDialog.h"
#include "editor/ButtonPropertiesDialog.h"
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/ExpirySettingsDialog.h"
#include "editor/OpenIniDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quillora::tools {
namespace {

// Answers every box at once: the pictures are of the dialogs, not of the editor's notices.
class SilentBoxes : public platform::MessageBoxes {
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

void editorDialogs(const QString& outputFolder)
{
    QTemporaryDir copy;
    const QDir source(platform::toHostPath(platform::programFolder()));
    for (const QString& name : source.entryList({QStringLiteral("*.ini"), QStringLiteral("*.bmp")}, QDir::Files))
        QFile::copy(source.filePath(name), copy.filePath(name));
    const QByteArray oldFolder = qgetenv("QUILLORA_FOLDER");
    qputenv("QUILLORA_FOLDER", copy.path().toLocal8Bit());
    platform::reloadEnvironment();
    SilentBoxes silent;
    platform::setBoxes(&silent);
    {
        editor::EditorState state;
        editor::EditorWindow window(state, QString());
        state.currentButton = 0;
        {
            editor::ButtonPropertiesDialog dialog(window);
            saveShot(&dialog, outputFolder, QStringLiteral("editor_Form3_ButtonProperties"));
        }
        {
            editor::AnimationSettingsDialog dialog(window);
            saveShot(&dialog, outputFolder, QStringLiteral("editor_Form4_AnimationSettings"));
        }
        {
            editor::OpenIniDialog dialog(window);
            saveShot(&dialog, outputFolder, QStringLiteral("editor_Form5_OpenIniFile"));
        }
        {
            editor::ExpirySettingsDialog dialog(window);
            saveShot(&dialog, outputFolder, QStringLiteral("editor_Form6_ExpirySettings"));
        }
    }
    platform::setBoxes(nullptr);
    if (oldFolder.isNull())
        qunsetenv("QUILLORA_FOLDER");
    else
        qputenv("QUILLORA_FOLDER", oldFolder);
    platform::reloadEnvironment();
}

const ShotRegistrar registrar("editor dialogs", editorDialogs);

} // namespace
} // namespace quillora::tools
