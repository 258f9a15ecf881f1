// Quilplay's sub-menu switch: a click that opens the next menu, timed from the click to the menu laid out, in a
// folder of 1,000 menus each reachable from the first, and in one of 100,000 files. The window checks the menu
// it enters, not every menu reachable from it, so neither the menus nor the folder's files add to a switch.
#include "Bench.h"

#include "menudef/MenuFile.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "player/PlayerWindow.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace quillora::bench {

namespace {

// A CD whose program folder holds a chain of menus (each one's first button opens the next) and filler files.
class SwitchCd {
public:
    SwitchCd(int menus, int fillerFiles)
    {
        const QString folder = programFolder();
        QDir(dir_.path()).mkpath(QStringLiteral("Quillora/docs"));
        QFile::copy(QStringLiteral(QUILLORA_DEMO_FOLDER "/logo.bmp"), folder + QStringLiteral("/logo.bmp"));
        writeBytes(dir_.path() + QStringLiteral("/Quillora/docs/guide.txt"), "A guide.\r\n");
        for (int k = 0; k < menus; ++k) {
            menudef::MenuLines menu{"Menu " + std::to_string(k), "logo.bmp", "2", "20", "0", "-1", "-1", "-1", "", {}};
            menu.buttons.push_back({"&Next", "25", name((k + 1) % menus), "", "0"});
            menu.buttons.push_back({"&Guide", "25", "\\Quillora\\docs\\guide.txt", "", "0"});
            menu.buttons.push_back({"&Web", "25", "http://www.example.com/", "", "0"});
            menu.buttons.push_back({"E&xit", "25", "", "", "0"});
            writeBytes(folder + QLatin1Char('/') + QString::fromStdString(name(k)),
                       menudef::writeMenu(menu, "Quillora Menu Editor").value());
        }
        for (int f = 0; f < fillerFiles; ++f)
            writeBytes(folder + QStringLiteral("/file%1.dat").arg(f), "");
        // A folder as a disc holds it, unchanged for a while: the look-up keeps the listing of a folder only
        // once its time is far enough behind to tell a later change from it.
        for (const QString& made : {folder, folder + QStringLiteral("/docs"), dir_.path()})
            std::filesystem::last_write_time(made.toStdString(),
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    QString root() const { return dir_.path(); }
    QString programFolder() const { return dir_.path() + QStringLiteral("/Quillora"); }

private:
    static std::string name(int k) { return k == 0 ? "Quillora.ini" : "quil" + std::to_string(k) + ".ini"; }
    QTemporaryDir dir_;
};

// The program folder and the drive table of one CD while it lives.
class OnCd {
public:
    explicit OnCd(const SwitchCd& cd) : folder_(qgetenv("QUILLORA_FOLDER")), drives_(qgetenv("QUILLORA_DRIVES"))
    {
        qputenv("QUILLORA_FOLDER", cd.programFolder().toLocal8Bit());
        qputenv("QUILLORA_DRIVES", (QStringLiteral("D=") + cd.root()).toLocal8Bit());
        platform::reloadEnvironment();
    }
    ~OnCd()
    {
        qputenv("QUILLORA_FOLDER", folder_);
        qputenv("QUILLORA_DRIVES", drives_);
        platform::reloadEnvironment();
    }

private:
    QByteArray folder_;
    QByteArray drives_;
};

void runSwitch(benchmark::State& state, const SwitchCd& cd)
{
    const OnCd on(cd);
    player::PlayOptions options;
    options.fileName = QStringLiteral("Quillora.ini");
    options.today = QDate(2026, 1, 1);
    player::PlayerWindow window(options);
    if (!window.start()) {
        state.SkipWithError("Quilplay did not start on the folder");
        return;
    }
    waitShown({&window});
    auto* next = window.findChild<QPushButton*>(QStringLiteral("LButton[0]"));
    auto* back = window.findChild<QPushButton*>(QStringLiteral("BackButton"));
    for (auto _ : state) {
        const auto started = Clock::now();
        next->click();
        const auto ended = Clock::now();
        if (window.menuTrail().size() != 2) {
            state.SkipWithError("the click did not open the next menu");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - started).count());
        back->click();
    }
}

void BM_SwitchMenus(benchmark::State& state)
{
    static const SwitchCd cd(1000, 0);
    runSwitch(state, cd);
}
void BM_SwitchFiles(benchmark::State& state)
{
    static const SwitchCd cd(2, 100000);
    runSwitch(state, cd);
}
BENCHMARK(BM_SwitchMenus)->Name("player_switch_1000_menus/ours")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchFiles)->Name("player_switch_100000_files/ours")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace quillora::bench
