// The menu file reader on 200 MB files, beside a floor that only reads the file and splits it into lines (fread,
// then memchr for every carriage return): a 200 MB caption, and 200 MB of buttons read keeping 20 (as the editor
// and the player read) and keeping all. Both read the same file from the page cache each round, so the ratio is
// what the reader adds to reading. Then the peak memory reading the 200 MB caption takes, the file's bytes
// included, in a process of its own: through the piece reader, and with the bytes read whole as the programs read
// their files of at most 16 MB. Beside them, the piece reader's time on the caption, and the list of all buttons
// built alone, the part of keeping all that no reader of this model of buttons can go below.
#include "Bench.h"

#include "menudef/Menu.h"
#include "menudef/MenuFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace quillora::bench {

namespace {

constexpr std::size_t kFileBytes = 200 * 1000 * 1000;

std::string menuHead()
{
    return "Quillora Menu Editor Menu Definition File. Version: "
           "2.0.0\r\n";
}

// One caption of about 200 MB: words with an accented letter now and then, as a caption in a European language
// has them.
std::string captionMenu()
{
    std::string bytes = menuHead();
    bytes.reserve(kFileBytes + 200);
    const std::string words = "Installation du programme \xE9tape ";
    while (bytes.size() < kFileBytes)
        bytes += words;
    bytes += "\r\nlogo.bmp\r\n2\r\n20\r\n0\r\n-1\r\n-1\r\n-1\r\n\r\n";
    bytes += "Setup\r\n25\r\n\\setup.exe\r\n\r\n0\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    return bytes;
}

// About 200 MB of buttons.
std::string buttonsMenu()
{
    std::string bytes = menuHead() + "Large Menu\r\nlogo.bmp\r\n2\r\n20\r\n0\r\n-1\r\n-1\r\n-1\r\n\r\n";
    bytes.reserve(kFileBytes + 200);
    for (std::size_t k = 1; bytes.size() < kFileBytes; ++k) {
        bytes += "Button &" + std::to_string(k) + "\r\n25\r\n";
        bytes += k % 2 ? "quilmore.ini" : "\\docs\\guide.txt";
        bytes += k % 3 == 0 ? "\r\n\r\n1\r\n" : "\r\n\r\n0\r\n";
    }
    return bytes + "\r\n\r\n\r\n\r\n\r\n\r\n";
}

const QString& fileOf(const char* name, std::string (*make)())
{
    static std::map<std::string, QString> made;
    auto& path = made[name];
    if (path.isEmpty()) {
        path = scratchPath(QString::fromLatin1(name));
        writeBytes(path, make());
    }
    return path;
}

const QString& captionFile()
{
    return fileOf("caption200.ini", captionMenu);
}
const QString& buttonsFile()
{
    return fileOf("buttons200.ini", buttonsMenu);
}

// The whole file through one fread, as the floor and the reader both start.
std::string readWhole(const QString& path)
{
    std::string bytes;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return bytes;
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

void floorTime(benchmark::State& state, const QString& path)
{
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = readWhole(path);
        // The lines, each found with memchr and handed on as a pointer and a length.
        std::size_t lines = 0;
        std::size_t lengths = 0;
        const char* at = bytes.data();
        const char* const end = at + bytes.size();
        while (at < end) {
            const char* cr = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
            const char* stop = cr ? cr : end;
            ++lines;
            lengths += static_cast<std::size_t>(stop - at);
            benchmark::DoNotOptimize(at);
            at = stop + 1;
            if (cr && at < end && *at == '\n')
                ++at;
        }
        benchmark::DoNotOptimize(lines + lengths);
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void readerTime(benchmark::State& state, const QString& path, std::size_t keep)
{
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = readWhole(path);
        menudef::ReadReport report;
        const menudef::Menu menu = menudef::Menu::fromLines(bytes, {}, report, keep);
        benchmark::DoNotOptimize(menu.settings.caption.size() + menu.buttons.size() + report.buttonsNotKept);
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_CaptionFloor(benchmark::State& state)
{
    floorTime(state, captionFile());
}
void BM_Caption(benchmark::State& state)
{
    readerTime(state, captionFile(), menudef::kMaxButtons);
}
void BM_ButtonsFloor(benchmark::State& state)
{
    floorTime(state, buttonsFile());
}
void BM_Buttons20(benchmark::State& state)
{
    readerTime(state, buttonsFile(), menudef::kMaxButtons);
}
void BM_ButtonsAll(benchmark::State& state)
{
    readerTime(state, buttonsFile(), std::numeric_limits<std::size_t>::max());
}

// The piece reader straight from the file, pread a piece at a time.
void BM_CaptionPieces(benchmark::State& state)
{
    const QString& path = captionFile();
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        state.SkipWithError("the caption file does not open");
        return;
    }
    struct FileSource final : menudef::ByteSource {
        int fd;
        std::optional<std::size_t> read(std::uint64_t offset, char* into, std::size_t size) override
        {
            const ssize_t n = pread(fd, into, size, static_cast<off_t>(offset));
            return n < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(n));
        }
    } source;
    source.fd = fd;
    for (auto _ : state) {
        menudef::ReadReport report;
        const auto menu = menudef::Menu::fromSource(source, {}, report, menudef::kMaxButtons);
        if (!menu) {
            state.SkipWithError("the caption file did not read");
            break;
        }
        benchmark::DoNotOptimize(menu->settings.caption.size() + menu->buttons.size());
    }
    close(fd);
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
}

// The list of buttons a keep-all reading of the 200 MB file makes, built alone from the same short texts: what
// the model's five strings per button cost in memory written, whatever reads the file.
void BM_ButtonListAlone(benchmark::State& state)
{
    const std::string bytes = readWhole(buttonsFile());
    const std::size_t count = menudef::readMenu(bytes, 0).buttonsNotKept;
    for (auto _ : state) {
        std::vector<menudef::ButtonLines> buttons;
        buttons.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            menudef::ButtonLines& button = buttons.emplace_back();
            button.caption.assign("Button &1234567");
            button.height.assign("25");
            button.command.assign(k % 2 ? "quilmore.ini" : "\\docs\\guide.txt");
            button.exitFlag.assign(k % 3 == 0 ? "1" : "0");
        }
        benchmark::DoNotOptimize(buttons.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void readerPeak(benchmark::State& state, const char* how)
{
    const QString& path = captionFile();
    double peak = 0;
    for (auto _ : state)
        peak =
            runChild({QStringLiteral("reader"), path, QString::fromLatin1(how)}, emptyWorkingFolder()).peakKib * 1024;
    state.counters["peak_bytes"] = peak;
    state.counters["file_bytes"] = static_cast<double>(QFile(path).size());
}

void BM_ReaderMemory(benchmark::State& state)
{
    readerPeak(state, "pieces");
}
void BM_ReaderMemoryWhole(benchmark::State& state)
{
    readerPeak(state, "whole");
}

BENCHMARK(BM_CaptionFloor)->Name("reader/caption_200mb/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Caption)->Name("reader/caption_200mb/keep_20")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ButtonsFloor)->Name("reader/buttons_200mb/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Buttons20)->Name("reader/buttons_200mb/keep_20")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ButtonsAll)->Name("reader/buttons_200mb/keep_all")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptionPieces)->Name("reader/caption_200mb/pieces")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ButtonListAlone)->Name("reader/buttons_200mb/list_alone")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderMemory)->Name("reader_memory/caption_200mb")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderMemoryWhole)
    ->Name("reader_memory/caption_200mb_whole")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace quillora::bench
