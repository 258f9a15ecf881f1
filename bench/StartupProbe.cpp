// Times a Windows program from its start to its first painted frame, and reads its working set then:
//   startup_probe ROUNDS PROGRAM-A PROGRAM-B [PROGRAM...]
// The programs start in turn, ROUNDS times each, from their own folders; each round begins one program later,
// so that none always starts right after the same other. A program's first frame is painted when it first
// waits for input (WaitForInputIdle): the programs measured paint before their message loop.
// One line for each program: its median start-up in milliseconds, its largest working set and its largest
// private bytes, in kB.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Figures {
    std::vector<double> milliseconds;
    SIZE_T workingSet = 0;
    SIZE_T privateBytes = 0;
};

bool startOnce(const std::wstring& program, Figures& figures)
{
    std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
    std::wstring line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process))
        return false;
    const DWORD idle = WaitForInputIdle(process.hProcess, 30000);
    QueryPerformanceCounter(&end);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        figures.workingSet = std::max(figures.workingSet, memory.WorkingSetSize);
        figures.privateBytes = std::max(figures.privateBytes, memory.PrivateUsage);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (idle != 0)
        return false;
    figures.milliseconds.push_back(1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) /
                                   static_cast<double>(frequency.QuadPart));
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fputs("usage: startup_probe ROUNDS PROGRAM-A PROGRAM-B [PROGRAM...]\n", stderr);
        return 2;
    }
    const int rounds = _wtoi(argv[1]);
    const std::vector<std::wstring> programs(argv + 2, argv + argc);
    std::vector<Figures> figures(programs.size());
    // One start of each first, unmeasured: the disk cache and wine's own files warm for all alike.
    Figures warm;
    for (const std::wstring& program : programs)
        startOnce(program, warm);
    for (int i = 0; i < rounds; ++i) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t p = (k + static_cast<std::size_t>(i)) % programs.size();
            if (!startOnce(programs[p], figures[p])) {
                std::fputs("a program did not start or never waited for input\n", stderr);
                return 1;
            }
        }
    }
    for (const Figures& f : figures)
        std::printf("%.1f ms %llu kB %llu kB\n", median(f.milliseconds),
                    static_cast<unsigned long long>(f.workingSet / 1024),
                    static_cast<unsigned long long>(f.privateBytes / 1024));
    return 0;
}
