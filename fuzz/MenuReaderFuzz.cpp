// libFuzzer target: the menu file reader and the code pages' conversions, on any bytes.
// Besides crashes, leaks and hangs it checks three properties and aborts when one breaks:
//  - a menu read, written and read again is the menu first read, and writing it again gives the same bytes;
//  - the typed menu read, written and read again is the same, and its second reading skips nothing;
//  - reading the bytes a piece at a time, pieces of one byte up, gives what reading them whole gives;
//  - any bytes decoded from Windows-1252 encode back to the same bytes;
//  - in a code page the first byte chooses, a menu of good text reads, writes and reads again the same;
//  - in every code page the bytes decode to well-formed UTF-8 with U+FFFD exactly where firstInvalid finds an
//    error, decode the same cut where completeCharacters cuts them, and good text encodes to bytes that decode
//    back to it; the input taken as UTF-8 encodes exactly when the code page holds all of it;
//  - the input taken as UTF-8 encodes exactly when it is well-formed and every character has a byte,
//    and then decodes back to itself;
//  - the numeric rules the editor applies to the lines read agree with each other: a text is numeric
//    exactly when it has a number, and the rounded and whole parts lie within reach of that number;
//  - the menu checker, given the bytes as every file of a CD (menu, sub-menu, title bitmap, Autorun.inf),
//    ends, reads each menu once and gives every finding a code, a severity's name and a message;
//  - the menu session, over the same files, follows clicks, keys, the way back and the animation's ticks to
//    steps that name buttons the menu holds, frames it has, and nothing at all once it has ended.
#include "menudef/Bitmap.h"
#include "menudef/Checker.h"
#include "menudef/CodePage.h"
#include "menudef/CodePageText.h"
#include "menudef/Cp1252.h"
#include "menudef/Menu.h"
#include "menudef/MenuFile.h"
#include "menudef/MenuSession.h"
#include "menudef/Numeric.h"
#include "tests/menudef/MemoryFiles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

using namespace quillora::menudef;

[[noreturn]] void broken(const char* property)
{
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// The writer drops every line feed of the message and the reader gives each pilcrow back as CR LF,
// so a line feed that came in on its own (not after a CR) is the one thing a round trip may lose.
std::string withoutLoneLineFeeds(const std::string& message)
{
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\n' && (i == 0 || message[i - 1] != '\r'))
            continue;
        out += message[i];
    }
    return out;
}

// A strict UTF-8 reader of our own (no overlong forms, no surrogates, nothing past U+10FFFF),
// so the encoder's idea of well-formed input is checked against an independent one.
// Returns false for malformed input; calls each() for every code point otherwise.
template <typename Each> bool forEachCodePoint(std::string_view text, Each each)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(length) > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        each(cp);
        i += static_cast<std::size_t>(length);
    }
    return true;
}

void checkMenuRoundTrip(std::string_view bytes)
{
    const MenuLines first = readMenu(bytes).menu;
    const std::string written = writeMenu(first, "Quillora Menu Editor").value();
    const ReadResult again = readMenu(written);

    MenuLines expected = first;
    expected.message = withoutLoneLineFeeds(first.message);
    if (!(again.menu == expected))
        broken("read, write, read gives another menu");
    if (!again.endMarkerFound)
        broken("a written menu reads back without its end marker");
    if (writeMenu(again.menu, "Quillora Menu Editor") != written)
        broken("writing the menu read back gives other bytes");
}

void checkCp1252(std::string_view bytes)
{
    const std::string utf8 = decodeCp1252(bytes);
    const std::optional<std::string> back = encodeCp1252(utf8);
    if (!back || *back != bytes)
        broken("decoded bytes do not encode back to themselves");

    bool representable = true;
    const bool wellFormed = forEachCodePoint(bytes, [&](char32_t cp) {
        if (isCp1252Representable(cp) != unicodeToCp1252(cp).has_value())
            broken("isCp1252Representable disagrees with unicodeToCp1252");
        representable = representable && isCp1252Representable(cp);
    });
    const std::optional<std::string> encoded = encodeCp1252(bytes);
    if (encoded.has_value() != (wellFormed && representable))
        broken("encodeCp1252 accepts malformed or unrepresentable UTF-8, or refuses good UTF-8");
    if (encoded && decodeCp1252(*encoded) != bytes)
        broken("encoded UTF-8 does not decode back to itself");
}

void checkMenuInCodePage(std::string_view bytes)
{
    const auto numbers = CodePage::numbers();
    const CodePage& page =
        *CodePage::byNumber(numbers[bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % numbers.size()]);
    if (page.firstInvalid(bytes))
        return; // its U+FFFD would be written as "?"
    const MenuLines first = readMenu(bytes, std::numeric_limits<std::size_t>::max(), page).menu;
    const std::string written = writeMenu(first, "Quillora Menu Editor", {}, page).value();
    MenuLines expected = first;
    expected.message = withoutLoneLineFeeds(first.message);
    if (!(readMenu(written, std::numeric_limits<std::size_t>::max(), page).menu == expected))
        broken("a menu of good text reads back as another menu in its code page");
}

void checkCodePage(const CodePage& page, std::string_view bytes)
{
    const std::string text = page.decode(bytes);
    bool replaced = false;
    if (!forEachCodePoint(text, [&](char32_t cp) { replaced = replaced || cp == 0xFFFD; }))
        broken("a code page decodes to malformed UTF-8");
    const std::optional<std::size_t> invalid = page.firstInvalid(bytes);
    // UTF-8 bytes may hold U+FFFD itself; no ANSI code page has it.
    if (!page.isUtf8() && invalid.has_value() != replaced)
        broken("firstInvalid disagrees with the U+FFFD of decode");
    if (invalid && (*invalid >= bytes.size() || !text.starts_with(page.decode(bytes.substr(0, *invalid))) ||
                    page.firstInvalid(bytes.substr(0, *invalid))))
        broken("the bytes before firstInvalid are not good text that decodes as the start of the whole");
    const std::size_t cut = completeCharacters(page, bytes.substr(0, bytes.size() / 2));
    if (page.decode(bytes.substr(0, cut)) + page.decode(bytes.substr(cut)) != text)
        broken("bytes cut where completeCharacters cuts them decode otherwise");
    if (!invalid) {
        const std::optional<std::string> back = page.encode(text);
        if (!back || page.decode(*back) != text || page.firstInvalid(*back))
            broken("good bytes decode to text that does not encode to bytes that decode to it");
    }

    bool held = true;
    bool written = true;
    const bool wellFormed = forEachCodePoint(bytes, [&](char32_t cp) {
        held = held && page.canHold(cp);
        written = written && page.canWrite(cp);
    });
    const std::optional<std::string> encoded = page.encode(bytes);
    if (encoded.has_value() != (wellFormed && written))
        broken("encode accepts malformed UTF-8 or characters the code page cannot write, or refuses good text");
    // Text of characters the code page holds reads back as itself; a Windows-1258 letter written as base and
    // mark reads back decomposed, which writes the same bytes again.
    if (encoded && ((held && page.decode(*encoded) != bytes) || page.encode(page.decode(*encoded)) != encoded ||
                    page.firstInvalid(*encoded) || page.encodeReplacing(bytes) != *encoded))
        broken("encoded text does not decode back to itself, or encodeReplacing writes it otherwise");
}

void checkNumber(std::string_view text)
{
    const std::optional<double> number = parseNumber(text);
    if (isNumeric(text) != number.has_value())
        broken("isNumeric disagrees with parseNumber");
    const std::optional<std::int16_t> rounded = roundToInt16(text);
    const std::optional<std::int16_t> whole = wholePartToInt16(text);
    if ((rounded || whole) && !number)
        broken("a whole number from a text that is not numeric");
    if (!number)
        return;
    if (rounded && !(std::fabs(*number - *rounded) <= 0.5))
        broken("roundToInt16 is more than a half away from the number");
    if (whole && *whole != std::trunc(*number))
        broken("wholePartToInt16 is not the number's whole part");
    if (std::fabs(*number) < 32767.0 && (!rounded || !whole))
        broken("a number well inside 16 bits refused");
}

void checkTypedMenuRoundTrip(std::string_view bytes)
{
    ReadReport report;
    Menu first = Menu::fromLines(bytes, {}, report);
    for (const ReadReport::Skipped& skipped : report.skipped)
        // Settings lines 4 to 9 are read whatever the file's length; a button group starts on a line the file has.
        if (skipped.line < 4 || (skipped.line > 9 && skipped.line > report.lineCount + 4))
            broken("a skipped value lies on no number line the file can have");
    // Keeping only the editor's buttons keeps the same first ones and counts the others.
    ReadReport kept;
    const Menu shown = Menu::fromLines(bytes, {}, kept, kMaxButtons);
    const std::size_t keep = std::min<std::size_t>(first.buttons.size(), kMaxButtons);
    if (shown.settings != first.settings || shown.buttons.size() != keep ||
        !std::equal(shown.buttons.begin(), shown.buttons.end(), first.buttons.begin()) ||
        kept.buttonsNotKept != first.buttons.size() - keep || kept.groups != report.groups ||
        kept.endMarkerFound != report.endMarkerFound || kept.lineCount != report.lineCount)
        broken("a read that keeps only the editor's buttons differs from the whole read");
    ReadReport again;
    const Menu second = Menu::fromLines(first.toLines("Quillora Menu Editor").value(), {}, again);
    first.settings.message = withoutLoneLineFeeds(first.settings.message);
    if (!(second == first))
        broken("typed menu read, written and read again");
    if (!again.skipped.empty() || !again.endMarkerFound)
        broken("a written typed menu reads without skips and with its end marker");
}

// The bytes handed out a piece at a time, as the piece reader takes a file.
class PieceSource final : public ByteSource {
public:
    explicit PieceSource(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::size_t> read(std::uint64_t offset, char* into, std::size_t size) override
    {
        if (offset >= bytes_.size())
            return 0;
        const std::size_t n = std::min<std::size_t>(size, bytes_.size() - offset);
        std::copy_n(bytes_.data() + offset, n, into);
        return n;
    }

private:
    std::string_view bytes_;
};

void checkPieceReading(std::string_view bytes)
{
    const ReadResult whole = readMenu(bytes, kMaxButtons);
    ReadReport report;
    const Menu typed = Menu::fromLines(bytes, {}, report);
    // Pieces of one byte up to past the whole input, the size taken from the input so each is tried.
    const std::size_t piece = 1 + (bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back()) % (bytes.size() + 1));
    for (const std::size_t size : {std::size_t{1}, std::size_t{3}, piece}) {
        PieceSource source(bytes);
        const auto read = readMenu(source, kMaxButtons, size);
        if (!read || !(read->menu == whole.menu) || read->endMarkerFound != whole.endMarkerFound ||
            read->buttonsNotKept != whole.buttonsNotKept || read->lostButton != whole.lostButton ||
            read->lineCount != whole.lineCount)
            broken("reading in pieces differs from reading the bytes whole");
        PieceSource again(bytes);
        ReadReport pieces;
        const auto menu = Menu::fromSource(again, {}, pieces, std::numeric_limits<std::size_t>::max(), size);
        if (!menu || !(*menu == typed) || pieces.skipped != report.skipped || pieces.groups != report.groups ||
            pieces.lostButton != report.lostButton)
            broken("the typed menu read in pieces differs from the one read whole");
    }
}

void checkChecker(std::string_view bytes)
{
    quillora::testing::MemoryFiles files;
    const std::string text(bytes);
    // The bytes stand for every file a menu may name, so the rules meet them as menus, bitmaps and Autorun.inf.
    for (const char* path : {"D:\\Quillora\\Quillora.ini", "D:\\Quillora\\quilmore.ini", "D:\\Quillora\\logo.bmp",
                             "D:\\Quillora\\logo1.bmp", "D:\\Quillora\\logo3.bmp", "D:\\Autorun.inf"})
        files.addFile(path, text);
    CheckOptions options;
    options.programFolder = "D:\\Quillora";
    options.today = std::chrono::year(2026) / 6 / 1;
    const CheckResult result = checkMenus(files, options);
    std::set<std::string> menus;
    for (const std::string& menu : result.menus)
        if (!menus.insert(menu).second)
            broken("a menu was read twice");
    for (const Finding& finding : result.findings) {
        if (finding.code.empty() || finding.message.empty() || finding.line < 0)
            broken("a finding without code, message or a line number");
        const std::string line = formatFinding(finding);
        if (line.size() < finding.code.size() + 2 ||
            line.compare(line.size() - finding.code.size() - 2, std::string::npos, "[" + finding.code + "]") != 0)
            broken("a formatted finding does not end with its code");
    }
    for (const ButtonAction& action : result.actions)
        if (describeAction(action).empty())
            broken("a button's action is described by nothing");
    (void)bmpProblem(bytes);
}

void checkStepsOf(const MenuSession& session, const SessionSteps& steps, int buttonsBefore)
{
    for (const SessionStep& step : steps) {
        if ((step.kind == SessionStep::Kind::Focus || step.kind == SessionStep::Kind::Run) &&
            (step.button < 0 || step.button >= buttonsBefore))
            broken("a step names a button the menu does not hold");
        if (step.kind == SessionStep::Kind::Run && step.action.kind == ActionKind::Exit)
            broken("an exit button runs something");
        if (step.kind == SessionStep::Kind::End && !session.ended())
            broken("the session ended but goes on");
    }
    if (!session.ended() && session.buttonCount() > kMaxButtons)
        broken("the window holds more buttons than it can");
}

void checkSession(std::string_view bytes)
{
    quillora::testing::MemoryFiles files;
    const std::string text(bytes);
    for (const char* path : {"D:\\Quillora\\Quillora.ini", "D:\\Quillora\\quilmore.ini", "D:\\Quillora\\logo.bmp",
                             "D:\\Quillora\\logo1.bmp", "D:\\Quillora\\logo2.bmp", "D:\\Autorun.inf"})
        files.addFile(path, text);
    MenuSession session(files, {"D:\\Quillora", 0, std::chrono::year(2026) / 6 / 1});
    checkStepsOf(session, session.start(), 0);
    const auto step = [&](auto&& act) {
        if (session.ended()) {
            if (!act().empty())
                broken("an ended session still makes steps");
            return;
        }
        const int buttons = session.buttonCount();
        checkStepsOf(session, act(), buttons);
    };
    // A fixed walk: each button clicked, a few keys, a tick between, and the way back.
    for (int round = 0; round < 3; ++round)
        for (int i = -1; i <= kMaxButtons; ++i) {
            step([&] { return session.key(std::string(1, static_cast<char>('a' + (i + round * 7 + 26) % 26)), i); });
            step([&] { return session.click(i); });
            if (!session.ended())
                if (const int frame = session.tick(); frame != 0 && session.framePath(frame).empty())
                    broken("a frame without a file");
            if (i % 5 == 0)
                step([&] { return session.back(); });
        }
    step([&] { return session.close(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkMenuRoundTrip(bytes);
    checkTypedMenuRoundTrip(bytes);
    checkPieceReading(bytes);
    checkMenuInCodePage(bytes);
    checkCp1252(bytes);
    for (const unsigned number : CodePage::numbers())
        checkCodePage(*CodePage::byNumber(number), bytes);
    const MenuLines menu = readMenu(bytes).menu;
    for (const std::string* line :
         {&menu.gap, &menu.frameDelay, &menu.animationStyle, &menu.expiryYear, &menu.expiryMonth, &menu.expiryDay})
        checkNumber(*line);
    checkChecker(bytes);
    checkSession(bytes);
    return 0;
}
