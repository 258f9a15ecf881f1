/*
 * Appends a block of text describing one shown menu to a file: its name, the window's title, the
 * font, then a line for each visible button. appendShownTexts reads the texts back from the
 * windows themselves, and fontLine checks the captions it gathered against the font the buttons
 * use. Titles and captions carry their reading direction, and the text passes through narrow
 * before it is written.
 */
#include "runtime/ShownTexts.h"

#include "runtime/Handles.h"
#include "runtime/Wide.h"

#include <vector>

namespace quillora::runtime {

namespace {

std::wstring windowText(HWND window)
{
    // The extra character is room for the null GetWindowTextW writes; its result leaves the null
    // out, so "Play" takes a buffer of 5 and is cut back to 4.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

const char* direction(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_RTLREADING) ? "rtl" : "ltr";
}

// The font asked for, the face and character set Windows chose for it, and the characters of the texts it has no
// glyph for ("&" marks an access key and is not drawn).
std::string fontLine(HFONT font, const std::wstring& texts)
{
    LOGFONTW asked{};
    if (!font || GetObjectW(font, sizeof asked, &asked) == 0)
        return "font none";
    // The screen's DC serves only as the model for the memory DC and can be released at once.
    // GetTextFaceW and GetTextCharset report what the mapper chose only once the font is selected.
    HDC screen = GetDC(nullptr);
    const MemoryDc dc(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    const Selected selected(dc.get(), font);
    wchar_t chosen[LF_FACESIZE] = {};
    GetTextFaceW(dc.get(), LF_FACESIZE, chosen);
    const int chosenCharset = GetTextCharset(dc.get());
    std::wstring drawn;
    for (const wchar_t c : texts)
        if (c != L'&' && c != L' ')
            drawn += c;
    std::vector<WORD> glyphs(drawn.size());
    int missing = 0;
    // With this flag a character without a glyph comes back as 0xFFFF. Each occurrence counts, so
    // one missing character used in two captions adds 2.
    if (!drawn.empty() && GetGlyphIndicesW(dc.get(), drawn.c_str(), static_cast<int>(drawn.size()), glyphs.data(),
                                           GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR) {
        for (const WORD glyph : glyphs)
            missing += glyph == 0xFFFF ? 1 : 0;
    }
    return "font " + narrow(asked.lfFaceName) + " " + std::to_string(asked.lfCharSet) + "\t" + narrow(chosen) + " " +
           std::to_string(chosenCharset) + "\tmissing " + std::to_string(missing);
}

} // namespace

void appendShownTexts(const std::wstring& file, const std::string& menuName, HWND window, std::span<const HWND> buttons)
{
    std::string text = "menu " + menuName + "\r\n";
    text += "title " + narrow(windowText(window)) + "\t" + direction(window) + "\r\n";
    std::wstring captions;
    std::string buttonLines;
    HFONT font = nullptr;
    int number = 0;
    for (HWND button : buttons) {
        // Counted before hidden buttons are skipped, so a number is the button's place in the
        // span: with the second hidden, the lines read 1, 3.
        ++number;
        // The button's own style: the first menu is laid out before its window is shown.
        if (!(GetWindowLongPtrW(button, GWL_STYLE) & WS_VISIBLE))
            continue;
        const std::wstring caption = windowText(button);
        captions += caption;
        // The first visible button's font stands for the whole menu; with no visible button it
        // stays null and the line reads "font none".
        if (!font)
            font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
        buttonLines += "button " + std::to_string(number) + " " + narrow(caption) + "\t" + direction(button) + "\r\n";
    }
    // The font line comes before the button lines but needs all their captions, which is why those
    // lines were collected apart.
    text += fontLine(font, captions) + "\r\n" + buttonLines;
    const File out(CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (out)
        WriteFile(out.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace quillora::runtime
