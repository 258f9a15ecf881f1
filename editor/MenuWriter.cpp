// Saving the menu shown in the editor as a menu definition file of the program folder.
#include "editor/EditorWindow.h"
#include "editor/PreviewWindow.h"
#include "menudef/MenuFile.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"

#include <QScrollBar>

namespace quillora::editor {

// Gathers the menu from the window's controls, state_ and the preview buttons, and turns it into
// bytes in memory before any file is touched, so a menu the writer refuses leaves the file on disk
// as it was. Returns true only once the file is written; both failures show a message and leave
// modified_ alone.
bool EditorWindow::saveMenu()
{
    const EditorSettings& settings = state_.settings;
    menudef::MenuLines menu;
    menu.caption = Text6->text().toStdString();
    menu.bitmap = Text1->text().toStdString();
    menu.gap = menudef::decimal(HScroll2->value());
    menu.frameDelay = menudef::decimal(settings.frameDelay);
    menu.animationStyle = menudef::decimal(settings.animationStyle);
    menu.expiryYear = menudef::decimal(settings.expiryYear);
    menu.expiryMonth = menudef::decimal(settings.expiryMonth);
    menu.expiryDay = menudef::decimal(settings.expiryDay);
    menu.message = settings.expiryMessage.toStdString();
    const int count = HScroll1->value();
    // The scroll bar gives the number of buttons to save, and the second bound keeps i inside the
    // preview's buttons should the bar ever hold more. With a count of 3, indexes 0 to 2 are
    // written and the later buttons are left out.
    for (int i = 0; i < count && i < kPreviewButtons; ++i) {
        const PreviewButton* button = preview_->LButton[i];
        menu.buttons.push_back({button->text().toStdString(), button->heightText().toStdString(),
                                state_.command[i].toStdString(), state_.argument[i].toStdString(),
                                menudef::decimal(state_.exitFlag[i])});
    }
    const platform::ProgramVersion version = platform::programVersion();
    std::string refusal;
    const auto bytes = menudef::writeMenu(menu, platform::programTitle().toStdString(),
                                          {version.major, version.minor, version.revision}, &refusal);
    if (!bytes) {
        platform::plainMessage(this, QString::fromStdString(refusal));
        return false;
    }

    // The name may not lead into another folder (menus live in the program folder only), nor hold
    // characters a Windows file name cannot.
    const QString name = Text5->text();
    // The name is checked first, and the short circuit means no path is built from one that fails.
    if (!platform::isFileName(name) ||
        !platform::writeFileAtomically(platform::joinPath(platform::programFolder(), name), *bytes)) {
        platform::plainMessage(this, QStringLiteral("Unable to write, please check filename entered and try again"));
        return false;
    }
    platform::plainMessage(this, QStringLiteral("Menu successfully created and saved."));
    modified_ = false;
    return true;
}

} // namespace quillora::editor
