// Quillora.exe: the menu program a CD's Autorun.inf starts. It plays the menus of its own folder.
//   Quillora.exe [--record-shell FILE] [--layout FILE] [--texts FILE]
// The options are for tests: the first records what would be started in place of starting it, the second
// writes the place of the title bitmap and of every button of each menu shown, the window's place, its
// monitor's work area and DPI, and each scroll of a menu taller than the screen; the third the texts shown.

#include "menudef/MenuSession.h"
#include "menudef/Today.h"
#include "runtime/MenuCodePage.h"
#include "runtime/MenuWindow.h"
#include "runtime/Shell.h"
#include "runtime/Wide.h"
#include "runtime/WinFiles.h"

#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

// The program folder's key, the same however its name is spelt (Windows' names ignore letter case): one copy
// runs for each folder.
std::uint32_t folderKey(const std::string& folder)
{
    std::wstring name = quillora::runtime::wide(folder);
    CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    std::uint32_t key = 2166136261u; // FNV-1a
    for (const wchar_t c : name) {
        key ^= static_cast<std::uint32_t>(c);
        key *= 16777619u;
    }
    return key;
}

// Whether anything follows the program's own name on its command line, which ends, as CommandLineToArgvW reads
// it, at the closing quote when it starts with one and at the first space or tab otherwise.
bool hasArguments(const wchar_t* line)
{
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return *line != 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    using namespace quillora;
    std::wstring recordFile;
    runtime::MenuWindow::Options options;
    int count = 0;
    // Only the tests pass options; a start from the CD passes none and leaves shell32 unloaded.
    using SplitFunction = LPWSTR*(WINAPI*)(LPCWSTR, int*);
    const wchar_t* line = GetCommandLineW();
    const auto split =
        hasArguments(line)
            ? reinterpret_cast<SplitFunction>(reinterpret_cast<void*>(runtime::shell32Function("CommandLineToArgvW")))
            : nullptr;
    if (LPWSTR* arguments = split ? split(line, &count) : nullptr) {
        for (int i = 1; i + 1 < count; ++i) {
            const std::wstring name = arguments[i];
            if (name == L"--record-shell")
                recordFile = arguments[++i];
            else if (name == L"--layout")
                options.layoutFile = arguments[++i];
            else if (name == L"--texts")
                options.textsFile = arguments[++i];
        }
        LocalFree(arguments);
    }

    // AutoPlay and a double-click on the drive easily start the menu twice: the second start brings the first
    // to the front and ends. The mutex lives as long as the process.
    const std::string folder = runtime::programFolder();
    options.folderKey = folderKey(folder);
    wchar_t mutexName[64];
    wsprintfW(mutexName, L"Local\\Quillora.Menu.%08lX", static_cast<unsigned long>(options.folderKey));
    const HANDLE running = CreateMutexW(nullptr, FALSE, mutexName);
    if (running && GetLastError() == ERROR_ALREADY_EXISTS &&
        runtime::MenuWindow::bringRunningCopyToFront(options.folderKey))
        return 0;

    const runtime::WinFileLookup files;
    options.files = &files;
    menudef::MenuSession::Options sessionOptions;
    sessionOptions.programFolder = folder;
    sessionOptions.today = menudef::today();
    const menudef::CodePage& codePage = runtime::menuCodePage(folder);
    sessionOptions.codePage = &codePage;
    options.codePage = codePage.number();
    menudef::MenuSession session(files, std::move(sessionOptions));
    std::unique_ptr<runtime::Shell> shell;
    if (recordFile.empty())
        shell = std::make_unique<runtime::WindowsShell>();
    else
        shell = std::make_unique<runtime::RecordingShell>(recordFile);
    runtime::MenuWindow window(instance, session, *shell, options);
    return window.run();
}
