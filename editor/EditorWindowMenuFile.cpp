// The editor window's loading and saving of menu definition files.
#include "editor/EditorWindow.h"

#include "editor/PreviewWindow.h"
#include "menudef/DiscName.h"
#include "menudef/Menu.h"
#include "menudef/Numeric.h"
#include "platform/CodePages.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/MenuSaving.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"

#include <QScrollBar>
#include <algorithm>
#include <string_view>

namespace quillora::editor {

namespace {

void keepLostButton(menudef::ButtonLines& place, const menudef::ButtonLines& lost)
{
    place.command = lost.command;
    place.argument = lost.argument;
    // An exit flag that does not convert leaves the blank button's own.
    if (const auto flag = menudef::roundToInt16(lost.exitFlag))
        place.exitFlag = std::to_string(*flag);
}

void tellLostButton(QWidget* parent, const menudef::ButtonLines& lost, bool alreadyShown)
{
    const QString caption = QString::fromStdString(lost.caption);
    const QString which = caption.isEmpty() ? QStringLiteral("The last button of this INI file")
                                            : QStringLiteral("The last button of this INI file, \"%1\",").arg(caption);
    const QString where = alreadyShown ? QStringLiteral("the blank button shown")
                                       : QStringLiteral("the blank button after the last one shown: raising the "
                                                        "number of buttons brings it back");
    platform::plainMessage(parent, QStringLiteral("%1 is not followed by the empty lines that end a menu, so the menu "
                                                  "program does not show it, and neither does the editor. Its command, "
                                                  "argument and exit flag are kept in %2.")
                                       .arg(which, where));
}

// The text of a setting read, which it no longer holds.
QString takenText(std::string& setting)
{
    const std::string taken = std::move(setting);
    setting.clear();
    return QString::fromStdString(taken);
}

} // namespace

void EditorWindow::loadMenu()
{
    const QString name = currentFileName;
    const QString path = platform::joinPath(platform::programFolder(), name);
    if (!platform::isBareName(name) || !platform::fileExists(path)) {
        platform::plainMessage(this, QStringLiteral("INI File not found."));
        return;
    }
    auto bytes = platform::readFile(path, menudef::FileKind::Menu);
    if (!bytes) {
        // A file that is there but cannot be read (locked, no permission, far too large) changes nothing.
        platform::plainMessage(this, bytes.reason().tooLarge
                                         ? QStringLiteral("INI File could not be read: %1.").arg(bytes.reason().reason)
                                         : QStringLiteral("INI File could not be read."));
        return;
    }
    menudef::MenuSettings& settings = state_.menu.settings;
    // A number line that does not convert leaves its setting as it was. Buttons the editor cannot show are
    // only counted, for the message below.
    menudef::ReadReport report;
    // In the code page the folder's menus are in: its record's, else the platform's.
    const platform::FolderCodePage page = platform::folderCodePage(platform::programFolder());
    menudef::Menu read = menudef::Menu::fromLines(*bytes, settings, report, kPreviewButtons, *page.page);
    // The file's bytes are read: a file of a long line is not held a second time while the boxes take it.
    const bool fileEmpty = bytes->empty();
    std::string().swap(*bytes);
    // A record the author wrote by hand and got wrong is told before a save replaces it.
    if (!page.problem.isEmpty())
        platform::plainMessage(
            this,
            QStringLiteral("%1 is no record of the menus' code page: it %2, so the menu is read in %3. Saving "
                           "replaces it with a record of the code page the menu is saved in.")
                .arg(page.recordName, page.problem,
                     QString::fromUtf8(page.page->name().data(), static_cast<qsizetype>(page.page->name().size()))));

    // Each field's change handler runs before the next field is set, as when the author types.
    fileNameBox_->setText(name);
    // Each text goes into its box alone: the box holds it, and its handler makes the menu's copy.
    captionBox_->setText(takenText(read.settings.caption));
    bitmapBox_->setText(takenText(read.settings.bitmap));
    // A box filled from a file shows the beginning of its text, as on the desktop, not the end Qt scrolls to.
    for (QLineEdit* box : {static_cast<QLineEdit*>(fileNameBox_), static_cast<QLineEdit*>(captionBox_),
                           static_cast<QLineEdit*>(bitmapBox_)})
        box->setCursorPosition(0);
    platform::trySetValue(gapBar_, read.settings.gap);

    settings.frameDelay = read.settings.frameDelay;
    settings.animationStyle = read.settings.animationStyle;
    settings.expiryYear = read.settings.expiryYear;
    settings.expiryMonth = read.settings.expiryMonth;
    settings.expiryDay = read.settings.expiryDay;
    settings.message = read.settings.message;

    // The whole store is replaced, so nothing of a previous file can show up in this one or be saved into it;
    // the places after the buttons read hold the blank button.
    const std::size_t total = read.buttons.size() + report.buttonsNotKept;
    const int count = static_cast<int>(std::min<std::size_t>(total, kPreviewButtons + 1));
    std::vector<menudef::ButtonLines>& store = state_.menu.buttons;
    store.assign(read.buttons.begin(), read.buttons.begin() + std::min(count, kPreviewButtons));
    store.resize(kPreviewButtons, menudef::blankButton());
    // A last button without the empty lines after it is taken for them, as the menu program takes it; its place
    // becomes the blank next button, which keeps the file's command, argument and exit flag for it.
    const bool lostShown = report.lostButton && total < static_cast<std::size_t>(kPreviewButtons);
    if (lostShown)
        keepLostButton(store[total], *report.lostButton);
    preview_->showCaptions();

    platform::trySetValue(buttonCountBar_, std::clamp(count, 1, kPreviewButtons));
    const std::size_t held = total + (report.lostButton ? 1 : 0);
    if (held > static_cast<std::size_t>(kPreviewButtons))
        platform::plainMessage(this, QStringLiteral("This INI file holds %1 buttons. The editor shows only the first "
                                                    "%2 of them, and saving keeps only those %2.")
                                         .arg(static_cast<qulonglong>(held))
                                         .arg(kPreviewButtons));
    else if (lostShown)
        tellLostButton(this, *report.lostButton, total == 0);

    // Without a carriage return the whole file is its first line: it loads as an empty menu, and a save would
    // replace whatever it held.
    if (report.lineCount == 1 && !fileEmpty)
        platform::plainMessage(this, QStringLiteral("This INI file holds no menu as the Quillora programs write it: "
                                                    "its lines do not end with a carriage return, so it reads as one "
                                                    "line. Saving replaces it with the menu shown."));

    ready_ = true;
    preview_->rebuild();
    modified_ = false;
}

bool EditorWindow::saveMenu()
{
    // Only the buttons shown belong to the menu; the hidden ones keep their data in the store.
    menudef::Menu menu = state_.menu;
    menu.buttons.resize(static_cast<std::size_t>(std::clamp(buttonCountBar_->value(), 1, kPreviewButtons)));
    const QString name = fileNameBox_->text();
    // The menu goes on a CD for Windows: a name Windows would not keep as typed (a trailing blank or dot, a device
    // name) is refused as the disc tools refuse it, not saved under a name the menu program could not find. Names
    // no file may have at all are the save's own to refuse.
    if (const auto problem = platform::isFileName(name)
                                 ? menudef::discNameProblem(name.toStdString(), platform::textCodePage())
                                 : std::nullopt) {
        platform::showWriteFailed(
            this, QStringLiteral("The name \"%1\" %2.").arg(name, QString::fromStdString(problem->text)));
        return false;
    }
    return platform::saveMenuFile(this, menu, name, [this] { modified_ = false; });
}

} // namespace quillora::editor
