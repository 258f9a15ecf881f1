// A program the tests under wine run to read a message box as its reader meets it: the texts of the dialog
// box with that title (its static texts, then its buttons), one a line (UTF-8), into the file given. Exit status 1
// when there is no such box.
//   window_text.exe TITLE FILE
#include "Utf8.h"

#include <windows.h>

#include <string>

namespace {

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

struct Texts {
    std::string statics; // first, as a reader reads the box: its message
    std::string buttons;
};

BOOL CALLBACK addChild(HWND child, LPARAM data)
{
    auto* out = reinterpret_cast<Texts*>(data);
    const std::wstring text = textOf(child);
    if (text.empty() || !IsWindowVisible(child))
        return TRUE;
    wchar_t name[32]{};
    GetClassNameW(child, name, 32);
    (lstrcmpiW(name, L"Button") == 0 ? out->buttons : out->statics) += utf8(text) + "\r\n";
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    HWND box = nullptr;
    while ((box = FindWindowExW(nullptr, box, L"#32770", argv[1])) != nullptr)
        if (IsWindowVisible(box))
            break;
    if (!box)
        return 1;
    Texts texts;
    EnumChildWindows(box, &addChild, reinterpret_cast<LPARAM>(&texts));
    const std::string text = texts.statics + texts.buttons;
    HANDLE file = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size() ? 0 : 1;
}
