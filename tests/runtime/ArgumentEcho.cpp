// A program a menu button starts in the tests under wine: it writes the command line after its own name and
// its working folder, one a line (UTF-8), into the file QUILLORA_ECHO_FILE names.
#include "Utf8.h"

#include <windows.h>

#include <string>

namespace {

// The command line less the program's own name, as the program was given it.
std::wstring argumentsOf(const wchar_t* line)
{
    const wchar_t* p = line;
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"')
            ++p;
        if (*p)
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

} // namespace

int wmain()
{
    wchar_t target[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"QUILLORA_ECHO_FILE", target, MAX_PATH))
        return 2;
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    const std::string text = "argument=" + utf8(argumentsOf(GetCommandLineW())) + "\r\nfolder=" + utf8(folder) + "\r\n";
    HANDLE file = CreateFileW(target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size() ? 0 : 1;
}
