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

// Puts an environment variable back when it goes.
class KeptVariable {
public:
    explicit KeptVariable(const char* name) : name_(name), old_(qgetenv(name)) {}
    ~KeptVariable()
    {
        if (old_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, old_);
    }

private:
    const char* name_;
    QByteArray old_;
};

// While it lives, the program folder is a scratch copy of the real one's menus and bitmaps, on a scratch
// CD under the same drive letter and folder name, so the pictures show the same paths.
class ScratchFolder {
public:
    ScratchFolder() : folderVariable_("QUILLORA_FOLDER"), drivesVariable_("QUILLORA_DRIVES")
    {
        const QString windowsFolder = platform::programFolder();
        const QDir source(platform::toHostPath(windowsFolder));
        const QString driveRoot = platform::toHostPath(windowsFolder.left(3));
        const QString inner = windowsFolder.mid(3).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QDir copy(cd_.filePath(inner));
        QDir().mkpath(copy.path());
        for (const QString& name : source.entryList({QStringLiteral("*.ini"), QStringLiteral("*.bmp")}, QDir::Files))
            QFile::copy(source.filePath(name), copy.filePath(name));
        // The drive of the real folder now names the scratch CD (C: stays the file system's root).
        if (windowsFolder.at(0) != QLatin1Char('C') && !driveRoot.isEmpty()) {
            const QByteArray drives = qgetenv("QUILLORA_DRIVES");
            qputenv("QUILLORA_DRIVES", drives + (drives.isEmpty() ? "" : ";") + windowsFolder.left(1).toLatin1() + "=" +
                                           cd_.path().toLocal8Bit());
        }
        qputenv("QUILLORA_FOLDER", copy.path().toLocal8Bit());
        platform::reloadEnvironment();
        platform::setBoxes(&boxes_);
    }
    ~ScratchFolder() { platform::setBoxes(nullptr); }

private:
    struct ReloadAfterwards {
        ~ReloadAfterwards() { platform::reloadEnvironment(); }
    } reload_; // first, so it runs last: after the variables are back
    KeptVariable folderVariable_;
    KeptVariable drivesVariable_;
    QTemporaryDir cd_;
    SilentBoxes boxes_;
};

void editorWindows(const QString& outputFolder)
{
    ScratchFolder scratch;
    editor::EditorState state;
    editor::EditorWindow window(state, QString());
    window.hideInformation();
    saveShot(&window, outputFolder, QStringLiteral("editor_Form2_Editor"));
    saveShot(&window.preview(), outputFolder, QStringLiteral("editor_Form1_Preview"));
    window.showInformation();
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
