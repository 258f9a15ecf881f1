// The checker's figures on a CD of 50 menus of 20 buttons: the whole quilcheck process beside the same
// process that only starts and ends (--version), and the rules in this process beside reading the same files.
#include "Bench.h"

#include "menudef/Checker.h"
#include "menudef/MenuFile.h"
#include "platform/Files.h"
#include "platform/MenuFileLookup.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace quillora::bench {

namespace {

// Any change to this count must also be made in the text runQuilcheck looks for, which spells out
// "in 50 menus".
constexpr int kMenus = 50;
constexpr int kMenuButtons = 20;

// Adding 100 and cutting the first digit pads the number to two places: k = 7 gives "107", then
// "07", so quil07.ini. Names stay distinct up to k = 100; k = 101 would give quil01.ini again.
std::string menuName(int k)
{
    return k == 0 ? "Quillora.ini" : "quil" + std::to_string(100 + k).substr(1) + ".ini";
}

// The CD: Autorun.inf, 20 documents, the program folder with 50 menus chained by sub-menu buttons, each
// button of the others opening a document, a folder or a web page, and one exit button a menu.
class CheckerCd {
public:
    CheckerCd()
    {
        const QString root = dir_.path();
        QDir(root).mkpath(QStringLiteral("Quillora"));
        QDir(root).mkpath(QStringLiteral("docs"));
        // The open= line names the program file written next, so that both exist on the CD when it
        // is checked.
        writeBytes(root + QStringLiteral("/Autorun.inf"), "[autorun]\r\nopen=Quillora\\Quillora.exe\r\n");
        writeBytes(root + QStringLiteral("/Quillora/Quillora.exe"), "stand-in");
        QFile::copy(QStringLiteral(QUILLORA_DEMO_FOLDER "/logo.bmp"), root + QStringLiteral("/Quillora/logo.bmp"));
        for (int d = 1; d <= kMenuButtons; ++d)
            writeBytes(root + QStringLiteral("/docs/page%1.txt").arg(d), "A page.\r\n");
        // The menus form a ring: the first button of menu k opens menu k + 1, and menu 49 wraps
        // round to Quillora.ini. So all of them are reachable from the first, which the count of
        // 50 menus in the result depends on.
        for (int k = 0; k < kMenus; ++k) {
            menudef::MenuLines menu{"Menu " + std::to_string(k), "logo.bmp", "2", "20", "0", "-1", "-1", "-1", "", {}};
            for (int b = 1; b <= kMenuButtons; ++b) {
                std::string command;
                // The order of these tests matters: button 20 is also a multiple of 5 and must be
                // taken as the exit button first. Buttons 5, 10 and 15 then open a web page, 7 and
                // 14 the folder, and the other 13 a document among page1.txt to page20.txt.
                if (b == 1)
                    command = menuName((k + 1) % kMenus);
                else if (b == kMenuButtons)
                    command = "";
                else if (b % 5 == 0)
                    command = "http://www.example.com/" + std::to_string(b);
                else if (b % 7 == 0)
                    command = "\\docs\\";
                else
                    command = "\\docs\\page" + std::to_string(b) + ".txt";
                // Each button gets a letter of its own as access key, from A for button 1 to T for
                // button 20, so no two in a menu share one. The last field is the exit flag, set
                // on the last button alone.
                menu.buttons.push_back({"Button &" + std::string(1, static_cast<char>('A' + b - 1)), "25", command, "",
                                        b == kMenuButtons ? "1" : "0"});
            }
            writeBytes(root + QStringLiteral("/Quillora/") + QString::fromStdString(menuName(k)),
                       menudef::writeMenu(menu, "Quillora Menu Editor").value());
        }
    }
    QString root() const { return dir_.path(); }
    QString programFolder() const { return dir_.path() + QStringLiteral("/Quillora"); }

private:
    QTemporaryDir dir_;
};

// The CD is made on the first call and shared by the benchmarks that use it; its temporary folder
// is removed when the program ends. Callers reach it before their timed part, so making the files
// is not counted.
CheckerCd& cd()
{
    static CheckerCd made;
    return made;
}

// One quilcheck process to its end; the check must come out clean, or the figure would time a failure.
void runQuilcheck(benchmark::State& state, const QStringList& arguments, bool expectMenus)
{
    for (auto _ : state) {
        QProcess process;
        // The time runs from before the process is started to after it has ended, so loading the
        // program is part of the figure. The output is read and searched after the clock has
        // stopped.
        const auto started = Clock::now();
        process.start(QStringLiteral(QUILCHECK_PROGRAM), arguments);
        process.waitForFinished(30000);
        const auto ended = Clock::now();
        const QByteArray out = process.readAllStandardOutput();
        // A --version run prints no summary, so for it the exit code alone decides.
        if (process.exitCode() != 0 || (expectMenus && !out.contains("0 errors, 0 warnings in 50 menus"))) {
            state.SkipWithError("quilcheck did not check the folder clean");
            std::fprintf(stderr, "%s%s\n", out.constData(), process.readAllStandardError().constData());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - started).count());
    }
}

void BM_CheckFolderOurs(benchmark::State& state)
{
    // The drive table makes the temporary folder drive D:, and the fixed date keeps the run from
    // depending on the day it is made.
    runQuilcheck(state,
                 {QStringLiteral("--drives"), QStringLiteral("D=") + cd().root(), QStringLiteral("--today"),
                  QStringLiteral("2026-01-01"), cd().programFolder()},
                 true);
}
void BM_CheckFolderBare(benchmark::State& state)
{
    runQuilcheck(state, {QStringLiteral("--version")}, false);
}
// Manual time makes the library use what SetIterationTime was given instead of its own clock,
// which would count the output check too. Each iteration is one whole process, so ten are asked
// for outright.
BENCHMARK(BM_CheckFolderOurs)
    ->Name("check_folder/ours")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckFolderBare)
    ->Name("check_folder/bare")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// In this process, with the drive table set for the CD.
class OnCdDrive {
public:
    // The old value is saved in the initialiser, before the body overwrites the variable. The
    // environment is reloaded after each change, here and in the destructor, so that later
    // benchmarks get their former drive table back.
    OnCdDrive() : old_(qgetenv("QUILLORA_DRIVES"))
    {
        qputenv("QUILLORA_DRIVES", (QStringLiteral("D=") + cd().root()).toLocal8Bit());
        platform::reloadEnvironment();
    }
    ~OnCdDrive()
    {
        qputenv("QUILLORA_DRIVES", old_);
        platform::reloadEnvironment();
    }

private:
    QByteArray old_;
};

void BM_CheckRulesOurs(benchmark::State& state)
{
    // This must come before the path is converted and the menus are checked, as both need D: to
    // stand for the CD. Declared first, it is also destroyed last, after the look-up.
    const OnCdDrive drive;
    const platform::MenuFileLookup files;
    menudef::CheckOptions options;
    options.programFolder = platform::toWindowsPath(cd().programFolder()).toStdString();
    for (auto _ : state) {
        const menudef::CheckResult result = menudef::checkMenus(files, options);
        // This is stricter than the test on the process, which asks for no errors and no warnings:
        // here a finding of any kind stops the benchmark.
        if (result.menus.size() != static_cast<std::size_t>(kMenus) || !result.findings.empty()) {
            state.SkipWithError("the rules did not check the folder clean");
            return;
        }
        benchmark::DoNotOptimize(result.actions.data());
    }
}
// What no checker can skip: reading every menu and looking every target up once.
void BM_CheckRulesBare(benchmark::State& state)
{
    const OnCdDrive drive;
    const QString folder = platform::toWindowsPath(cd().programFolder());
    for (auto _ : state) {
        // One iteration reads the 50 menus and looks up the 20 documents, once each, however many
        // buttons name the same document.
        for (int k = 0; k < kMenus; ++k)
            benchmark::DoNotOptimize(
                platform::readFile(folder + QStringLiteral("\\") + QString::fromStdString(menuName(k))));
        for (int b = 1; b <= kMenuButtons; ++b)
            benchmark::DoNotOptimize(platform::fileExists(QStringLiteral("D:\\docs\\page%1.txt").arg(b)));
    }
}
BENCHMARK(BM_CheckRulesOurs)->Name("check_rules/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckRulesBare)->Name("check_rules/bare")->Unit(benchmark::kMillisecond);

// 280 menus of 20 buttons, chained by their first buttons; the other 19 of each share one access key and name
// documents that are not on the CD: 10,360 findings. They are found, sorted and told once each, in time that
// grows with their number.
constexpr int kFindingMenus = 280;
constexpr int kFindingButtons = 20;

// The same padding as menuName with three digits, as there are 280 menus: k = 7 gives "1007", then
// quil007.ini.
std::string findingMenuName(int k)
{
    return k == 0 ? "Quillora.ini" : "quil" + std::to_string(1000 + k).substr(1) + ".ini";
}

class FindingsCd {
public:
    FindingsCd()
    {
        const QString root = dir_.path();
        QDir(root).mkpath(QStringLiteral("Quillora"));
        writeBytes(root + QStringLiteral("/Autorun.inf"), "[autorun]\r\nopen=Quillora\\Quillora.exe\r\n");
        writeBytes(root + QStringLiteral("/Quillora/Quillora.exe"), "stand-in");
        QFile::copy(QStringLiteral(QUILLORA_DEMO_FOLDER "/logo.bmp"), root + QStringLiteral("/Quillora/logo.bmp"));
        for (int k = 0; k < kFindingMenus; ++k) {
            menudef::MenuLines menu{"Findings", "logo.bmp", "2", "20", "0", "-1", "-1", "-1", "", {}};
            // The first button keeps the ring of menus whole, so that all 280 are reached. Its key
            // N stays clear of the A the others share, and its target exists, so it adds no
            // finding.
            menu.buttons.push_back({"&Next", "25", findingMenuName((k + 1) % kFindingMenus), "", "0"});
            // Captions &A2 to &A20 all have the access key A. Each target carries the menu and
            // button number, such as gone3_7.txt, so no two buttons name the same missing
            // document.
            for (int b = 2; b <= kFindingButtons; ++b)
                menu.buttons.push_back({"&A" + std::to_string(b), "25",
                                        "\\docs\\gone" + std::to_string(k) + "_" + std::to_string(b) + ".txt", "",
                                        "1"});
            writeBytes(root + QStringLiteral("/Quillora/") + QString::fromStdString(findingMenuName(k)),
                       menudef::writeMenu(menu, "Quillora Menu Editor").value());
        }
    }
    QString root() const { return dir_.path(); }
    QString programFolder() const { return dir_.path() + QStringLiteral("/Quillora"); }

private:
    QTemporaryDir dir_;
};

FindingsCd& findingsCd()
{
    static FindingsCd made;
    return made;
}

void BM_ManyFindingsProcess(benchmark::State& state)
{
    // Asking for the CD here builds it before the loop, outside the timed part.
    const QStringList arguments = {QStringLiteral("--drives"), QStringLiteral("D=") + findingsCd().root(),
                                   findingsCd().programFolder()};
    for (auto _ : state) {
        QProcess process;
        const auto started = Clock::now();
        process.start(QStringLiteral(QUILCHECK_PROGRAM), arguments);
        // QProcess takes in the child's output while it waits, so a report of thousands of lines
        // cannot fill the pipe and stall the child.
        process.waitForFinished(60000);
        const auto ended = Clock::now();
        const QByteArray out = process.readAllStandardOutput();
        // Exit code 1 is the expected end here. Of 19 buttons sharing a key, the first is not
        // reported, which leaves 18 a menu: 280 * 19 = 5,320 missing targets and 280 * 18 = 5,040
        // duplicate keys.
        if (process.exitCode() != 1 || out.count("[missing-target]") != kFindingMenus * (kFindingButtons - 1) ||
            out.count("[duplicate-key]") != kFindingMenus * (kFindingButtons - 2)) {
            state.SkipWithError("quilcheck did not report every missing document and shared access key");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - started).count());
    }
    // A menu has 19 missing targets and 18 duplicate keys, 37 in all, which is 2 * 20 - 3; 280
    // menus make 10,360.
    state.counters["findings"] = kFindingMenus * (2 * kFindingButtons - 3);
}
BENCHMARK(BM_ManyFindingsProcess)
    ->Name("check_findings/10000")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
// The same process with nothing to find, for the start-up it shares.
void BM_ManyFindingsBare(benchmark::State& state)
{
    runQuilcheck(state, {QStringLiteral("--version")}, false);
}
BENCHMARK(BM_ManyFindingsBare)
    ->Name("check_findings/bare")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// 1,000 menus in a program folder of 100,000 files, against listing the same tree with find(1): the checker's
// cost grows with the menus and the files, never with their product.
constexpr int kBigMenus = 1000;
constexpr int kBigFiles = 100000;

class BigFolderCd {
public:
    BigFolderCd()
    {
        const QString root = dir_.path();
        const QString folder = root + QStringLiteral("/Quillora");
        QDir(root).mkpath(QStringLiteral("Quillora"));
        QDir(root).mkpath(QStringLiteral("docs"));
        writeBytes(root + QStringLiteral("/Autorun.inf"), "[autorun]\r\nopen=Quillora\\Quillora.exe\r\n");
        writeBytes(folder + QStringLiteral("/Quillora.exe"), "stand-in");
        writeBytes(root + QStringLiteral("/docs/guide.txt"), "A page.\r\n");
        for (const char* name : {"/logo.bmp", "/logo1.bmp", "/logo2.bmp"})
            QFile::copy(QStringLiteral(QUILLORA_DEMO_FOLDER "/logo.bmp"), folder + QLatin1String(name));
        // Empty files named file000000.txt to file099999.txt. No menu refers to them; they only
        // make the folder large.
        for (int f = 0; f < kBigFiles; ++f)
            writeBytes(folder + QStringLiteral("/file%1.txt").arg(f, 6, 10, QLatin1Char('0')), "");
        // Four digits this time: k = 7 gives quil0007.ini, and k = 999 gives quil0999.ini.
        const auto name = [](int k) {
            return k == 0 ? std::string("Quillora.ini") : "quil" + std::to_string(10000 + k).substr(1) + ".ini";
        };
        for (int k = 0; k < kBigMenus; ++k) {
            menudef::MenuLines menu{"Menu " + std::to_string(k), "logo.bmp", "2", "20", "0", "-1", "-1", "-1", "", {}};
            // Again a ring, so the checker has to follow all 1,000 menus. The other targets are
            // the same in every menu.
            menu.buttons.push_back({"&Next", "25", name((k + 1) % kBigMenus), "", "0"});
            menu.buttons.push_back({"&Guide", "25", "\\docs\\guide.txt", "", "0"});
            menu.buttons.push_back({"&Web", "25", "http://www.example.com/", "", "0"});
            menu.buttons.push_back({"E&xit", "25", "", "", "1"});
            writeBytes(folder + QLatin1Char('/') + QString::fromStdString(name(k)),
                       menudef::writeMenu(menu, "Quillora Menu Editor").value());
        }
    }
    QString root() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

BigFolderCd& bigFolderCd()
{
    static BigFolderCd made;
    return made;
}

// Times a program from start to end and accepts only the given exit code. The output goes to the
// null device, so this process spends no time on collecting it. The exit status is tested as well,
// because the exit code means nothing after a crash.
void timedProcess(benchmark::State& state, const QString& program, const QStringList& arguments, int status)
{
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        const auto started = Clock::now();
        process.start(program, arguments);
        process.waitForFinished(120000);
        const auto ended = Clock::now();
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != status) {
            state.SkipWithError("the process did not end as expected");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - started).count());
    }
}

void BM_BigFolderOurs(benchmark::State& state)
{
    const QString root = bigFolderCd().root();
    // The frames are information, so the check ends clean.
    timedProcess(state, QStringLiteral(QUILCHECK_PROGRAM),
                 {QStringLiteral("--drives"), QStringLiteral("D=") + root, root + QStringLiteral("/Quillora")}, 0);
}
void BM_BigFolderFind(benchmark::State& state)
{
    // The shell takes the argument after the command text as $0, so the path reaches find as one
    // quoted word. The status tested is that of wc, the last command in the pipe.
    timedProcess(state, QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("find \"$0\" | wc -l"), bigFolderCd().root()}, 0);
}
BENCHMARK(BM_BigFolderOurs)
    ->Name("check_big_folder/ours")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigFolderFind)
    ->Name("check_big_folder/find")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace quillora::bench
