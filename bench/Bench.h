#pragma once
// What the benchmarks share. Every figure is a pair of benchmarks named "<figure>/ours" and "<figure>/bare":
// our program's code, and the smallest Qt code doing the same toolkit work; main.cpp prints their ratios.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace quillora::bench {

// The benchmarks' program folder (host path): a copy of the demo folder, its flag file, and a 20-button menu.
QString folder();
inline constexpr const char* kMenu20 = "quilbench.ini";
inline constexpr int kButtons = 20;

using Clock = std::chrono::steady_clock; // the same clock in every process of the machine

// Lets events run until every window is exposed and has painted once.
void waitShown(const std::vector<QWidget*>& windows);

// Notes when each window is first painted, however deep inside other handlers that happens.
// Make it before the windows exist: start-up may already let events run.
class FirstPaint : public QObject {
public:
    FirstPaint();
    ~FirstPaint() override;
    // Lets events run until every window has been painted; returns when the last of them was.
    Clock::time_point wait(const std::vector<QWidget*>& windows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<const QObject*, Clock::time_point> painted_;
};

// The window itself and every widget inside it.
int widgetCount(const QWidget* window);

// A bare top-level window of `count` widgets: itself and push buttons in a column.
std::unique_ptr<QWidget> bareWindow(int count);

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

// What a child process of this benchmark program reports: seconds from its start to its windows first
// painted, and its peak resident memory. arguments: "wizard", "editor", "editor-file" and a file name, or "bare"
// and one widget count per window.
struct ChildFigures {
    double seconds = 0;
    double peakKib = 0;
};
ChildFigures runChild(const QStringList& arguments);
// The widget counts of a program's windows, as "bare" arguments.
QStringList bareArguments(Program& program);

} // namespace quillora::bench
