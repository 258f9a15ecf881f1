/*
 * Checks the bytes of one menu file and hands back the bitmap, the gap and the buttons it read
 * together with a list of findings. A single pass over a MenuRules object does the work: the raw
 * bytes are checked for their encoding first, then the text is parsed into a Menu, and the
 * settings, buttons and access keys are judged from that. A finding does not stop the later
 * checks, except that a file without a single button group ends the pass early. The access key
 * check works on the buttons collected before it, so it has to follow them.
 */
#include "menudef/MenuFindings.h"

#include "menudef/CodePageText.h"
#include "menudef/Cp1252.h"
#include "menudef/Menu.h"
#include "menudef/MenuModel.h"
#include "menudef/Numeric.h"
#include "menudef/WindowsCase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace quillora::menudef {

namespace {

// Messages begin with std::string, not a bare literal: GCC 12 warns falsely (-Wrestrict) on a literal
// followed by a temporary string.

int buttonLine(std::size_t index)
{
    return kFirstButtonLine + kLinesPerButton * static_cast<int>(index);
}

std::string buttonName(int number, std::string_view caption)
{
    return std::string("button ") + std::to_string(number) + " " + quoted(caption);
}

// Windows finds a key through its upper case, so two letters with one upper case are one key.
char32_t lowerCase(char32_t c)
{
    // Lowering alone would keep two lower case letters apart that share an upper case; going up
    // first brings them to the same letter.
    return windowsLowerCase(windowsUpperCase(c));
}

bool isBlank(std::string_view text)
{
    // Empty text counts as blank too, since nothing is found in it.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string fieldName(NumberField field)
{
    // There is no default label; the last enumerator leaves the switch so that the return below
    // serves it and every path returns a text.
    switch (field) {
    case NumberField::Gap:
        return "button gap";
    case NumberField::FrameDelay:
        return "frame delay";
    case NumberField::AnimationStyle:
        return "animation style";
    case NumberField::ExpiryYear:
        return "expiry year";
    case NumberField::ExpiryMonth:
        return "expiry month";
    case NumberField::ExpiryDay:
        return "expiry day";
    case NumberField::ExitFlag:
        break;
    }
    return "exit flag";
}

std::string skipReason(SkipReason reason)
{
    switch (reason) {
    case SkipReason::NotANumber:
        return "is no number";
    case SkipReason::OutOfInt16:
        return "lies outside -32768 to 32767";
    case SkipReason::OutOfGapRange:
        break;
    }
    return "lies outside 0 to 20";
}

// Good for one read() only, because that call moves the result out. The file name and the code
// page are held by reference and must outlive the object.
class MenuRules {
public:
    MenuRules(const std::string& file, std::chrono::year_month_day today, const CodePage& codePage)
        : file_(file), today_(today), codePage_(codePage)
    {
    }

    MenuReading read(std::string_view bytes)
    {
        // Works on the raw bytes, so its findings come ahead of those from the parsed menu and are
        // made even when the file turns out too short.
        checkEncoding(bytes);
        ReadReport report;
        // Every program shows the first kMaxButtons buttons only: the others are counted, as the editor counts
        // them, so a file of a million buttons takes no more memory than its bytes.
        Menu menu = Menu::fromLines(bytes, {}, report, kMaxButtons, codePage_);
        const std::size_t buttons = menu.buttons.size() + report.buttonsNotKept;
        // Set before the early return below, so a file without buttons still reports its bitmap
        // and gap.
        result_.bitmap = menu.settings.bitmap;
        result_.gap = menu.settings.gap;
        if (report.groups == 0) {
            add("short-file", Severity::Error, 0,
                std::string("the file ends after line ") + std::to_string(report.lineCount) +
                    ": the reader finds no buttons, not even the empty lines that end a menu");
            // A member is not moved by a plain return; without std::move the whole result would be
            // copied.
            return std::move(result_);
        }
        // Without the empty lines every writer puts after the last button, the reader takes that button for them.
        if (report.lostButton)
            add("lost-button", Severity::Error, buttonLine(buttons),
                buttonName(static_cast<int>(buttons) + 1, report.lostButton->caption) +
                    " is lost: the file does not end with the empty lines that follow the last button, so the "
                    "reader takes this button for them");
        for (const ReadReport::Skipped& skipped : report.skipped) {
            std::string what = fieldName(skipped.field) + " " + quoted(skipped.text);
            // A negative index marks a settings line, which belongs to no button. Otherwise it is
            // a 0-based index into the kept buttons, and the message shows it counted from 1.
            if (skipped.button >= 0)
                what.insert(
                    0, buttonName(skipped.button + 1, menu.buttons[static_cast<std::size_t>(skipped.button)].caption) +
                           ": ");
            add("skipped-value", Severity::Warning, skipped.line,
                what + " " + skipReason(skipped.reason) + ": the reader skips the line and keeps the value it had");
        }
        const MenuSettings& settings = menu.settings;
        if (settings.animationStyle < 0 || settings.animationStyle > 3)
            add("animation-style", Severity::Warning, kStyleLine,
                std::string("animation style ") + std::to_string(settings.animationStyle) +
                    " is none of the styles 0 to 3");
        checkExpiry(settings);
        // Fills result_.buttons, which the access key check and the search for an exit button read
        // afterwards.
        for (std::size_t i = 0; i < menu.buttons.size(); ++i)
            readButton(i, menu.buttons[i]);
        if (buttons > static_cast<std::size_t>(kMaxButtons))
            add("too-many-buttons", Severity::Error, buttonLine(kMaxButtons),
                std::string("the menu has ") + std::to_string(buttons) + " buttons, more than the " +
                    std::to_string(kMaxButtons) + " the editor holds");
        checkAccessKeys();
        // Only an empty command makes an exit button here; the exits flag of a button is not
        // consulted. Buttons past kMaxButtons do not count, as no program shows them.
        bool hasExit = false;
        for (const CheckedButton& button : result_.buttons)
            hasExit = hasExit || button.text.command.empty();
        if (!hasExit)
            add("no-exit-button", Severity::Info, 0, "the menu has no exit button (a button without a command)");
        return std::move(result_);
    }

private:
    // The line counts from 1; 0 means that the finding concerns the file as a whole. Each finding
    // gets its own copy of the file name.
    void add(std::string code, Severity severity, int line, std::string message)
    {
        result_.findings.push_back({std::move(code), severity, file_, line, std::move(message)});
    }

    // Files another editor saved: what the menu program makes of them is rarely what the author meant.
    void checkEncoding(std::string_view bytes)
    {
        // A single carriage return anywhere is enough to keep this finding away, as the reader
        // then has at least one line end.
        if (bytes.find('\r') == std::string_view::npos && bytes.find('\n') != std::string_view::npos)
            add("line-ends", Severity::Info, 0,
                "the file's lines end with a line feed only: the menu program ends a line at a carriage return, so "
                "it reads the whole file as one line; save it with Windows line ends (CR LF)");
        if (!codePage_.isUtf8() && isUtf8BeyondAscii(bytes)) {
            const std::string name(shortName(codePage_));
            add("utf8-text", Severity::Info, 0,
                "the file is UTF-8 text with characters beyond ASCII, read in " + name + ", so \"\xC3\xA9\" reads as " +
                    quoted(codePage_.decode("\xC3\xA9")) +
                    ": if it is meant to be UTF-8, read it so (--code-page 65001, or QUILLORA_CODEPAGE=65001 for "
                    "every program); else save it in " +
                    name + " (ANSI)");
            // The wrong code page is already named, so the same bytes are not reported a second
            // time as invalid text.
            return;
        }
        checkBytesAreText(bytes);
    }

    // True only when all bytes decode as UTF-8 and at least one character lies beyond ASCII. Pure
    // ASCII and empty input give false, since they read alike either way.
    static bool isUtf8BeyondAscii(std::string_view bytes)
    {
        // Most menus are ASCII throughout: that is told eight bytes at a time, and only the rest is decoded.
        std::size_t pos = 0;
        for (std::uint64_t word = 0; pos + 8 <= bytes.size(); pos += 8) {
            std::memcpy(&word, bytes.data() + pos, 8);
            // The mask picks the top bit of each of the eight bytes, which ASCII never sets. On a
            // hit pos stays at the start of that word; a tail shorter than eight bytes also falls
            // to the loop below, so 20 ASCII bytes take two words and four single steps.
            if ((word & 0x8080808080808080ull) != 0)
                break;
        }
        bool nonAscii = false;
        while (pos < bytes.size()) {
            if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
                ++pos;
                continue;
            }
            const auto c = nextCodePoint(bytes, pos);
            if (!c)
                return false;
            nonAscii = nonAscii || *c >= 0x80;
        }
        return nonAscii;
    }

    // Bytes that start no character of the code page: the menu was most likely written in another one. One
    // finding at the first such line, with how many more there are.
    void checkBytesAreText(std::string_view bytes)
    {
        if (!codePage_.firstInvalid(bytes))
            return;
        int line = 0;
        int first = 0;
        int more = 0;
        std::string shown;
        // Lines are cut as splitLines cuts them, so the numbers agree with the reader's. In
        // "ab\r\nc" the first line is "ab" and pos moves to 4; the second is "c", and pos becomes
        // 6, past the size of 5, which ends the loop. After a final line end one empty line is
        // still visited, which holds no bad byte.
        for (std::size_t pos = 0; pos <= bytes.size();) {
            ++line;
            const std::size_t cr = std::min(bytes.find('\r', pos), bytes.size());
            const std::string_view text = bytes.substr(pos, cr - pos);
            pos = cr + 1;
            if (pos < bytes.size() && bytes[pos] == '\n')
                ++pos;
            const auto bad = codePage_.firstInvalid(text);
            if (!bad)
                continue;
            if (first == 0) {
                first = line;
                // By hand: snprintf would link the C library's whole formatter into the menu program.
                constexpr char kHexDigits[] = "0123456789ABCDEF";
                // Where char is signed, a byte above 0x7F would be negative and index outside the
                // digits, hence the cast. Byte 0x81 splits into 8 and 1 and shows as "0x81".
                const auto byte = static_cast<unsigned char>(text[*bad]);
                shown = {'0', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
            } else {
                // Counts further lines, not bytes: several bad bytes in one line add one.
                ++more;
            }
        }
        std::string message = std::string("byte ") + shown + " starts no character in " +
                              std::string(shortName(codePage_)) +
                              ", the code page the menu is read in, so no program shows it as meant";
        if (more > 0)
            message += std::string(" (") + std::to_string(more) +
                       (more == 1 ? " more line holds" : " more lines hold") + " such bytes)";
        message += ": if the menu was written in another code page, read it in that one (--code-page N, or "
                   "QUILLORA_CODEPAGE=N for every program)";
        add("invalid-text", Severity::Warning, first, std::move(message));
    }

    void checkExpiry(const MenuSettings& settings)
    {
        // A part without a number is treated like a stored -1: not set.
        const std::int16_t year = settings.expiryYear.number().value_or(-1);
        const std::int16_t month = settings.expiryMonth.number().value_or(-1);
        const std::int16_t day = settings.expiryDay.number().value_or(-1);
        const int partsSet = (year != -1) + (month != -1) + (day != -1);
        if (partsSet == 0)
            return;
        // Asked before the parts are counted out, so a menu with only a year and no message gets
        // both findings.
        if (isBlank(settings.message))
            add("expiry-message", Severity::Warning, kMessageLine,
                "the menu has an expiry date but an empty expiry message");
        if (partsSet < 3) {
            add("expiry-partial", Severity::Warning, kYearLine,
                std::string("only ") + std::string(partsSet == 1 ? "one" : "two") +
                    " of the expiry date's year, month and day are set (-1 is none)");
            return;
        }
        const std::string shown = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
        const std::chrono::year_month_day date{std::chrono::year(year),
                                               std::chrono::month(static_cast<unsigned>(month)),
                                               std::chrono::day(static_cast<unsigned>(day))};
        // The year needs its own test because chrono accepts year 0 and negative years. ok() then
        // catches days the month lacks, such as 30 February.
        if (year < 1 || month < 1 || day < 1 || !date.ok()) {
            add("expiry-date", Severity::Warning, kYearLine,
                std::string("the expiry date ") + shown + " does not exist");
            return;
        }
        // The day of expiry itself already counts as expired. A date of today that is not valid
        // switches this check off.
        if (today_.ok() && std::chrono::sys_days(date) <= std::chrono::sys_days(today_))
            add("expiry-past", Severity::Info, kYearLine,
                std::string("the expiry date ") + shown + " is not in the future: the menu shows its expiry message");
    }

    void readButton(std::size_t index, const ButtonLines& lines)
    {
        // The reference stays good because no other button is added before this method ends.
        CheckedButton& button = result_.buttons.emplace_back();
        button.number = static_cast<int>(index) + 1;
        button.line = buttonLine(index);
        button.text = lines;
        button.exits = closesAfterCommand(lines);
        const std::string name = buttonName(button.number, lines.caption) + ": height " + quoted(lines.height);
        const int line = button.line + kHeightOffset;
        // Used as a pixel count, the height is rounded as every number line is.
        const auto number = parseNumber(lines.height);
        // The rounded value comes first, so a height slightly above 0 that rounds to 0 is reported
        // as invisible. When rounding yields nothing, the unrounded number is still compared with
        // the limits. The tests below are exclusive: a button gets at most one height finding.
        const auto rounded = roundToInt16(lines.height);
        const double height = rounded ? *rounded : number.value_or(0);
        if (!number)
            add("button-height", Severity::Warning, line, name + " is no number");
        else if (height <= 0)
            add("button-height", Severity::Warning, line, name + " is 0 or less, so the button is invisible");
        else if (height > kMaxWizardHeight)
            add("button-height", Severity::Warning, line, name + " is above " + std::to_string(kMaxWizardHeight));
    }

    void checkAccessKeys()
    {
        // The first button of each key, so a menu of many buttons costs one pass.
        std::unordered_map<std::string, std::size_t> first;
        for (std::size_t i = 0; i < result_.buttons.size(); ++i) {
            const std::string key = accessKey(result_.buttons[i].text.caption);
            if (key.empty())
                continue;
            // emplace leaves an existing entry alone, so later buttons are compared with the first
            // holder of the key: if buttons 1, 2 and 5 share one, 2 and 5 are each reported
            // against 1.
            const auto [it, isFirst] = first.emplace(key, i);
            if (isFirst)
                continue;
            const CheckedButton& earlier = result_.buttons[it->second];
            const CheckedButton& later = result_.buttons[i];
            add("duplicate-key", Severity::Warning, later.line,
                buttonName(later.number, later.text.caption) + ": the access key " + quoted(key) + " is also that of " +
                    buttonName(earlier.number, earlier.text.caption));
        }
    }

    const std::string& file_;
    std::chrono::year_month_day today_;
    const CodePage& codePage_;
    // Gathers findings and buttons during read() and is moved out at its end.
    MenuReading result_;
};

} // namespace

std::string quoted(std::string_view text)
{
    // Nothing is escaped: a quotation mark within the text appears as it is.
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

// Gives the lower-cased character after the first single ampersand as UTF-8, or empty text when
// there is none. "Save && E&xit" gives "x".
std::string accessKey(std::string_view caption)
{
    std::size_t pos = 0;
    while (pos < caption.size()) {
        const auto c = nextCodePoint(caption, pos);
        // An ampersand at the very end has no character after it and so marks no key.
        if (c != U'&' || pos >= caption.size())
            continue;
        const auto key = nextCodePoint(caption, pos);
        // Both ampersands of a pair are consumed by now, so the second cannot start a key: in
        // "&&&File" the pair is passed over and the third ampersand gives "f".
        if (key == U'&')
            continue;
        std::string out;
        // If the character after the ampersand does not decode, the result is empty and the search
        // still ends here.
        if (key)
            appendUtf8(out, lowerCase(*key));
        return out;
    }
    return {};
}

MenuReading readMenuForChecking(std::string_view bytes, const std::string& file, std::chrono::year_month_day today,
                                const CodePage& codePage)
{
    // A fresh object for each call, so no findings carry over from one file to the next; the
    // arguments it refers to live until the call has returned.
    return MenuRules(file, today, codePage).read(bytes);
}

} // namespace quillora::menudef
