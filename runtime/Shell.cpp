/*
 * Carries out a ShellCall in one of two ways: WindowsShell::run hands it to ShellExecuteW,
 * RecordingShell::run appends it to a file as one line. The first gets its function through
 * shell32Function, which loads the DLL on first use, and has reason put a failure's code into
 * words. Both return true on success and write to problem only on failure, and then only when it
 * is not null.
 */
#include "runtime/Shell.h"

#include "runtime/Handles.h"
#include "runtime/Wide.h"

#include <shellapi.h>

namespace quillora::runtime {

namespace {

// ShellExecute's own small error numbers, in words.
std::string reason(INT_PTR code)
{
    switch (code) {
    case 0:
    case SE_ERR_OOM:
        return "there is not enough memory";
    case ERROR_FILE_NOT_FOUND:
        return "the file was not found";
    case ERROR_PATH_NOT_FOUND:
        return "the folder was not found";
    case ERROR_BAD_FORMAT:
        return "it is not a program Windows can run";
    case SE_ERR_ACCESSDENIED:
        return "access was denied";
    case SE_ERR_NOASSOC:
        return "no program is set to open files of this kind";
    case SE_ERR_SHARE:
        return "it is in use";
    default:
        return "Windows error " + std::to_string(code);
    }
}

} // namespace

FARPROC shell32Function(const char* name)
{
    // By its full path: never a shell32.dll that lies beside the program, on the CD.
    static const HMODULE shell32 = [] {
        // Runs once, and its result is kept even when it is null, so a failed load is not tried
        // again. The DLL is never freed, which keeps the functions handed out valid.
        wchar_t path[MAX_PATH];
        const UINT length = GetSystemDirectoryW(path, MAX_PATH);
        // 13 is the 12 characters of "\shell32.dll" and the terminating null: a folder of 247
        // characters just fits in 260.
        if (length == 0 || length + 13 > MAX_PATH)
            return HMODULE{};
        lstrcpyW(path + length, L"\\shell32.dll");
        return LoadLibraryW(path);
    }();
    return shell32 ? GetProcAddress(shell32, name) : nullptr;
}

bool WindowsShell::run(HWND owner, const ShellCall& call, std::string* problem)
{
    using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const auto shellExecute =
        reinterpret_cast<ShellExecuteFunction>(reinterpret_cast<void*>(shell32Function("ShellExecuteW")));
    if (!shellExecute) {
        if (problem)
            *problem = "Windows' shell32.dll could not be loaded";
        return false;
    }
    const std::wstring verb = wide(call.verb);
    const std::wstring file = wide(call.file);
    const std::wstring parameters = wide(call.parameters);
    const std::wstring folder = wide(call.folder);
    const auto code = reinterpret_cast<INT_PTR>(shellExecute(owner, verb.c_str(), file.c_str(),
                                                             parameters.empty() ? nullptr : parameters.c_str(),
                                                             folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
    // The HINSTANCE returned is no handle but a number: above 32 means success, anything else is
    // the error that reason words.
    if (code > 32)
        return true;
    if (problem)
        *problem = reason(code);
    return false;
}

bool RecordingShell::run(HWND, const ShellCall& call, std::string* problem)
{
    const std::string line = call.verb + "\t" + call.file + "\t" + call.parameters + "\t" + call.folder + "\r\n";
    // Append access alone puts each write at the file's end, and OPEN_ALWAYS creates the file for
    // the first call.
    const File file(CreateFileW(file_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file && WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
        written == line.size())
        return true;
    if (problem)
        *problem = "the call could not be recorded";
    return false;
}

} // namespace quillora::runtime
