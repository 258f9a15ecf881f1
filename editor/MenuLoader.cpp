// Loading a menu definition file into the editor: the fields, the settings and the button store.
#include "editor/EditorWindow.h"
#include "editor/PreviewWindow.h"
#include "menudef/MenuFile.h"
#include "menudef/Numeric.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"

#include <QScrollBar>
#include <algorithm>
#include <limits>
#include <string_view>

namespace quillora::editor {

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// A number line that does not convert leaves its setting as it was.
void roundInto(std::int16_t& target, const std::string& line)
{
    if (const auto value = menudef::roundToInt16(line))
        target = *value;
}

} // namespace

void EditorWindow::loadMenu()
{
    const QString name = currentFileName;
    const QString path = platform::joinPath(platform::programFolder(), name);
    if (name.isEmpty() || platform::hasPathSeparator(name) || !platform::fileExists(path)) {
        platform::plainMessage(this, QStringLiteral("INI File not found."));
        return;
    }
    const auto bytes = platform::readFile(path);
    if (!bytes) {
        // A file that is there but cannot be read (locked, no permission) changes nothing.
        platform::plainMessage(this, QStringLiteral("INI File could not be read."));
        return;
    }
    // Buttons the editor cannot show are only counted, for the message below.
    const menudef::ReadResult read =
        menudef::readMenu(std::string_view(bytes->constData(), bytes->size()), kPreviewButtons);
    const menudef::MenuLines& menu = read.menu;

    // Each field's change handler runs before the next field is set, as when the author types.
    Text5->setText(name);
    Text6->setText(text(menu.caption));
    Text1->setText(text(menu.bitmap));
    if (const auto gap = menudef::wholePartToInt16(menu.gap))
        platform::trySetValue(HScroll2, *gap);

    EditorSettings& settings = state_.settings;
    roundInto(settings.frameDelay, menu.frameDelay);
    roundInto(settings.animationStyle, menu.animationStyle);
    roundInto(settings.expiryYear, menu.expiryYear);
    roundInto(settings.expiryMonth, menu.expiryMonth);
    roundInto(settings.expiryDay, menu.expiryDay);
    settings.expiryMessage = text(menu.message);

    // The whole store is replaced, so nothing of a previous file can show up in this one or be saved into it.
    const auto total = menu.buttons.size() + read.buttonsNotKept;
    const int count = static_cast<int>(std::min<std::size_t>(total, std::numeric_limits<int>::max()));
    for (int i = 0; i < kTableEntries; ++i) {
        QString caption = QStringLiteral("Blank Button");
        QString height = QStringLiteral("25");
        state_.command[i].clear();
        state_.argument[i].clear();
        state_.exitFlag[i] = 0;
        if (i < count && i < kPreviewButtons) {
            const menudef::ButtonLines& button = menu.buttons[static_cast<std::size_t>(i)];
            caption = text(button.caption);
            height = text(button.height);
            state_.command[i] = text(button.command);
            state_.argument[i] = text(button.argument);
            roundInto(state_.exitFlag[i], button.exitFlag);
        }
        if (i < kPreviewButtons) {
            preview_->LButton[i]->setText(caption);
            preview_->LButton[i]->setHeightText(height);
        }
    }

    platform::trySetValue(HScroll1, std::clamp(count, 1, kPreviewButtons));
    if (count > kPreviewButtons)
        platform::plainMessage(this, QStringLiteral("This INI file holds %1 buttons. The editor shows only the first "
                                                    "%2 of them, and saving keeps only those %2.")
                                         .arg(static_cast<qulonglong>(total))
                                         .arg(kPreviewButtons));

    readyFlag = -1;
    preview_->rebuild();
    modified_ = false;
}

} // namespace quillora::editor
