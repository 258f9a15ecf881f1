// The editor's four dialogs, each loaded from an editor started on the program folder's menu.
#include "Shots.h"

#include "editor/AnimationSettingsDialog.h"
#include "editor/ButtonPropertiesDialog.h"
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/ExpirySettingsDialog.h"
#include "editor/OpenIniDialog.h"

namespace quillora::tools {
namespace {

void editorDialogs(const QString& outputFolder)
{
    editor::EditorState state;
    editor::EditorWindow window(state);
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

const ShotRegistrar registrar("editor dialogs", editorDialogs);

} // namespace
} // namespace quillora::tools
