// Quillora.exe: the menu program a CD's Autorun.inf starts. It plays the menus of its own folder.
//   Quillora.exe [--record-shell FILE] [--layout FILE] [--texts FILE]
// The options are for tests: the first records what would be started in place of starting it, the second
// writes the place of the title bitmap and of every button of each menu shown, the third the texts shown.

#include "menudef/MenuSession.h"
#include "runtime/MenuCodePage.h"
#include "runtime/MenuWindow.h"
#include "runtime/Shell.h"
#include "runtime/WinFiles.h"

#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>

namespace {

std::chrono::year_month_day today()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return std::chrono::year_month_day{std::chrono::year{now.wYear}, std::chrono::month{now.wMonth},
                                       std::chrono::day{now.wDay}};
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    using namespace quillora;
    std::wstring recordFile;
    runtime::MenuWindow::Options options;
    int count = 0;
    if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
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

    const runtime::WinFileLookup files;
    menudef::MenuSession::Options sessionOptions;
    sessionOptions.programFolder = runtime::programFolder();
    sessionOptions.today = today();
    const menudef::CodePage& codePage = runtime::menuCodePage(sessionOptions.programFolder);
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
