#pragma once
// What the benchmarks share. Most figures are a pair of benchmarks named "<figure>/ours" and "<figure>/bare":
// our program's code, and plain Qt code doing the same toolkit work; main.cpp prints their ratios last,
// with the other ratios the goals are set in (whole processes, folder sizes, the reader).

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillora::bench {

// The benchmarks' program folder (host path): a copy of the demo folder, its flag file, and a 20-button menu.
// Six files and one folder.
QString folder();
// The same program folder with 4,994 more files in it: 5,000 files.
QString bigFolder();
// Working folders to start from: an empty one, and one of 3,000 sub-folders and 3,000 files.
QString emptyWorkingFolder();
QString fullWorkingFolder();
// The scratch folder for widget trees and other files made during the run.
QString scratchPath(const QString& name);
// Writes a file whole, or ends the benchmark: a figure over a half-written file would mean nothing.
void writeBytes(const QString& path, const std::string& bytes);

inline constexpr const char* kMenu20 = "quilbench.ini";
inline constexpr int kButtons = 20;

using Clock = std::chrono::steady_clock; // the same clock in every process of the machine

// Lets events run until every window is exposed and has painted once.
void waitShown(const std::vector<QWidget*>& windows);

// Notes when each window's first frame was flushed: its window painted and that frame handed to the window
// system. Fed by the benchmark program's QApplication, which sees every event before and after it is handled.
class FrameClock {
public:
    static FrameClock& instance();
    // Forgets what was painted and flushed so far (before starting windows anew).
    void reset();
    // Lets events run until every window has flushed its first frame; returns when the last of them did.
    Clock::time_point waitFlushed(const std::vector<QWidget*>& windows);

    // Runs `then` once, with the time of the last first frame, as soon as every window has flushed one, inside
    // the event that flushed it (at once when they all have).
    void whenFlushed(const std::vector<QWidget*>& windows, std::function<void(Clock::time_point)> then);

    void handled(QObject* receiver, int eventType);

private:
    bool allFlushed(const std::vector<QWidget*>& windows) const;
    Clock::time_point lastFlush(const std::vector<QWidget*>& windows) const;
    std::vector<QWidget*> waitingFor_;
    std::function<void(Clock::time_point)> onAllFlushed_;
    std::map<const QObject*, bool> painted_; // a window painted since its last flush
    std::map<const QObject*, Clock::time_point> flushed_;
};

// The window itself and every widget inside it.
int widgetCount(const QWidget* window);

// One of our programs started as its main() starts it, its windows shown.
class Program {
public:
    virtual ~Program() = default;
    virtual std::vector<QWidget*> windows() = 0;
};
std::unique_ptr<Program> startWizard();
std::unique_ptr<Program> startEditor();
// The editor started on a file of the program folder, as "Quiledit name" starts it.
std::unique_ptr<Program> startEditorOn(const QString& fileName);

// Starts a program ("wizard" or "editor") and writes its windows' widget tree as their first frame has it.
bool dumpStartUpTree(const QString& program, const QString& file);

// The widget tree of a program's start-up windows ("wizard" or "editor"), dumped once per run; the bare
// programs rebuild it.
QString treeFile(const QString& program);

// What a child process of this benchmark program reports: seconds from its start to its first frames flushed,
// and its peak resident memory. arguments: "wizard", "editor", "editor-file" and a file name of the program folder,
// or "bare" and a tree file.
struct ChildFigures {
    double seconds = 0;
    double peakKib = 0;
    double cpuMs = 0; // the child's own processor time to the same frame, less swayed by the machine's load
};
ChildFigures runChild(const QStringList& arguments, const QString& workingFolder);
// The instructions a child runs from its start to its first frames flushed, counted by callgrind; 0 without
// valgrind.
double childInstructions(const QStringList& arguments, const QString& workingFolder);
bool haveValgrind();

// Peak resident memory of this process (KiB), and a way to start counting it afresh (Linux).
long peakResidentKib();
long residentKib();
void resetPeakResident();

} // namespace quillora::bench
