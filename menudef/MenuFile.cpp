#include "menudef/MenuFile.h"

#include "menudef/Cp1252.h"

#include <algorithm>
#include <array>
#include <optional>

namespace quillora::menudef {

namespace {

constexpr std::string_view kPilcrow = "\xC2\xB6"; // U+00B6 in UTF-8
constexpr std::string_view kLineEnd = "\r\n";
// Past this many buttons kept the reader counts them before it reads them.
constexpr std::size_t kManyButtons = 1000;

// Hands out the lines of a text one at a time, by the same rules as splitLines, without holding them all.
class LineCursor {
public:
    explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }

    std::optional<std::string_view> next()
    {
        if (atEnd())
            return std::nullopt;
        const std::size_t cr = bytes_.find('\r', pos_);
        if (cr == std::string_view::npos) {
            const std::string_view line = bytes_.substr(pos_);
            ++count_;
            pos_ = bytes_.size();
            return line;
        }
        const std::string_view line = bytes_.substr(pos_, cr - pos_);
        ++count_;
        pos_ = cr + 1;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n')
            ++pos_;
        return line;
    }

    // Past the end every line reads as empty.
    std::string nextText()
    {
        const auto line = next();
        return line ? decodeCp1252(*line) : std::string();
    }

    // Lines handed out so far.
    std::size_t count() const { return count_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t count_ = 0;
};

void appendLine(std::string& out, std::string_view utf8)
{
    out += encodeCp1252Replacing(utf8);
    out += kLineEnd;
}

} // namespace

std::string headerLine(std::string_view programTitle, Version version)
{
    std::string line(programTitle);
    line += " Menu Definition File. Version: ";
    line +=
        std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.revision);
    return line;
}

std::string encodeMessage(std::string_view message)
{
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
        if (c == '\r')
            out += kPilcrow;
        else if (c != '\n')
            out += c;
    }
    return out;
}

std::string decodeMessage(std::string_view stored)
{
    std::string out;
    out.reserve(stored.size());
    std::size_t pos = 0;
    while (pos < stored.size()) {
        const std::size_t mark = stored.find(kPilcrow, pos);
        if (mark == std::string_view::npos) {
            out += stored.substr(pos);
            break;
        }
        out += stored.substr(pos, mark - pos);
        out += kLineEnd;
        pos = mark + kPilcrow.size();
    }
    return out;
}

namespace {

// The first one-line value that holds a carriage return, named for the author; empty when none does.
// A lone line feed is part of its line, for this reader and the menu program alike.
std::string valueWithLineBreak(const MenuLines& menu)
{
    const auto breaks = [](const std::string& value) { return value.find('\r') != std::string::npos; };
    const std::pair<const std::string*, const char*> settings[] = {
        {&menu.caption, "The window caption"},
        {&menu.bitmap, "The title bitmap name"},
        {&menu.gap, "The button gap"},
        {&menu.frameDelay, "The frame delay"},
        {&menu.animationStyle, "The animation style"},
        {&menu.expiryYear, "The expiry year"},
        {&menu.expiryMonth, "The expiry month"},
        {&menu.expiryDay, "The expiry day"},
    };
    for (const auto& [value, name] : settings)
        if (breaks(*value))
            return name;
    for (std::size_t k = 0; k < menu.buttons.size(); ++k) {
        const ButtonLines& b = menu.buttons[k];
        const std::pair<const std::string*, const char*> lines[] = {
            {&b.caption, "The caption"},   {&b.height, "The height"},      {&b.command, "The command"},
            {&b.argument, "The argument"}, {&b.exitFlag, "The exit flag"},
        };
        for (const auto& [value, name] : lines)
            if (breaks(*value))
                return std::string(name) + " of button " + std::to_string(k + 1);
    }
    return {};
}

} // namespace

std::optional<std::string> writeMenu(const MenuLines& menu, std::string_view programTitle, Version version,
                                     std::string* refusal)
{
    if (const std::string value = valueWithLineBreak(menu); !value.empty()) {
        if (refusal)
            *refusal = value + " holds a line break, which would move every later line of the menu file.\r"
                               "Nothing was saved.";
        return std::nullopt;
    }
    std::string out;
    appendLine(out, headerLine(programTitle, version));
    appendLine(out, menu.caption);
    appendLine(out, menu.bitmap);
    appendLine(out, menu.gap);
    appendLine(out, menu.frameDelay);
    appendLine(out, menu.animationStyle);
    appendLine(out, menu.expiryYear);
    appendLine(out, menu.expiryMonth);
    appendLine(out, menu.expiryDay);
    appendLine(out, encodeMessage(menu.message));
    for (const ButtonLines& button : menu.buttons) {
        appendLine(out, button.caption);
        appendLine(out, button.height);
        appendLine(out, button.command);
        appendLine(out, button.argument);
        appendLine(out, button.exitFlag);
    }
    appendLine(out, "");
    appendLine(out, "");
    // The single line write of the whole text ends it with one more line end.
    out += kLineEnd;
    return out;
}

ReadResult readMenu(std::string_view bytes, std::size_t keepButtons)
{
    ReadResult result;
    MenuLines& menu = result.menu;
    LineCursor lines(bytes);
    lines.next(); // the header names whoever wrote the file; nothing depends on it
    menu.caption = lines.nextText();
    menu.bitmap = lines.nextText();
    menu.gap = lines.nextText();
    menu.frameDelay = lines.nextText();
    menu.animationStyle = lines.nextText();
    menu.expiryYear = lines.nextText();
    menu.expiryMonth = lines.nextText();
    menu.expiryDay = lines.nextText();
    menu.message = decodeMessage(lines.nextText());
    // The last group read is what the reader takes for the empty lines writers put after the last button,
    // whatever it holds, so it is held back until the next group shows it was a button. Groups are held as
    // the file's bytes: one that is only counted is never decoded.
    using RawGroup = std::array<std::string_view, kLinesPerButton>;
    const auto decode = [](const RawGroup& raw) {
        return ButtonLines{decodeCp1252(raw[0]), decodeCp1252(raw[1]), decodeCp1252(raw[2]), decodeCp1252(raw[3]),
                           decodeCp1252(raw[4])};
    };
    std::optional<RawGroup> last;
    if (keepButtons > kManyButtons) {
        // Millions of buttons kept: their number first, so the list is allocated once and never moved.
        const std::size_t lineCount = countLines(bytes);
        const std::size_t settingsLines = kFirstButtonLine - 1;
        if (lineCount > settingsLines) {
            const std::size_t groups = (lineCount - settingsLines + kLinesPerButton - 1) / kLinesPerButton;
            menu.buttons.reserve(std::min(groups - 1, keepButtons));
        }
    }
    while (!lines.atEnd()) {
        RawGroup group;
        for (std::string_view& line : group)
            line = lines.next().value_or(std::string_view());
        if (last) {
            if (menu.buttons.size() < keepButtons)
                menu.buttons.push_back(decode(*last));
            else
                ++result.buttonsNotKept;
        }
        last = group;
    }
    if (last) {
        result.endMarkerFound = std::all_of(last->begin(), last->end(), [](std::string_view l) { return l.empty(); });
        if (!result.endMarkerFound)
            result.lostButton = decode(*last);
    }
    result.lineCount = lines.count();
    return result;
}

std::vector<std::string_view> splitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    LineCursor cursor(bytes);
    while (auto line = cursor.next())
        lines.push_back(*line);
    return lines;
}

std::size_t countLines(std::string_view bytes)
{
    LineCursor cursor(bytes);
    while (cursor.next()) {
    }
    return cursor.count();
}

bool matchesSubMenuMask(std::string_view name)
{
    auto equalsIgnoringCase = [](std::string_view text, std::string_view lower) {
        for (std::size_t i = 0; i < lower.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != lower[i])
                return false;
        }
        return true;
    };
    return name.size() >= 8 && equalsIgnoringCase(name.substr(0, 4), "quil") &&
           equalsIgnoringCase(name.substr(name.size() - 4), ".ini");
}

std::string tooLargeForAMenu(std::uint64_t size)
{
    return "the menu file is " + std::to_string(size) + " bytes, more than a menu file may hold (" +
           std::to_string(kMenuFileLimit / (1024 * 1024)) + " MB)";
}

} // namespace quillora::menudef
