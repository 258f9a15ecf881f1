// quillora_bench: our programs' figures beside bare Qt code doing the same toolkit work.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise; takes Google Benchmark's options.
// `quillora_bench --dump-tree wizard|editor FILE` writes a program's start-up widget tree instead.
// The last lines printed are the ratios and the goals they are held to.
#include "Bench.h"
#include "WidgetTree.h"

#include "menudef/Menu.h"
#include "menudef/MenuFile.h"
#include "platform/MessageBoxes.h"
#include "platform/Program.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace quillora::bench {

void writeBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

namespace {

QTemporaryDir* scratch = nullptr;

// Every event passes here, so the frame clock learns when a window's frame has been painted and flushed.
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        const int type = event->type();
        // The event may delete its receiver (a deferred delete, a watcher that ends itself).
        const QPointer<QObject> alive(receiver);
        const bool result = QApplication::notify(receiver, event);
        if (alive)
            FrameClock::instance().handled(receiver, type);
        return result;
    }
};

// Warnings the offscreen platform gives for every window resize or raise: they say nothing about our code and
// must not run inside the timed loops.
QtMessageHandler defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultHandler(type, context, message);
}

// No box may wait for a person during a measurement: OK boxes are confirmed, questions answered No.
class AnsweringBoxes : public platform::MessageBoxes {
public:
    platform::Answer message(QWidget*, const QString&, const QString&, platform::Icon,
                             platform::Buttons buttons) override
    {
        return buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::Ok;
    }
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copyFolder(entry.filePath(), target);
        else
            QFile::copy(entry.filePath(), target);
    }
}

// A folder last changed a minute ago, as an author's folder is while they type: a folder changed within the
// last moments may be listed again by the look-up, whose cache cannot trust so fresh a change time.
void ageFolder(const QString& path)
{
    std::error_code error;
    const std::filesystem::path folder = QFile::encodeName(path).toStdString();
    std::filesystem::last_write_time(folder, std::filesystem::last_write_time(folder, error) - std::chrono::minutes(1),
                                     error);
}

// The demo folder, the flag file of a program used before, and a full 20-button menu.
void prepareFolder(const QString& path)
{
    copyFolder(QStringLiteral(QUILLORA_DEMO_FOLDER), path);
    writeBytes(QDir(path).filePath(QStringLiteral("INIProg.ini")),
               "This file is a flag that just says you have previously used the program, delete it to bring up "
               "the first use message.\r\n");
    menudef::MenuLines menu{.caption = "Benchmark Menu",
                            .bitmap = "logo.bmp",
                            .gap = "2",
                            .frameDelay = "20",
                            .animationStyle = "0",
                            .expiryYear = "-1",
                            .expiryMonth = "-1",
                            .expiryDay = "-1",
                            .message = "",
                            .buttons = {}};
    for (int k = 1; k <= kButtons; ++k)
        menu.buttons.push_back({.caption = "Button &" + std::to_string(k),
                                .height = "25",
                                .command = k == kButtons ? "" : (k % 2 ? "quilmore.ini" : "\\docs\\guide.txt"),
                                .argument = "",
                                .exitFlag = k % 3 == 0 ? "1" : "0"});
    writeBytes(QDir(path).filePath(QString::fromLatin1(kMenu20)),
               menudef::writeMenu(menu, "Quillora Menu Editor").value());
    ageFolder(path);
}

void fillFolder(const QString& path, int folders, int files, const QString& prefix)
{
    QDir dir(path);
    dir.mkpath(QStringLiteral("."));
    for (int i = 0; i < folders; ++i)
        dir.mkdir(QStringLiteral("%1folder%2").arg(prefix).arg(i, 4, 10, QLatin1Char('0')));
    for (int i = 0; i < files; ++i)
        writeBytes(dir.filePath(QStringLiteral("%1file%2.txt").arg(prefix).arg(i, 4, 10, QLatin1Char('0'))), "x");
    ageFolder(path);
}

void prepareFolders(const QString& root)
{
    prepareFolder(QDir(root).filePath(QStringLiteral("program")));
    const QString big = QDir(root).filePath(QStringLiteral("big"));
    prepareFolder(big);
    fillFolder(big, 0, 5000 - 6, QStringLiteral("filler"));
    fillFolder(QDir(root).filePath(QStringLiteral("empty")), 0, 0, {});
    fillFolder(QDir(root).filePath(QStringLiteral("full")), 3000, 3000, QStringLiteral("work"));
    QDir(root).mkdir(QStringLiteral("trees"));
}

QString rootPath(const char* name)
{
    return QDir(scratch ? scratch->path() : qEnvironmentVariable("QUILLORA_BENCH_ROOT")).filePath(QLatin1String(name));
}

long statusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Reads a menu file the way the editor does and reports the memory that took, the bytes included.
// The file read a piece at a time, with pread, as the piece reader takes it.
class FileSource final : public menudef::ByteSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    std::optional<std::size_t> read(std::uint64_t offset, char* into, std::size_t size) override
    {
        const ssize_t n = pread(fd_, into, size, static_cast<off_t>(offset));
        if (n < 0)
            return std::nullopt;
        return static_cast<std::size_t>(n);
    }

private:
    int fd_;
};

// Reads a menu file and says the peak memory it took, the file's bytes included: "whole" as the programs read
// their files of at most 16 MB (the bytes, then the menu), "pieces" through the piece reader.
int readerChild(const QString& path, const QString& how)
{
    const long before = residentKib();
    resetPeakResident();
    std::size_t buttons = 0;
    // The editor keeps the buttons it can show and only counts the others.
    menudef::ReadReport report;
    if (how == QLatin1String("pieces")) {
        const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return 2;
        FileSource source(fd);
        const auto menu = menudef::Menu::fromSource(source, {}, report, menudef::kMaxButtons);
        close(fd);
        if (!menu)
            return 2;
        buttons = menu->buttons.size() + report.buttonsNotKept;
    } else {
        std::string bytes;
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return 2;
            bytes.resize(static_cast<std::size_t>(file.size()));
            file.read(bytes.data(), file.size());
        }
        const menudef::Menu menu = menudef::Menu::fromLines(bytes, {}, report, menudef::kMaxButtons);
        buttons = menu.buttons.size() + report.buttonsNotKept;
    }
    std::printf("shown_ns=0 peak_kib=%ld buttons=%zu\n", peakResidentKib() - before, buttons);
    return 0;
}

// A child: shows what it was asked to, says when its first frames were flushed and its peak memory, and ends
// there, so the instruction count stops with the frame.
int runAsChild(const QStringList& arguments)
{
    if (arguments.value(0) == QLatin1String("reader"))
        return readerChild(arguments.value(1), arguments.value(2));
    std::unique_ptr<Program> program;
    std::vector<std::unique_ptr<QWidget>> bare;
    std::vector<QWidget*> windows;
    if (arguments.value(0) == QLatin1String("wizard")) {
        program = startWizard();
    } else if (arguments.value(0) == QLatin1String("editor")) {
        program = startEditor();
    } else if (arguments.value(0) == QLatin1String("editor-file")) {
        program = startEditorOn(arguments.value(1));
    } else if (arguments.value(0) == QLatin1String("bare")) {
        bare = buildWidgetTree(arguments.value(1));
        windows = showAll(bare);
    } else {
        std::fprintf(stderr, "unknown child: %s\n", qPrintable(arguments.join(QLatin1Char(' '))));
        return 2;
    }
    if (program)
        windows = program->windows();
    // The child ends inside the event that flushed the last frame, so nothing after it is counted.
    FrameClock::instance().whenFlushed(windows, [](Clock::time_point shown) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
        std::printf("shown_ns=%lld peak_kib=%ld cpu_ms=%.3f\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(shown.time_since_epoch()).count()),
                    peakResidentKib(), cpuMs);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(0);
    });
    // Under valgrind everything runs some fifty times slower.
    QTimer::singleShot(std::chrono::minutes(10), [] {
        std::fprintf(stderr, "a window never flushed a frame\n");
        _exit(1);
    });
    return QApplication::exec();
}

// A child ends at its first frame without running its destructors, so the editor's lock stays behind. A program
// that ended normally leaves none: the next child must not pay for taking over a stale one.
void removeLocks()
{
    QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    for (const QString& name : runtime.entryList({QStringLiteral("quillora-*.lock*")}, QDir::Files | QDir::Hidden))
        runtime.remove(name);
}

QStringList childArguments(const QStringList& arguments)
{
    removeLocks();
    return QStringList{QStringLiteral("--child")} + arguments;
}

QByteArray finishChild(QProcess& child, const QStringList& arguments)
{
    child.waitForFinished(600000);
    const QByteArray output = child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !output.contains("peak_kib=")) {
        std::fprintf(stderr, "child %s failed:\n%s%s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     output.constData(), child.readAllStandardError().constData());
        std::exit(1);
    }
    return output;
}

// Peak memory of the editor on a large file, beside the file's size and the editor's own peak on the small
// menu. The goal: what the file adds stays under ten times its size.
void largeFileMemory(benchmark::State& state, const char* name, const std::function<std::string()>& bytes)
{
    const QString path = QDir(folder()).filePath(QString::fromLatin1(name));
    if (!QFileInfo::exists(path))
        writeBytes(path, bytes());
    static const double own = runChild({QStringLiteral("editor")}, emptyWorkingFolder()).peakKib;
    double peak = 0;
    for (auto _ : state) {
        const ChildFigures figures =
            runChild({QStringLiteral("editor-file"), QString::fromLatin1(name)}, emptyWorkingFolder());
        state.SetIterationTime(figures.seconds);
        peak = std::max(peak, figures.peakKib);
    }
    const double file = static_cast<double>(QFileInfo(path).size()) / 1024;
    state.counters["peak_kib"] = peak;
    state.counters["own_kib"] = own;
    state.counters["file_kib"] = file;
    state.counters["added_kib"] = peak - own;
}

std::string menuHead()
{
    return "Quillora Setup Wizard Menu Definition File. Version: "
           "2.0.0\r\nMenu\r\nlogo.bmp\r\n0\r\n20\r\n0\r\n-1\r\n-1\r\n-1\r\n\r\n";
}

// Both files stay just under the largest menu file the programs read (menudef::kMenuFileLimit): a larger one
// is refused with a message box before it is read, which would leave the child waiting for an answer.
void BM_LargeCaption(benchmark::State& state)
{
    largeFileMemory(state, "quilcaption.ini", [] {
        return menuHead() + std::string(15'000'000, 'c') + "\r\n25\r\n\\a.exe\r\n\r\n0\r\n\r\n\r\n\r\n";
    });
}
void BM_ManyButtons(benchmark::State& state)
{
    largeFileMemory(state, "quilmany.ini", [] {
        std::string bytes = menuHead();
        for (int k = 0; k < 1'100'000; ++k)
            bytes += "a\r\n25\r\n\r\n\r\n0\r\n";
        return bytes + "\r\n\r\n\r\n";
    });
}
BENCHMARK(BM_LargeCaption)->Name("large_file/caption_15mb")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ManyButtons)->Name("large_file/buttons_1m")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

double seconds(const benchmark::BenchmarkReporter::Run& run)
{
    const double value = run.GetAdjustedRealTime();
    switch (run.time_unit) {
    case benchmark::kNanosecond:
        return value * 1e-9;
    case benchmark::kMicrosecond:
        return value * 1e-6;
    case benchmark::kMillisecond:
        return value * 1e-3;
    case benchmark::kSecond:
        return value;
    }
    return value;
}

// The console report, then every ratio and the goal it is held to.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With --benchmark_repetitions the median stands for the figure; otherwise the one run does.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration))
                continue;
            Figures& f = figures_[run.run_name.function_name];
            if (f.fromMedian && !median)
                continue;
            f.fromMedian = median;
            f.values["time"] = seconds(run);
            for (const auto& [name, counter] : run.counters)
                f.values[name] = counter.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %14s %14s %8s  %s\n", "figure", "ours", "against", "ratio", "goal");
        // The in-process pairs, "<figure>/ours" against "<figure>/bare".
        for (const auto& [name, ours] : figures_) {
            const auto slash = name.rfind("/ours");
            if (slash == std::string::npos || slash + 5 != name.size())
                continue;
            const std::string figure = name.substr(0, slash);
            if (figures_.count(figure + "/bare"))
                row(figure + " (in process)", {name, "time"}, {figure + "/bare", "time"}, 0);
            const auto time = value({name, "time"});
            if (time && (figure == "load_save" || figure == "load" || figure == "relayout" || figure == "drag_move"))
                std::printf("%-44s %14s %14s %8s  under 1 ms: %s\n", (figure + " (in process)").c_str(),
                            shown({name, "time"}, *time).c_str(), "", "", judged(*time < 1e-3).c_str());
            if (time && figure.starts_with("player_switch"))
                std::printf("%-44s %14s %14s %8s  at most 5 ms: %s\n", (figure + " (in process)").c_str(),
                            shown({name, "time"}, *time).c_str(), "", "", judged(*time <= 5e-3).c_str());
            if (time && (figure == "check_folder" || figure == "check_rules"))
                std::printf("%-44s %14s %14s %8s  well under 1 s (0.25 s): %s\n", (figure + " (in process)").c_str(),
                            shown({name, "time"}, *time).c_str(), "", "", judged(*time < 0.25).c_str());
        }
        // Ten thousand findings: the whole quilcheck process, and what it adds to a process that only starts.
        if (const auto all = value({"check_findings/10000", "time"})) {
            std::printf("%-44s %14s %14s %8s  at most 50 ms: %s\n", "quilcheck, 10,000 findings (process)",
                        shown({"", "time"}, *all).c_str(), "", "", judged(*all <= 0.05).c_str());
            if (const auto bare = value({"check_findings/bare", "time"}))
                std::printf("%-44s %14s %14s %8s  (beyond start-up)\n", "quilcheck, 10,000 findings, added",
                            shown({"", "time"}, *all - *bare).c_str(), shown({"", "time"}, *bare).c_str(), "");
        }
        row("quilcheck, 1,000 menus, 100,000 files / find", {"check_big_folder/ours", "time"},
            {"check_big_folder/find", "time"}, 3.0);
        for (const std::string program : {"wizard", "editor"}) {
            const std::string name = "process/" + program;
            row(name + " start-up, wall", {name, "ours_ms"}, {name, "bare_ms"}, 1.10);
            row(name + " start-up, CPU time", {name, "ours_cpu_ms"}, {name, "bare_cpu_ms"}, 1.10);
            row(name + " start-up, instructions", {name, "ours_ir"}, {name, "bare_ir"}, 1.10);
            row(name + " 3,000-entry working folder, wall", {name, "full_ms"}, {name, "ours_ms"}, 1.05);
            row(name + " 3,000-entry working folder, CPU", {name, "full_cpu_ms"}, {name, "ours_cpu_ms"}, 1.05);
            row(name + " 3,000-entry working folder, instr.", {name, "full_ir"}, {name, "ours_ir"}, 1.05);
            row(name + " peak memory", {name, "ours_kib"}, {name, "bare_kib"}, 1.3);
        }
        row("keystroke in the bitmap box, 5,000 files / 6", {"keystroke/5000_files", "time"},
            {"keystroke/6_files", "time"}, 1.2);
        // The reader against fread and a memchr split of the same file.
        row("reader: 200 MB caption / floor", {"reader/caption_200mb/keep_20", "ns_per_byte"},
            {"reader/caption_200mb/floor", "ns_per_byte"}, 2.0);
        row("reader: 200 MB of buttons, keeping 20 / floor", {"reader/buttons_200mb/keep_20", "ns_per_byte"},
            {"reader/buttons_200mb/floor", "ns_per_byte"}, 2.0);
        row("reader: 200 MB of buttons, keeping all / floor", {"reader/buttons_200mb/keep_all", "ns_per_byte"},
            {"reader/buttons_200mb/floor", "ns_per_byte"}, 2.0);
        row("reader: peak memory / file size, 200 MB caption", {"reader_memory/caption_200mb", "peak_bytes"},
            {"reader_memory/caption_200mb", "file_bytes"}, 1.2);
        // The same file read whole, as the programs read theirs of at most 16 MB: its bytes beside the menu.
        row("reader, bytes read whole: peak memory / file", {"reader_memory/caption_200mb_whole", "peak_bytes"},
            {"reader_memory/caption_200mb_whole", "file_bytes"}, 0);
        row("reader, in pieces from the file: caption / floor", {"reader/caption_200mb/pieces", "ns_per_byte"},
            {"reader/caption_200mb/floor", "ns_per_byte"}, 0);
        // What keeping all buttons cannot go below: the list of the model's buttons alone, each a ButtonLines of
        // five strings, filled with the file's short texts.
        row("reader: the list of all buttons alone / floor", {"reader/buttons_200mb/list_alone", "ns_per_byte"},
            {"reader/buttons_200mb/floor", "ns_per_byte"}, 0);
        // What a large file adds to the editor's own peak memory, against the file's size.
        row("editor: added memory / file, 15 MB caption", {"large_file/caption_15mb", "added_kib"},
            {"large_file/caption_15mb", "file_kib"}, 10.0);
        row("editor: added memory / file, 1.1 M buttons", {"large_file/buttons_1m", "added_kib"},
            {"large_file/buttons_1m", "file_kib"}, 10.0);
    }

private:
    struct Figures {
        bool fromMedian = false;
        std::map<std::string, double> values;
    };
    struct Ref {
        std::string benchmark;
        std::string value;
    };

    // Timings of a sanitizer build say nothing about the goals: they are shown without a verdict.
    static std::string judged(bool met)
    {
#ifdef QUILLORA_BENCH_NO_GOALS
        (void)met;
        return "(not judged: sanitizer build)";
#else
        return met ? "met" : "MISSED";
#endif
    }

    std::optional<double> value(const Ref& ref) const
    {
        const auto f = figures_.find(ref.benchmark);
        if (f == figures_.end())
            return std::nullopt;
        if (ref.value == "ns_per_byte") {
            const auto bytes = f->second.values.find("bytes");
            if (bytes == f->second.values.end() || bytes->second <= 0)
                return std::nullopt;
            return f->second.values.at("time") * 1e9 / bytes->second;
        }
        const auto v = f->second.values.find(ref.value);
        if (v == f->second.values.end() || v->second <= 0)
            return std::nullopt;
        return v->second;
    }

    static std::string shown(const Ref& ref, double v)
    {
        char text[32];
        if (ref.value == "time")
            std::snprintf(text, sizeof text, "%.4f ms", v * 1e3);
        else if (ref.value.ends_with("_ir"))
            std::snprintf(text, sizeof text, "%.1f M", v * 1e-6);
        else if (ref.value.ends_with("_bytes"))
            std::snprintf(text, sizeof text, "%.1f MB", v * 1e-6);
        else if (ref.value.ends_with("_ms"))
            std::snprintf(text, sizeof text, "%.2f ms", v);
        else if (ref.value.ends_with("_kib"))
            std::snprintf(text, sizeof text, "%.0f KiB", v);
        else if (ref.value == "ns_per_byte")
            std::snprintf(text, sizeof text, "%.2f ns/B", v);
        else
            std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }

    void row(const std::string& label, const Ref& ours, const Ref& against, double goal) const
    {
        const auto a = value(ours);
        const auto b = value(against);
        if (!a || !b)
            return;
        const double ratio = *a / *b;
        char verdict[48] = "(ratio only)";
        if (goal > 0)
            std::snprintf(verdict, sizeof verdict, "at most %.2f: %s", goal, judged(ratio <= goal).c_str());
        std::printf("%-44s %14s %14s %8.2f  %s\n", label.c_str(), shown(ours, *a).c_str(), shown(against, *b).c_str(),
                    ratio, verdict);
    }

    std::map<std::string, Figures> figures_;
};

} // namespace

QString folder()
{
    return rootPath("program");
}
QString bigFolder()
{
    return rootPath("big");
}
QString emptyWorkingFolder()
{
    return rootPath("empty");
}
QString fullWorkingFolder()
{
    return rootPath("full");
}
QString scratchPath(const QString& name)
{
    return QDir(rootPath("trees")).filePath(name);
}

long peakResidentKib()
{
    return statusKib("VmHWM:");
}
long residentKib()
{
    return statusKib("VmRSS:");
}
void resetPeakResident()
{
    // Writing 5 to clear_refs starts the peak anew from the memory held now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void waitShown(const std::vector<QWidget*>& windows)
{
    QElapsedTimer clock;
    clock.start();
    const auto shown = [&] {
        return std::all_of(windows.begin(), windows.end(), [](QWidget* w) {
            return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
        });
    };
    while (!shown() && clock.elapsed() < 5000)
        QApplication::processEvents();
    // The first paint follows the expose.
    QApplication::processEvents();
}

FrameClock& FrameClock::instance()
{
    static FrameClock clock;
    return clock;
}

void FrameClock::reset()
{
    painted_.clear();
    flushed_.clear();
}

void FrameClock::handled(QObject* receiver, int eventType)
{
    if (!receiver->isWidgetType() && !receiver->isWindowType())
        return;
    // A window's paint event ends before its frame is flushed; the flush ends the event that caused the paint,
    // an update request or an expose, whose receiver is the window or its QWindow.
    QObject* window = receiver;
    if (receiver->isWindowType()) {
        window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == receiver)
                window = top;
        if (!window)
            return;
    } else if (!static_cast<QWidget*>(receiver)->isWindow()) {
        return;
    }
    if (eventType == QEvent::Paint) {
        painted_[window] = true;
        return;
    }
    if (eventType != QEvent::UpdateRequest && eventType != QEvent::Expose)
        return;
    const auto painted = painted_.find(window);
    if (painted != painted_.end() && painted->second) {
        painted->second = false;
        flushed_.emplace(window, Clock::now());
        if (onAllFlushed_ && allFlushed(waitingFor_)) {
            // Once: what it captured may be gone by a later frame.
            const auto then = std::move(onAllFlushed_);
            onAllFlushed_ = nullptr;
            then(lastFlush(waitingFor_));
        }
    }
}

bool FrameClock::allFlushed(const std::vector<QWidget*>& windows) const
{
    return std::all_of(windows.begin(), windows.end(), [&](QWidget* w) { return flushed_.count(w) > 0; });
}

Clock::time_point FrameClock::lastFlush(const std::vector<QWidget*>& windows) const
{
    Clock::time_point last{};
    for (QWidget* w : windows)
        last = std::max(last, flushed_.at(w));
    return last;
}

void FrameClock::whenFlushed(const std::vector<QWidget*>& windows, std::function<void(Clock::time_point)> then)
{
    if (allFlushed(windows)) {
        then(lastFlush(windows));
        return;
    }
    waitingFor_ = windows;
    onAllFlushed_ = std::move(then);
}

Clock::time_point FrameClock::waitFlushed(const std::vector<QWidget*>& windows)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!allFlushed(windows)) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "a window never flushed a frame\n");
            std::exit(1);
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return lastFlush(windows);
}

int widgetCount(const QWidget* window)
{
    return 1 + static_cast<int>(window->findChildren<QWidget*>().size());
}

bool dumpStartUpTree(const QString& program, const QString& file)
{
    FrameClock::instance().reset();
    const std::unique_ptr<Program> started = program == QLatin1String("wizard") ? startWizard() : startEditor();
    // Taken inside the event that flushed the first frame: what a program does once its frame is out is no part
    // of its start-up.
    bool dumped = false;
    FrameClock::instance().whenFlushed(started->windows(),
                                       [&](Clock::time_point) { dumped = dumpWidgetTree(started->windows(), file); });
    FrameClock::instance().waitFlushed(started->windows());
    return dumped;
}

QString treeFile(const QString& program)
{
    static std::map<QString, QString> made;
    const auto found = made.find(program);
    if (found != made.end())
        return found->second;
    const QString file = scratchPath(program + QStringLiteral(".json"));
    if (!dumpStartUpTree(program, file)) {
        std::fprintf(stderr, "cannot write the widget tree %s\n", qPrintable(file));
        std::exit(1);
    }
    made.emplace(program, file);
    return file;
}

ChildFigures runChild(const QStringList& arguments, const QString& workingFolder)
{
    QProcess child;
    child.setWorkingDirectory(workingFolder);
    const Clock::time_point started = Clock::now();
    child.start(QCoreApplication::applicationFilePath(), childArguments(arguments));
    const QByteArray output = finishChild(child, arguments);
    const qsizetype shownAt = output.indexOf("shown_ns=");
    const qsizetype peakAt = output.indexOf("peak_kib=");
    const Clock::time_point shown{std::chrono::nanoseconds(output.mid(shownAt + 9).split(' ').value(0).toLongLong())};
    ChildFigures figures;
    figures.seconds = std::chrono::duration<double>(shown - started).count();
    figures.peakKib = output.mid(peakAt + 9).split(' ').value(0).trimmed().toDouble();
    const qsizetype cpuAt = output.indexOf("cpu_ms=");
    if (cpuAt >= 0)
        figures.cpuMs = output.mid(cpuAt + 7).split(' ').value(0).trimmed().toDouble();
    return figures;
}

bool haveValgrind()
{
    return !QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty();
}

double childInstructions(const QStringList& arguments, const QString& workingFolder)
{
    if (!haveValgrind())
        return 0;
    const QString out = scratchPath(QStringLiteral("callgrind.out"));
    QFile::remove(out);
    QProcess child;
    child.setWorkingDirectory(workingFolder);
    child.start(QStandardPaths::findExecutable(QStringLiteral("valgrind")),
                QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + out,
                            QStringLiteral("--dump-line=no"), QCoreApplication::applicationFilePath()} +
                    childArguments(arguments));
    finishChild(child, arguments);
    QFile result(out);
    if (!result.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : result.readAll().split('\n'))
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble();
    return 0;
}

} // namespace quillora::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quillora::bench::defaultHandler = qInstallMessageHandler(quillora::bench::quietHandler);
    const bool child = argc > 1 && std::string(argv[1]) == "--child";
    std::optional<QTemporaryDir> scratch;
    std::optional<QTemporaryDir> runtime;
    if (!child) {
        // Children inherit the folders through the environment.
        scratch.emplace();
        // QUILLORA_BENCH_KEEP keeps the folders and widget trees for a look afterwards.
        scratch->setAutoRemove(!qEnvironmentVariableIsSet("QUILLORA_BENCH_KEEP"));
        quillora::bench::scratch = &*scratch;
        quillora::bench::prepareFolders(scratch->path());
        qputenv("QUILLORA_BENCH_ROOT", QFile::encodeName(scratch->path()));
        qputenv("QUILLORA_FOLDER", QFile::encodeName(quillora::bench::folder()));
        // Our programs, ours and bare alike, start from an empty working folder unless a figure says otherwise.
        QDir::setCurrent(quillora::bench::emptyWorkingFolder());
        // The editor's lock lives in the runtime folder: a private one, which runChild empties before each child.
        // A desktop keeps that folder in memory (tmpfs), where the lock's sync to disk costs nothing; so does
        // the benchmark where it can.
        runtime.emplace(QStringLiteral("/dev/shm/quillora-bench-XXXXXX"));
        if (!runtime->isValid())
            runtime.emplace(QDir(scratch->path()).filePath(QStringLiteral("runtime-XXXXXX")));
        runtime->setAutoRemove(scratch->autoRemove());
        QFile::setPermissions(runtime->path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    quillora::bench::BenchApplication app(argc, argv);
    quillora::bench::AnsweringBoxes boxes;
    quillora::platform::setBoxes(&boxes);

    int status = 0;
    if (child) {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        status = quillora::bench::runAsChild(arguments);
    } else if (argc == 4 && std::string(argv[1]) == "--dump-tree") {
        // The widget tree of a program's start-up windows, for the bare program built from it.
        status =
            quillora::bench::dumpStartUpTree(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    } else {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        quillora::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    }
    quillora::platform::setBoxes(nullptr);
    return status;
}
