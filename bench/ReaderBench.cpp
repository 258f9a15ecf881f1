// The menu file reader on large files, reading as the editor does: its time per byte at 5 and 50 MB (linear in
// the size), and the peak memory reading a 50 MB file takes, the file's bytes included, in a process of its own.
#include "Bench.h"

#include "menudef/Menu.h"
#include "menudef/MenuFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillora::bench {

namespace {

// A menu of as many buttons as fill about `bytes` bytes.
std::string bigMenu(std::size_t bytes)
{
    menudef::MenuLines menu{.caption = "Large Menu",
                            .bitmap = "logo.bmp",
                            .gap = "2",
                            .frameDelay = "20",
                            .animationStyle = "0",
                            .expiryYear = "-1",
                            .expiryMonth = "-1",
                            .expiryDay = "-1",
                            .message = "",
                            .buttons = {}};
    constexpr std::size_t perButton = 40; // bytes a button of this menu takes, near enough
    for (std::size_t k = 1; k <= bytes / perButton; ++k)
        menu.buttons.push_back({.caption = "Button &" + std::to_string(k),
                                .height = "25",
                                .command = k % 2 ? "quilmore.ini" : "\\docs\\guide.txt",
                                .argument = "",
                                .exitFlag = k % 3 == 0 ? "1" : "0"});
    return menudef::writeMenu(menu, "Quillora Menu Editor").value();
}

void readerTime(benchmark::State& state, std::size_t megabytes)
{
    const std::string bytes = bigMenu(megabytes * 1000 * 1000);
    for (auto _ : state) {
        // As the editor reads: the buttons it can show are kept, the others only counted.
        menudef::ReadReport report;
        const menudef::Menu menu = menudef::Menu::fromLines(bytes, {}, &report, menudef::kMaxButtons);
        benchmark::DoNotOptimize(menu.buttons.size() + report.buttonsNotKept);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_Reader5(benchmark::State& state)
{
    readerTime(state, 5);
}
void BM_Reader50(benchmark::State& state)
{
    readerTime(state, 50);
}

void BM_ReaderMemory50(benchmark::State& state)
{
    const QString path = scratchPath(QStringLiteral("large.ini"));
    const std::string bytes = bigMenu(50 * 1000 * 1000);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
            state.SkipWithError("cannot write the large menu");
            return;
        }
    }
    double peak = 0;
    for (auto _ : state)
        peak = runChild({QStringLiteral("reader"), path}, emptyWorkingFolder()).peakKib * 1024;
    state.counters["peak_bytes"] = peak;
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    QFile::remove(path);
}

BENCHMARK(BM_Reader5)->Name("reader/5MB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reader50)->Name("reader/50MB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderMemory50)->Name("reader_memory/50MB")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace quillora::bench
