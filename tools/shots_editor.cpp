// The editor window, its Information frame, the preview of the program folder's menu (the demo's) and the
// four dialogs, from an editor started on a copy of the folder: nothing is written into the real one, and
// the start-up's boxes are answered at once, since they are not what the pictures show.
#include "Shots.h"

#include "editor/AnimationSettingsDialog.h"
#include "editor/ButtonPropertiesDialog.h"
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/ExpirySettingsDialog.h"
#include "editor/OpenIniDialog.h"
#include "editor/PreviewWindow.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace quillora::tools {
namespace {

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

// While it lives, the program folder is a scratch copy of the real one's menus and bitmaps.
class ScratchFolder {
public:
    ScratchFolder() : oldFolder_(qgetenv("QUILLORA_FOLDER"))
    {
        const QDir source(platform::toHostPath(platform::programFolder()));
        for (const QString& name : source.entryList({QStringLiteral("*.ini"), QStringLiteral("*.bmp")}, QDir::Files))
            QFile::copy(source.filePath(name), copy_.filePath(name));
        qputenv("QUILLORA_FOLDER", copy_.path().toLocal8Bit());
        platform::reloadEnvironment();
        platform::setBoxes(&boxes_);
    }
    ~ScratchFolder()
    {
        platform::setBoxes(nullptr);
        if (oldFolder_.isNull())
            qunsetenv("QUILLORA_FOLDER");
        else
            qputenv("QUILLORA_FOLDER", oldFolder_);
        platform::reloadEnvironment();
    }

private:
    QByteArray oldFolder_;
    QTemporaryDir copy_;
    SilentBoxes boxes_;
};

void editorWindows(const QString& outputFolder)
{
    ScratchFolder scratch;
    editor::EditorState state;
    editor::EditorWindow window(state, QString());
    window.Command4->click();
    saveShot(&window, outputFolder, QStringLiteral("editor_Form2_Editor"));
    saveShot(&window.preview(), outputFolder, QStringLiteral("editor_Form1_Preview"));
    window.Frame4->show();
    window.Frame4->raise();
    saveShot(&window, outputFolder, QStringLiteral("editor_Form2_Information"));
}

void editorDialogs(const QString& outputFolder)
{
    ScratchFolder scratch;
    editor::EditorState state;
    editor::EditorWindow window(state, QString());
    state.currentButton = 0;
    {
        editor::ButtonPropertiesDialog dialog(&window.preview(), state.menu.buttons, state.currentButton);
        saveShot(&dialog, outputFolder, QStringLiteral("editor_Form3_ButtonProperties"));
    }
    {
        editor::AnimationSettingsDialog dialog(&window, state.menu.settings);
        saveShot(&dialog, outputFolder, QStringLiteral("editor_Form4_AnimationSettings"));
    }
    {
        editor::OpenIniDialog dialog(&window, window.currentFileName);
        saveShot(&dialog, outputFolder, QStringLiteral("editor_Form5_OpenIniFile"));
    }
    {
        editor::ExpirySettingsDialog dialog(&window, state.menu.settings);
        saveShot(&dialog, outputFolder, QStringLiteral("editor_Form6_ExpirySettings"));
    }
}

const ShotRegistrar windowsRegistrar("editor windows", editorWindows);
const ShotRegistrar dialogsRegistrar("editor dialogs", editorDialogs);

} // namespace
} // namespace quillora::tools
