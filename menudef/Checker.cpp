#include "menudef/Checker.h"

#include "menudef/Autorun.h"
#include "menudef/Bitmap.h"
#include "menudef/DiscName.h"
#include "menudef/FileLimits.h"
#include "menudef/Layout.h"
#include "menudef/MenuFile.h"
#include "menudef/MenuFindings.h"
#include "menudef/MenuModel.h"
#include "menudef/WindowsCase.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace quillora::menudef {

namespace {

constexpr std::string_view kMainMenu = "Quillora.ini";

// Messages begin with std::string, not a bare literal: GCC 12 warns falsely (-Wrestrict) on a literal
// followed by a temporary string.

// The key a Windows file system files a path under: its letters upper case, in every script.
std::string folded(std::string_view path)
{
    return windowsUpperCase(path);
}

// The names of a Windows path after its drive: "D:\docs\guide.txt" -> {"docs", "guide.txt"}.
std::vector<std::string> pathNames(std::string_view path)
{
    std::vector<std::string> names;
    std::string name;
    for (char c : path.substr(std::min<std::size_t>(2, path.size()))) {
        if (c == '\\' || c == '/') {
            if (!name.empty())
                names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.empty())
        names.push_back(name);
    return names;
}

// "logo.bmp" -> "logo": frames are named after the title bitmap without its extension.
std::string stem(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

class Checker {
public:
    Checker(const FileLookup& files, const CheckOptions& options) : files_(files), options_(options)
    {
        folder_ = options.programFolder;
        while (folder_.size() > 3 && folder_.back() == '\\')
            folder_.pop_back();
        if (folder_.size() == 2 && folder_[1] == ':')
            folder_ += '\\';
        char drive = options.cdDrive ? options.cdDrive : (folder_.empty() ? 'C' : folder_.front());
        if (drive >= 'a' && drive <= 'z')
            drive = static_cast<char>(drive - 'a' + 'A');
        cdDrive_ = drive;
    }

    CheckResult run()
    {
        const bool wholeFolder = options_.menus.empty();
        // The program folder's own names first, so that they are told about the folder, not its first file.
        checkNames(folder_, folder_, 0, "the program folder: ");
        std::deque<Pending> queue;
        if (wholeFolder)
            queue.push_back({std::string(kMainMenu), {}});
        for (const std::string& name : options_.menus)
            queue.push_back({name, {}});
        while (!queue.empty()) {
            Pending next = std::move(queue.front());
            queue.pop_front();
            checkMenu(next, queue);
        }
        checkFolder(wholeFolder);
        checkAutorun();
        return std::move(result_);
    }

private:
    // A menu to read, and who named it (for the finding when it is missing).
    struct Pending {
        std::string name;
        std::string namedBy; // the menu whose button names it; empty for a start menu
    };

    void add(std::string code, Severity severity, std::string file, int line, std::string message)
    {
        result_.findings.push_back({std::move(code), severity, std::move(file), line, std::move(message)});
    }

    std::optional<FileLookup::Entry> find(const std::string& path)
    {
        const std::string key = folded(path);
        auto it = found_.find(key);
        if (it == found_.end()) {
            // Nothing lies in a folder that is not there: asked once for the folder, not once for each name in it.
            std::optional<FileLookup::Entry> entry;
            if (const auto parent = parentOf(path); !parent || folderThere(*parent))
                entry = files_.find(path);
            it = found_.emplace(key, std::move(entry)).first;
        }
        return it->second;
    }

    // "D:\docs.txt" -> "D:\docs"; nothing for a drive's root or a path without a folder.
    static std::optional<std::string> parentOf(const std::string& path)
    {
        const std::size_t slash = path.find_last_of("\\/");
        if (slash == std::string::npos || slash < 3 || slash + 1 == path.size())
            return std::nullopt;
        return path.substr(0, slash);
    }

    bool folderThere(const std::string& folder)
    {
        const auto entry = find(folder);
        return entry && entry->kind == FileLookup::Kind::Folder;
    }

    // Checks each name of a path the first time a path through it is named: what a CD's file system would do
    // to it. A folder's name is checked once, however many files in it are named.
    void checkNames(std::string_view path, const std::string& file, int line, const std::string& who)
    {
        std::string prefix(path.substr(0, std::min<std::size_t>(2, path.size())));
        bool pathIsNew = false;
        bool named = false; // a name's problem told already
        for (const std::string& name : pathNames(path)) {
            const std::size_t folderSize = prefix.size();
            prefix += '\\';
            prefix += name;
            pathIsNew = namesChecked_.insert(folded(prefix)).second;
            if (!pathIsNew)
                continue;
            const std::string folder = prefix.substr(0, folderSize == 2 ? 3 : folderSize);
            if (const auto problem = discNameProblem(name, *options_.codePage)) {
                add(problem->code, Severity::Error, file, line, who + "the name " + quoted(name) + " " + problem->text);
                named = true;
            } else if (const auto twin = caseTwinIn(folder, name)) {
                add("disc-name", Severity::Error, file, line,
                    who + "the name " + quoted(name) + " differs only in letter case from " + quoted(*twin) +
                        " in the same folder: Windows shows one of them only");
                named = true;
            }
        }
        if (!pathIsNew || named)
            return;
        if (const auto problem = discPathLengthProblem(path))
            add(problem->code, Severity::Error, file, line, who + "the path " + prefix + " " + problem->text);
    }

    // A file or folder found that Windows will not open from the disc all the same.
    // A menu that cannot be read has a finding of its own (unreadable-menu), so readable is asked of others only.
    void checkFound(const FileLookup::Entry& entry, const std::string& file, int line, const std::string& who,
                    bool askReadable = true)
    {
        if (entry.link)
            add("symbolic-link", Severity::Error, file, line,
                who + entry.path + " is a symbolic link: Windows does not see it on the disc");
        else if (askReadable && !entry.readable)
            add("unreadable", Severity::Error, file, line, who + entry.path + " cannot be read");
    }

    // caseTwin over a folder's names indexed once, so a folder of many files costs one pass, not one a name: an
    // open-addressing table of each name's index by windowsNameHash, no string or list made for a name.
    struct TwinIndex {
        const std::vector<std::string>* names = nullptr;
        std::vector<std::uint64_t> hashes;
        std::vector<std::uint32_t> table; // a name's index + 1, 0 for none
    };

    std::optional<std::string> caseTwinIn(const std::string& folder, const std::string& name)
    {
        const std::string key = folded(folder);
        auto it = twinIndex_.find(key);
        if (it == twinIndex_.end()) {
            TwinIndex index;
            index.names = &namesIn(folder);
            const std::size_t count = index.names->size();
            std::size_t size = 16;
            while (size < 2 * count)
                size *= 2;
            index.table.assign(size, 0);
            index.hashes.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint64_t h = windowsNameHash((*index.names)[i]);
                index.hashes.push_back(h);
                std::size_t slot = h & (size - 1);
                while (index.table[slot] != 0)
                    slot = (slot + 1) & (size - 1);
                index.table[slot] = static_cast<std::uint32_t>(i + 1);
            }
            it = twinIndex_.emplace(key, std::move(index)).first;
        }
        // The names Windows takes for this one, in the folder's order: the name must be among them, and the first
        // other is its twin.
        const TwinIndex& index = it->second;
        const std::uint64_t h = windowsNameHash(name);
        const std::string nameKey = windowsNameKey(name);
        const std::size_t mask = index.table.size() - 1;
        bool present = false;
        std::optional<std::size_t> twin;
        for (std::size_t slot = h & mask; index.table[slot] != 0; slot = (slot + 1) & mask) {
            const std::size_t i = index.table[slot] - 1;
            const std::string& entry = (*index.names)[i];
            if (index.hashes[i] != h || windowsNameKey(entry) != nameKey)
                continue;
            if (entry == name)
                present = true;
            else if (!twin || i < *twin)
                twin = i;
        }
        if (!present || !twin)
            return std::nullopt;
        return (*index.names)[*twin];
    }

    const std::vector<std::string>& namesIn(const std::string& folder)
    {
        const std::string key = folded(folder);
        auto it = folderNames_.find(key);
        if (it == folderNames_.end())
            it = folderNames_.emplace(key, files_.fileNames(folder)).first;
        return it->second;
    }

    void checkMenu(const Pending& pending, std::deque<Pending>& queue)
    {
        const std::string path = joinPath(folder_, pending.name);
        const auto entry = find(path);
        if (!entry || entry->kind != FileLookup::Kind::File) {
            if (pending.namedBy.empty())
                add("missing-menu", Severity::Error, pending.name, 0,
                    quoted(pending.name) + " is not in the program folder (" + path + ")");
            return; // a button that names it has had its finding already
        }
        const std::string name = pathNames(entry->path).back();
        if (!menusRead_.insert(folded(name)).second)
            return;
        result_.menus.push_back(name);
        // The size and the bytes from where the look-up found the file, when it tells that, not from a new walk.
        if (const auto size = entry->size ? entry->size : files_.fileSize(entry->path);
            size && *size > kMenuFileLimit) {
            add("unreadable-menu", Severity::Error, name, 0, tooLargeForAMenu(*size) + ": it is not read");
            return;
        }
        const auto bytes = files_.readFound(*entry);
        if (!bytes) {
            add("unreadable-menu", Severity::Error, name, 0, "the menu file cannot be read");
            return;
        }
        const std::size_t first = result_.findings.size();
        checkNames(entry->path, name, 0, "");
        MenuReading menu = readMenuForChecking(*bytes, name, options_.today, *options_.codePage);
        for (Finding& finding : menu.findings)
            result_.findings.push_back(std::move(finding));
        const int pictureHeight = checkTitleBitmap(name, menu.bitmap);
        for (const CheckedButton& button : menu.buttons)
            checkButton(name, button, queue);
        checkWindowHeight(name, menu, pictureHeight);
        // A menu's findings in the order of its lines, as a compiler gives them.
        std::stable_sort(result_.findings.begin() + static_cast<std::ptrdiff_t>(first), result_.findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
    }

    // The title bitmap's height as the menu window shows it.
    int checkTitleBitmap(const std::string& menu, const std::string& bitmap)
    {
        constexpr int kLine = 3;
        if (bitmap.empty()) {
            add("bitmap-missing", Severity::Error, menu, kLine, "the menu names no title bitmap");
            return kBlankPictureHeight;
        }
        if (hasFolder(bitmap)) {
            add("bitmap-folder", Severity::Error, menu, kLine,
                std::string("the title bitmap ") + quoted(bitmap) +
                    " has a folder in its name: the menu program looks for it in its own folder only");
            return kBlankPictureHeight;
        }
        const auto entry = find(joinPath(folder_, bitmap));
        if (!entry || entry->kind != FileLookup::Kind::File) {
            add("bitmap-missing", Severity::Error, menu, kLine,
                std::string("the title bitmap ") + quoted(bitmap) + " is not in the program folder");
            checkNameForm(menu, kLine, "the title bitmap: ", joinPath(folder_, bitmap));
            return kBlankPictureHeight;
        }
        checkNames(entry->path, menu, kLine, "the title bitmap: ");
        const int height = checkBitmapFile(menu, kLine, entry->path, "the title bitmap ");

        // Frames logo1.bmp, logo2.bmp, ... for a title bitmap logo.bmp, numbered from 1.
        const std::map<long, std::string>& frames = framesOf(bitmap);
        if (frames.empty())
            return height;
        std::string list;
        for (const auto& [number, file] : frames)
            list += (list.empty() ? "" : ", ") + file;
        add("frames", Severity::Info, menu, kLine,
            std::string("the title bitmap ") + quoted(bitmap) + " has " + std::to_string(frames.size()) +
                " animation frame" + (frames.size() == 1 ? "" : "s") + ": " + list);
        long expected = 1;
        for (const auto& [number, file] : frames) {
            for (; expected < number; ++expected)
                add("frame-gap", Severity::Warning, menu, kLine,
                    std::string("animation frame ") + stem(bitmap) + std::to_string(expected) +
                        ".bmp is missing before " + file);
            expected = number + 1;
            checkBitmapFile(menu, kLine, joinPath(folder_, file), "the animation frame ");
        }
        return height;
    }

    // The frames of a title bitmap, by number: the folder is searched once for each distinct bitmap, however
    // many menus share it.
    const std::map<long, std::string>& framesOf(const std::string& bitmap)
    {
        const std::string prefix = folded(stem(bitmap));
        const auto known = frames_.find(prefix);
        if (known != frames_.end())
            return known->second;
        std::map<long, std::string>& frames = frames_[prefix];
        for (const std::string& file : folderFiles()) {
            const std::string key = folded(file);
            if (key.size() <= prefix.size() + 4 || key.compare(0, prefix.size(), prefix) != 0 ||
                key.compare(key.size() - 4, 4, ".BMP") != 0)
                continue;
            const std::string digits = key.substr(prefix.size(), key.size() - prefix.size() - 4);
            if (digits.size() > 6 || digits.front() == '0' ||
                !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            frames.emplace(std::stol(digits), file);
        }
        return frames;
    }

    // The bitmap's height in pixels as the menu window shows it.
    int checkBitmapFile(const std::string& menu, int line, const std::string& path, const std::string& what)
    {
        // Menus often share one title bitmap: it is read once.
        const std::string key = folded(path);
        auto it = bitmapFacts_.find(key);
        if (it == bitmapFacts_.end()) {
            BitmapFacts facts;
            if (const auto size = files_.fileSize(path); size && *size > kBitmapLimit) {
                facts.problem = tooLargeToRead(FileKind::Bitmap, *size) + ": it is not read";
            } else {
                const auto bytes = files_.read(path);
                facts.problem = bytes ? bmpProblem(*bytes) : std::optional<std::string>("cannot be read");
                if (const auto size = bytes ? bmpSize(*bytes) : std::nullopt)
                    facts.height = size->height;
            }
            it = bitmapFacts_.emplace(key, std::move(facts)).first;
        }
        const std::optional<std::string>& problem = it->second.problem;
        if (problem)
            add("bitmap-unreadable", Severity::Error, menu, line,
                what + quoted(pathNames(path).back()) + " " + *problem);
        return it->second.height;
    }

    // A window taller than a small screen's work area scrolls its buttons there: the author is told by how much.
    void checkWindowHeight(const std::string& menu, const MenuReading& reading, int pictureHeight)
    {
        LayoutInput input;
        input.pictureWidth = kBlankPictureWidth;
        input.pictureHeight = pictureHeight;
        input.gap = reading.gap;
        for (const CheckedButton& button : reading.buttons)
            input.heights.push_back(heightPixels(button.text.height).value_or(kDefaultButtonHeight));
        const long long tall = static_cast<long long>(layoutMenu(input).innerHeight) + kCaptionFrameHeight;
        if (tall <= kSmallWorkAreaHeight)
            return;
        add("menu-too-tall", Severity::Warning, menu, 0,
            "the menu's window is " + std::to_string(tall) + " pixels tall, " +
                std::to_string(tall - kSmallWorkAreaHeight) + " more than the " + std::to_string(kSmallWorkAreaHeight) +
                " a " + std::to_string(kSmallScreenWidth) + " x " + std::to_string(kSmallScreenHeight) +
                " screen has above its taskbar: there its buttons scroll");
    }

    // A name the author typed composed (é) that lies on disk decomposed (e and a combining accent), or the other
    // way round: the same on screen, different names to Windows and on the CD.
    void checkNameForm(const std::string& menu, int line, const std::string& who, const std::string& path)
    {
        const std::size_t slash = path.rfind('\\');
        if (slash == std::string::npos)
            return;
        // A folder with no files (or none there, as for most missing targets) has no name to match: the name is not
        // normalised for nothing.
        const std::vector<std::string>& files = namesIn(path.substr(0, std::max<std::size_t>(slash, 3)));
        if (files.empty())
            return;
        const std::string name = path.substr(slash + 1);
        const std::string wanted = folded(files_.composed(name));
        for (const std::string& file : files) {
            if (folded(file) != folded(name) && folded(files_.composed(file)) == wanted) {
                add("name-form", Severity::Info, menu, line,
                    who + quoted(name) + " matches the file " + quoted(file) +
                        " only after Unicode normalisation: the file's name is stored in another form (such as "
                        "decomposed, NFD), which Windows and the CD take for another name; rename the file as the "
                        "menu spells it");
                return;
            }
        }
    }

    // `known`: the file found at that very path, whose look-up may have told where it lies already.
    const std::string& hostPath(const std::string& path, const FileLookup::Entry* known = nullptr)
    {
        const std::string key = folded(path);
        auto it = hostPaths_.find(key);
        if (it == hostPaths_.end()) {
            // Below a folder that is not there, the place follows from the folder's own.
            const auto parent = parentOf(path);
            const bool told =
                known && known->kind == FileLookup::Kind::File && !known->host.empty() && known->path == path;
            std::string place = told ? known->host
                                : parent && !folderThere(*parent)
                                    ? hostPath(*parent) + "/" + path.substr(parent->size() + 1)
                                    : files_.hostPath(path);
            it = hostPaths_.emplace(key, std::move(place)).first;
        }
        return it->second;
    }

    const std::vector<std::string>& folderFiles() { return namesIn(folder_); }

    void checkButton(const std::string& menu, const CheckedButton& button, std::deque<Pending>& queue)
    {
        const int line = button.line + 2;
        const std::string who =
            std::string("button ") + std::to_string(button.number) + " " + quoted(button.text.caption) + ": ";
        const std::string& command = button.text.command;
        const CommandForm form = classifyCommand(command, cdDrive_);

        ButtonAction action;
        action.file = menu;
        action.line = line;
        action.button = button.number;
        action.caption = button.text.caption;
        action.command = command;
        action.argument = button.text.argument;
        action.exits = button.exits;
        action.kind = form.kind;
        action.place = form.place;
        action.target = form.target;
        action.found = true;

        switch (form.place) {
        case Place::None:
            if (form.kind == ActionKind::WebPage)
                checkWebAddress(menu, line, who, command, form);
            break;
        case Place::ProgramFolder: {
            const std::string path = joinPath(folder_, command);
            const auto entry = find(path);
            action.found = entry && entry->kind == FileLookup::Kind::File;
            action.target = action.found ? entry->path : path;
            action.hostPath = hostPath(action.target, action.found ? &*entry : nullptr);
            if (!action.found) {
                add("missing-submenu", Severity::Error, menu, line,
                    who + "the sub-menu " + quoted(command) + " is not in the program folder (" + path + ")");
                checkNameForm(menu, line, who, path);
            } else if (options_.followSubMenus)
                queue.push_back({command, menu});
            checkNames(action.target, menu, line, who);
            if (action.found)
                checkFound(*entry, menu, line, who, false);
            break;
        }
        case Place::Cd:
        case Place::OtherDrive:
        case Place::LocalDisk:
            resolvePath(action, form);
            if (form.place == Place::LocalDisk) {
                add("local-disk", Severity::Info, menu, line,
                    who + command + " names the user's own disk C:, not the disc");
                break;
            }
            if (form.place == Place::OtherDrive)
                add("other-drive", Severity::Warning, menu, line,
                    who + command + " names drive " + command.substr(0, 2) +
                        ", but a CD gets another letter on each machine: the CD form (" + command.substr(2) +
                        ") works everywhere");
            if (form.place == Place::Cd || form.target.front() == cdDrive_) {
                if (!action.found) {
                    add("missing-target", Severity::Error, menu, line,
                        who + command + " is not on the CD (" + form.target + ")");
                    checkNameForm(menu, line, who, form.target);
                }
                checkNames(action.target, menu, line, who);
                if (action.found)
                    checkFound(*find(form.target), menu, line, who);
            }
            break;
        case Place::Unknown:
            if (command.size() > 4 && folded(command.substr(command.size() - 4)) == ".INI" && !hasFolder(command))
                add("ini-not-submenu", Severity::Warning, menu, line,
                    who + quoted(command) +
                        " does not match quil*.ini: the menu program opens it as a document, not as a sub-menu");
            else
                add("relative-name", Severity::Warning, menu, line,
                    who + quoted(command) +
                        " has no drive and does not begin with \"\\\": where it is looked for depends on the "
                        "machine; the CD form (\\folder\\name) works everywhere");
            action.found = false;
            break;
        }
        if (!action.argument.empty() && action.kind != ActionKind::Program)
            add("argument-ignored", Severity::Info, menu, button.line + 3,
                who + "has the argument " + quoted(action.argument) + ", but only a program takes one");
        result_.actions.push_back(std::move(action));
    }

    void resolvePath(ButtonAction& action, const CommandForm& form)
    {
        const auto entry = find(form.target);
        const bool wantFolder = form.kind == ActionKind::Folder;
        action.found = entry && (!wantFolder || entry->kind == FileLookup::Kind::Folder);
        if (action.found) {
            action.target = entry->path;
            if (entry->kind == FileLookup::Kind::Folder && !wantFolder)
                action.kind = ActionKind::Folder;
        }
        action.hostPath = hostPath(action.target, action.found ? &*entry : nullptr);
    }

    void checkWebAddress(const std::string& menu, int line, const std::string& who, const std::string& address,
                         const CommandForm& form)
    {
        if (!form.hasScheme)
            add("web-address", Severity::Warning, menu, line,
                who + "the internet address " + quoted(address) + " has no scheme (such as http://)");
        if (address.find_first_of(" \t") != std::string::npos)
            add("web-address", Severity::Warning, menu, line,
                who + "the internet address " + quoted(address) + " has a space in it");
    }

    void checkFolder(bool wholeFolder)
    {
        if (pathFromRoot(folder_).empty())
            add("root-folder", Severity::Error, folder_, 0,
                "the program folder is the root of its drive: the menu program must sit in a subfolder");
        if (!wholeFolder)
            return;
        std::vector<std::string> unreached;
        for (const std::string& file : folderFiles())
            if (matchesSubMenuMask(file) && !menusRead_.count(folded(file)))
                unreached.push_back(file);
        std::sort(unreached.begin(), unreached.end());
        for (const std::string& file : unreached)
            add("unreached-menu", Severity::Info, file, 0, "no menu reaches this menu from the main menu");
    }

    void checkAutorun()
    {
        const std::string root = std::string(1, cdDrive_) + ":\\";
        const std::string path = root + std::string(kAutorunFileName);
        const auto entry = find(path);
        if (!entry || entry->kind != FileLookup::Kind::File) {
            if (entry || files_.isSpecialFile(path)) {
                // A folder or a pipe of that name is there, but Windows reads no Autorun.inf from it.
                add("autorun-missing", Severity::Warning, entry ? entry->path : path, 0,
                    "Autorun.inf at the CD's root is not a regular file: the menu does not start when the disc "
                    "goes in");
                return;
            }
            add("autorun-missing", Severity::Warning, path, 0,
                "there is no Autorun.inf at the CD's root: the menu does not start when the disc goes in");
            return;
        }
        const std::string& file = entry->path;
        if (const auto size = entry->size ? entry->size : files_.fileSize(file); size && *size > kAutorunLimit) {
            add("autorun-missing", Severity::Warning, file, 0,
                "Autorun.inf " + tooLargeToRead(FileKind::Autorun, *size) + ": it is not read");
            return;
        }
        const auto bytes = files_.read(file);
        if (!bytes) {
            add("autorun-missing", Severity::Warning, file, 0, "Autorun.inf cannot be read");
            return;
        }
        const AutorunEntries autorun = parseAutorun(*bytes, *options_.codePage);
        if (!autorun.hasSection) {
            add("autorun-section", Severity::Warning, file, 0, "Autorun.inf has no [autorun] section");
            return;
        }
        // open= or shellexecute= may carry arguments after the name.
        const auto there = [&](const std::string& name) {
            const auto found = find(joinPath(root, name));
            return found && found->kind == FileLookup::Kind::File;
        };
        const auto named = [&](const std::string& value) {
            std::string name = value;
            if (!there(name) && name.find(' ') != std::string::npos)
                name = name.substr(0, name.find(' '));
            while (!name.empty() && name.front() == '\\')
                name.erase(name.begin());
            return name;
        };
        if (autorun.open && !autorun.open->empty()) {
            const std::string program = named(*autorun.open);
            const std::string shown = std::string("open=") + *autorun.open;
            if (!there(program))
                add("autorun-open", Severity::Warning, file, autorun.openLine,
                    shown + " names " + joinPath(root, program) + ", which is not on the CD");
            else if (!isProgramName(program))
                add("autorun-open", Severity::Warning, file, autorun.openLine, shown + " names no program");
            else if (!hasFolder(program))
                add("autorun-open", Severity::Warning, file, autorun.openLine,
                    shown + " names a program in the CD's root: the menu program must sit in a subfolder");
        } else if (autorun.shellExecute && !autorun.shellExecute->empty()) {
            // Windows opens the file by its type, or the address in the browser.
            const CommandForm form = classifyCommand(*autorun.shellExecute, cdDrive_);
            const std::string target = named(*autorun.shellExecute);
            if (form.kind != ActionKind::WebPage && !there(target))
                add("autorun-open", Severity::Warning, file, autorun.shellExecuteLine,
                    std::string("shellexecute=") + *autorun.shellExecute + " names " + joinPath(root, target) +
                        ", which is not on the CD");
        } else {
            add("autorun-open", Severity::Warning, file, autorun.open ? autorun.openLine : 0,
                "Autorun.inf names no program to open");
        }
        if (autorun.icon) {
            std::string icon = *autorun.icon;
            // "icon=name.ico,0" picks an icon inside the file.
            if (const std::size_t comma = icon.rfind(',');
                comma != std::string::npos && icon.find_first_not_of("0123456789-", comma + 1) == std::string::npos)
                icon.resize(comma);
            const auto found = find(joinPath(root, icon));
            if (icon.empty() || !found || found->kind != FileLookup::Kind::File)
                add("autorun-icon", Severity::Warning, file, autorun.iconLine,
                    std::string("icon=") + *autorun.icon + " names no file on the CD");
        }
    }

    const FileLookup& files_;
    const CheckOptions& options_;
    std::string folder_;
    char cdDrive_ = 'C';
    CheckResult result_;
    // Asked once a name or more, never walked in order: hashed.
    std::unordered_map<std::string, std::optional<FileLookup::Entry>> found_;
    std::unordered_set<std::string> namesChecked_;
    std::unordered_set<std::string> menusRead_;
    struct BitmapFacts {
        std::optional<std::string> problem;
        int height = kBlankPictureHeight; // as the window shows it: the blank area's when it will not load
    };
    std::unordered_map<std::string, BitmapFacts> bitmapFacts_;
    std::map<std::string, std::map<long, std::string>> frames_; // by the bitmap's stem, folded
    std::unordered_map<std::string, TwinIndex> twinIndex_;
    std::unordered_map<std::string, std::string> hostPaths_;
    std::unordered_map<std::string, std::vector<std::string>> folderNames_;
};

} // namespace

int CheckResult::count(Severity severity) const
{
    return countOf(findings, severity);
}

CheckResult checkMenus(const FileLookup& files, const CheckOptions& options)
{
    return Checker(files, options).run();
}

std::string summaryLine(const CheckResult& result)
{
    return summaryLine(result.findings, static_cast<int>(result.menus.size()));
}

std::string describeAction(const ButtonAction& action)
{
    std::string out;
    switch (action.kind) {
    case ActionKind::Exit:
        return "closes the menu";
    case ActionKind::SubMenu:
        out = std::string("opens the sub-menu ") + action.command;
        break;
    case ActionKind::Program:
        out = std::string("starts the program ") + action.target;
        break;
    case ActionKind::Document:
        out = std::string("opens the document ") + action.target;
        break;
    case ActionKind::Folder:
        out = std::string("opens the folder ") + action.target;
        break;
    case ActionKind::WebPage:
        out = std::string("opens the web page ") + action.target;
        break;
    }
    if (action.kind != ActionKind::WebPage && !action.hostPath.empty())
        out += std::string(" \xE2\x86\x92 ") + action.hostPath;
    if (!action.argument.empty() && action.kind == ActionKind::Program)
        out += std::string(" with the argument ") + quoted(action.argument);
    if (action.place == Place::Unknown)
        out += " (where it is looked for is not fixed)";
    else if (!action.found)
        out += " (not found)";
    if (action.exits)
        out += ", then the menu closes";
    return out;
}

} // namespace quillora::menudef
