/*
 * Sorts a button's command into a kind, a place and a target without looking at the disk.
 * classifyCommand tries the forms in order and returns at the first match: empty, leading
 * backslash, drive letter, web address, sub-menu name, then whatever is left. That order matters,
 * since later tests rely on earlier ones having taken their commands. No state is kept between
 * calls.
 */
#include "menudef/CommandForm.h"

#include "menudef/MenuFile.h"

#include <array>

namespace quillora::menudef {

namespace {

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (upper(text[i]) != upper(prefix[i]))
            return false;
    return true;
}

// "http:", "mailto:": letters and digits after a first letter, then a colon. One letter is a drive.
bool hasUrlScheme(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (isLetter(text[i]) || (i > 0 && ((text[i] >= '0' && text[i] <= '9') || text[i] == '+' ||
                                                               text[i] == '-' || text[i] == '.'))))
        ++i;
    // "D:" stops at i = 1 and fails; "http:" stops at i = 4 and passes.
    return i >= 2 && i < text.size() && text[i] == ':';
}

ActionKind fileKind(std::string_view path)
{
    if (!path.empty() && path.back() == '\\')
        return ActionKind::Folder;
    return isProgramName(path) ? ActionKind::Program : ActionKind::Document;
}

} // namespace

bool isProgramName(std::string_view name)
{
    static constexpr std::array<std::string_view, 5> kExtensions = {".exe", ".com", ".bat", ".cmd", ".pif"};
    // The name must be longer than the extension, so "a.EXE" is a program but a bare ".exe" is
    // not.
    for (std::string_view extension : kExtensions)
        if (name.size() > extension.size() &&
            startsWithIgnoringCase(name.substr(name.size() - extension.size()), extension))
            return true;
    return false;
}

CommandForm classifyCommand(std::string_view command, char cdDrive)
{
    CommandForm form;
    if (command.empty())
        return form;
    if (command.front() == '\\') {
        form.place = Place::Cd;
        // cdDrive is used unchecked, so the caller must pass a real letter; 'd' with "\docs" gives
        // "D:\docs".
        form.target = std::string(1, upper(cdDrive)) + ":" + std::string(command);
        form.kind = fileKind(command);
        return form;
    }
    if (command.size() >= 2 && isLetter(command[0]) && command[1] == ':') {
        const char letter = upper(command[0]);
        form.place = letter == 'C' ? Place::LocalDisk : Place::OtherDrive;
        std::string rest(command.substr(2));
        // "D:" alone and "D:setup.exe" are taken from the drive's root, where a menu started from the disc stands.
        if (rest.empty() || rest.front() != '\\')
            rest.insert(rest.begin(), '\\');
        form.target = std::string(1, letter) + ":" + rest;
        // Judged on the completed target, not the command: "D:" has become "D:\" and so counts as
        // a folder.
        form.kind = fileKind(form.target);
        return form;
    }
    // A slash with no backslash is enough: "docs/guide.txt" is taken as an address, "docs\a/b.txt"
    // is not.
    if (hasUrlScheme(command) || startsWithIgnoringCase(command, "www.") ||
        (command.find('/') != std::string_view::npos && command.find('\\') == std::string_view::npos)) {
        form.kind = ActionKind::WebPage;
        form.hasScheme = hasUrlScheme(command);
        form.target = std::string(command);
        return form;
    }
    form.target = std::string(command);
    // A path such as "sub\quilmore.ini" skips the mask and ends as a document of unknown place.
    if (command.find('\\') == std::string_view::npos && matchesSubMenuMask(command)) {
        form.kind = ActionKind::SubMenu;
        form.place = Place::ProgramFolder;
        return form;
    }
    form.place = Place::Unknown;
    form.kind = fileKind(command);
    return form;
}

} // namespace quillora::menudef
