#pragma once
// Every program, document, folder and web page the menu starts goes through one call, so tests can record it
// in place of starting it.

#include <windows.h>

#include <string>

namespace quillora::runtime {

struct ShellCall {
    std::string verb; // "open", or "explore" for a folder
    std::string file;
    std::string parameters;
    std::string folder; // the working folder; empty for web pages
};

// A function of shell32, loaded from the system folder the first time one is asked for: the menu shows without
// it, so a start that runs nothing never pays for loading it. Null when it cannot be had.
FARPROC shell32Function(const char* name);

class Shell {
public:
    virtual ~Shell() = default;
    // Starts or opens it; false, with the reason, when Windows could not.
    virtual bool run(HWND owner, const ShellCall& call, std::string* problem) = 0;
};

// ShellExecute.
class WindowsShell : public Shell {
public:
    bool run(HWND owner, const ShellCall& call, std::string* problem) override;
};

// Appends each call to a file, one line of tab-separated verb, file, parameters and folder (UTF-8, CR LF),
// and starts nothing.
class RecordingShell : public Shell {
public:
    explicit RecordingShell(std::wstring file) : file_(std::move(file)) {}
    bool run(HWND owner, const ShellCall& call, std::string* problem) override;

private:
    std::wstring file_;
};

} // namespace quillora::runtime
