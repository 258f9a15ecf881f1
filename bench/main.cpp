// quillora_bench: our programs' figures beside bare Qt code doing the same toolkit work.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise; takes Google Benchmark's options.
// The last lines printed are the ratios and the goals they are held to.
#include "Bench.h"

#include "menudef/MenuFile.h"
#include "platform/MessageBoxes.h"
#include "platform/Program.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace quillora::bench {

namespace {

QTemporaryDir* scratch = nullptr;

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

void writeBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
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
}

long peakResidentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// A child: shows what it was asked to, says when it was first painted and its peak memory, and ends.
int runAsChild(const QStringList& arguments)
{
    FirstPaint paint;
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
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            bare.push_back(bareWindow(arguments[i].toInt()));
            bare.back()->show();
            windows.push_back(bare.back().get());
        }
    } else {
        std::fprintf(stderr, "unknown child: %s\n", qPrintable(arguments.join(QLatin1Char(' '))));
        return 2;
    }
    if (program)
        windows = program->windows();
    const Clock::time_point shown = paint.wait(windows);
    std::printf(
        "shown_ns=%lld peak_kib=%ld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(shown.time_since_epoch()).count()),
        peakResidentKib());
    std::fflush(stdout);
    return 0;
}

// Start-up to the first shown windows and peak memory, as separate processes, ours beside the bare one.
void processFigures(benchmark::State& state, const QStringList& arguments)
{
    double peak = 0;
    for (auto _ : state) {
        const ChildFigures figures = runChild(arguments);
        state.SetIterationTime(figures.seconds);
        peak = std::max(peak, figures.peakKib);
    }
    state.counters["peak_kib"] = peak;
}

QStringList bareArgumentsOf(const char* program)
{
    static std::map<std::string, QStringList> known;
    auto found = known.find(program);
    if (found == known.end()) {
        std::unique_ptr<Program> started = std::string(program) == "wizard" ? startWizard() : startEditor();
        found = known.emplace(program, bareArguments(*started)).first;
    }
    return found->second;
}

void BM_ProcessWizardOurs(benchmark::State& state)
{
    processFigures(state, {QStringLiteral("wizard")});
}
void BM_ProcessWizardBare(benchmark::State& state)
{
    processFigures(state, bareArgumentsOf("wizard"));
}
void BM_ProcessEditorOurs(benchmark::State& state)
{
    processFigures(state, {QStringLiteral("editor")});
}
void BM_ProcessEditorBare(benchmark::State& state)
{
    processFigures(state, bareArgumentsOf("editor"));
}
BENCHMARK(BM_ProcessWizardOurs)
    ->Name("process_startup/wizard/ours")
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessWizardBare)
    ->Name("process_startup/wizard/bare")
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessEditorOurs)
    ->Name("process_startup/editor/ours")
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessEditorBare)
    ->Name("process_startup/editor/bare")
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

// Peak memory of the editor on a large file, beside the file's size and the editor's own peak on the small
// menu. The goal: what the file adds stays under ten times its size.
void largeFileMemory(benchmark::State& state, const char* name, const std::function<std::string()>& bytes)
{
    const QString path = QDir(folder()).filePath(QString::fromLatin1(name));
    if (!QFileInfo::exists(path))
        writeBytes(path, bytes());
    static const double own = runChild({QStringLiteral("editor")}).peakKib;
    double peak = 0;
    for (auto _ : state) {
        const ChildFigures figures = runChild({QStringLiteral("editor-file"), QString::fromLatin1(name)});
        state.SetIterationTime(figures.seconds);
        peak = std::max(peak, figures.peakKib);
    }
    const double file = static_cast<double>(QFileInfo(path).size()) / 1024;
    state.counters["peak_kib"] = peak;
    state.counters["own_kib"] = own;
    state.counters["file_kib"] = file;
    state.counters["added_per_file_byte"] = (peak - own) / file;
}

std::string menuHead()
{
    return "Quillora Setup Wizard Menu Definition File. Version: "
           "2.0.0\r\nMenu\r\nlogo.bmp\r\n0\r\n20\r\n0\r\n-1\r\n-1\r\n-1\r\n\r\n";
}

void BM_LargeCaption(benchmark::State& state)
{
    largeFileMemory(state, "quilcaption.ini", [] {
        return menuHead() + std::string(50'000'000, 'c') + "\r\n25\r\n\\a.exe\r\n\r\n0\r\n\r\n\r\n\r\n";
    });
}
void BM_ManyButtons(benchmark::State& state)
{
    largeFileMemory(state, "quilmany.ini", [] {
        std::string bytes = menuHead();
        for (int k = 0; k < 5'000'000; ++k)
            bytes += "a\r\n25\r\n\r\n\r\n0\r\n";
        return bytes + "\r\n\r\n\r\n";
    });
}
BENCHMARK(BM_LargeCaption)->Name("large_file/caption_50mb")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ManyButtons)->Name("large_file/buttons_5m")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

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

// The console report, then each pair's ratio and the goal it is held to.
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
            f.seconds = seconds(run);
            for (const auto& [name, counter] : run.counters)
                f.counters[name] = counter.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, f] : figures_) {
            const auto added = f.counters.find("added_per_file_byte");
            if (name.rfind("large_file/", 0) != 0 || added == f.counters.end())
                continue;
            std::printf("%-28s %9.0f KiB above the editor's own for %9.0f KiB of file: %.2f x  %s\n",
                        ("memory/" + name.substr(11)).c_str(), f.counters.at("peak_kib") - f.counters.at("own_kib"),
                        f.counters.at("file_kib"), added->second,
                        added->second <= 10 ? "at most 10 x the file: met" : "at most 10 x the file: MISSED");
        }
        std::printf("\n%-28s %12s %12s %8s  %s\n", "figure", "ours", "bare", "ratio", "goal");
        for (const auto& [name, ours] : figures_) {
            const auto slash = name.rfind("/ours");
            if (slash == std::string::npos || slash + 5 != name.size())
                continue;
            const std::string figure = name.substr(0, slash);
            const auto bare = figures_.find(figure + "/bare");
            if (bare == figures_.end())
                continue;
            const double ratio = ours.seconds / bare->second.seconds;
            std::printf("%-28s %9.3f ms %9.3f ms %8.2f  %s\n", figure.c_str(), ours.seconds * 1e3,
                        bare->second.seconds * 1e3, ratio, judged(goal(figure, ours.seconds, ratio)).c_str());
            const auto columns = ours.counters.find("columns");
            if (columns != ours.counters.end() && columns->second > 0)
                std::printf("%-28s %9.3f us %9.3f us %8.2f  %s\n", (figure + " per column").c_str(),
                            ours.seconds * 1e6 / columns->second, bare->second.seconds * 1e6 / columns->second, ratio,
                            "(ratio only)");
            const auto peak = ours.counters.find("peak_kib");
            const auto barePeak = bare->second.counters.find("peak_kib");
            if (peak != ours.counters.end() && barePeak != bare->second.counters.end()) {
                const double memory = peak->second / barePeak->second;
                std::printf("%-28s %9.0f KiB%9.0f KiB%8.2f  %s\n",
                            ("memory/" + figure.substr(figure.find('/') + 1)).c_str(), peak->second, barePeak->second,
                            memory,
                            judged(memory <= 1.3 ? "at most 1.3 x bare: met" : "at most 1.3 x bare: MISSED").c_str());
            }
        }
    }

private:
    struct Figures {
        bool fromMedian = false;
        double seconds = 0;
        std::map<std::string, double> counters;
    };

    static std::string judged(const std::string& verdict)
    {
#ifdef QUILLORA_BENCH_NO_GOALS
        (void)verdict;
        return "(not judged: sanitizer build)";
#else
        return verdict;
#endif
    }

    static std::string goal(const std::string& figure, double seconds, double ratio)
    {
        if (figure.rfind("startup/", 0) == 0 || figure.rfind("process_startup/", 0) == 0)
            return ratio <= 1.3 ? "at most 1.3 x bare: met" : "at most 1.3 x bare: MISSED";
        if (figure == "load_save" || figure == "load" || figure == "relayout" || figure == "drag_move")
            return seconds < 1e-3 ? "under 1 ms: met" : "under 1 ms: MISSED";
        if (figure == "check_folder" || figure == "check_rules")
            return seconds < 0.25 ? "well under 1 s (0.25 s): met" : "well under 1 s (0.25 s): MISSED";
        return "(ratio only)";
    }

    std::map<std::string, Figures> figures_;
};

} // namespace

QString folder()
{
    return scratch->path();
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

FirstPaint::FirstPaint()
{
    qApp->installEventFilter(this);
}

FirstPaint::~FirstPaint()
{
    qApp->removeEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        painted_.emplace(watched, Clock::now());
    return false;
}

Clock::time_point FirstPaint::wait(const std::vector<QWidget*>& windows)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    const auto allPainted = [&] {
        return std::all_of(windows.begin(), windows.end(), [&](QWidget* w) { return painted_.count(w) > 0; });
    };
    while (!allPainted()) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "a window was never painted\n");
            std::exit(1);
        }
        QApplication::processEvents();
    }
    Clock::time_point last{};
    for (QWidget* w : windows)
        last = std::max(last, painted_[w]);
    return last;
}

int widgetCount(const QWidget* window)
{
    return 1 + static_cast<int>(window->findChildren<QWidget*>().size());
}

std::unique_ptr<QWidget> bareWindow(int count)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Bare"));
    for (int i = 1; i < count; ++i) {
        auto* button = new QPushButton(QStringLiteral("Button %1").arg(i), window.get());
        button->setGeometry(8 + (i / 25) * 90, 8 + (i % 25) * 22, 84, 20);
    }
    window->resize(8 + ((count / 25) + 1) * 90, 8 + 25 * 22);
    return window;
}

QStringList bareArguments(Program& program)
{
    QStringList arguments{QStringLiteral("bare")};
    for (QWidget* window : program.windows())
        arguments << QString::number(widgetCount(window));
    return arguments;
}

ChildFigures runChild(const QStringList& arguments)
{
    QProcess child;
    const Clock::time_point started = Clock::now();
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    child.waitForFinished(30000);
    const QByteArray output = child.readAllStandardOutput();
    const qsizetype shownAt = output.indexOf("shown_ns=");
    const qsizetype peakAt = output.indexOf("peak_kib=");
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || shownAt < 0 || peakAt < 0) {
        std::fprintf(stderr, "child %s failed:\n%s%s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     output.constData(), child.readAllStandardError().constData());
        std::exit(1);
    }
    const Clock::time_point shown{std::chrono::nanoseconds(output.mid(shownAt + 9).split(' ').value(0).toLongLong())};
    ChildFigures figures;
    figures.seconds = std::chrono::duration<double>(shown - started).count();
    figures.peakKib = output.mid(peakAt + 9).trimmed().toDouble();
    return figures;
}

} // namespace quillora::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool child = argc > 1 && std::string(argv[1]) == "--child";
    std::optional<QTemporaryDir> scratch;
    if (!child) {
        // Children inherit the folder through the environment.
        scratch.emplace();
        quillora::bench::scratch = &*scratch;
        quillora::bench::prepareFolder(scratch->path());
        qputenv("QUILLORA_FOLDER", QFile::encodeName(scratch->path()));
    }
    quillora::platform::quietOffscreenNotes();
    QApplication app(argc, argv);
    quillora::bench::AnsweringBoxes boxes;
    quillora::platform::setBoxes(&boxes);

    int status = 0;
    if (child) {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        status = quillora::bench::runAsChild(arguments);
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
