// The editor's figures: start-up with the demo menu loaded and the preview laid out, load plus save of a
// 20-button menu, the preview relayout of 20 buttons, and one move of a right-button drag over the preview.
#include "Bench.h"
#include "WidgetTree.h"

#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/PreviewWindow.h"
#include "platform/Controls.h"
#include "platform/Paths.h"
#include "platform/Program.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace quillora::bench {

namespace {

// Times the editor's start-up, loading, saving, layout, dragging and typing, mostly beside plain
// Qt widgets doing like work. StartedEditor runs one editor inside this process; editorOnMenu20
// starts it on the 20-button menu and ends the program unless all the buttons are there.
// BarePreview and loadSaveBare are the plain side, and the start-up pair uses a rebuilt widget
// tree instead. Set-up stays outside the timed loops, except at start-up, where construction is
// the thing measured, up to the first frames that FrameClock sees. The typing runs swap the
// program folder through the environment and must put it back.
class StartedEditor : public Program {
public:
    // The process number in the lock's name keeps benchmark processes that run side by side from
    // shutting each other out. Two editors alive at once in one process would share the name, so
    // each benchmark holds just one at a time.
    explicit StartedEditor(const QString& commandLine = {})
        : instance_(QStringLiteral("quillora-bench-editor-%1").arg(QCoreApplication::applicationPid()))
    {
        platform::setProgramTitle(QStringLiteral("Quillora Menu Editor"));
        window_ = editor::EditorWindow::start(state_, instance_, commandLine);
        // Without a window there is nothing to measure, and windows() would dereference null, so
        // the whole program ends here.
        if (!window_) {
            std::fprintf(stderr, "the editor did not start: another copy holds its lock\n");
            std::exit(1);
        }
    }
    std::vector<QWidget*> windows() override { return {window_.get(), &window_->preview()}; }
    editor::EditorWindow& window() { return *window_; }
    editor::PreviewWindow& preview() { return window_->preview(); }
    editor::EditorState& state() { return state_; }

private:
    // Members are destroyed in reverse order, so the window goes first, while the state and the
    // lock it was started with still exist. Keep it last.
    platform::SingleInstance instance_;
    editor::EditorState state_;
    std::unique_ptr<editor::EditorWindow> window_;
};

// The editor on the 20-button menu, shown and laid out.
std::unique_ptr<StartedEditor> editorOnMenu20()
{
    auto started = std::make_unique<StartedEditor>(QString::fromLatin1(kMenu20));
    waitShown(started->windows());
    // A menu that loaded only in part would give less work and a flattering figure, so anything
    // but 20 buttons ends the program.
    if (started->window().buttonCount() != kButtons) {
        std::fprintf(stderr, "the benchmark menu did not load: %d buttons\n", started->window().buttonCount());
        std::exit(1);
    }
    return started;
}

void BM_StartupEditorOurs(benchmark::State& state)
{
    for (auto _ : state) {
        // FrameClock keeps its notes by window address, and a new window may land where the last
        // pass's window was. Without the reset its first frame could seem flushed before it was
        // painted.
        FrameClock::instance().reset();
        const Clock::time_point start = Clock::now();
        StartedEditor started;
        const Clock::time_point flushed = FrameClock::instance().waitFlushed(started.windows());
        // The editor is still alive here and is torn down at the end of the pass, so closing it
        // does not count.
        state.SetIterationTime(std::chrono::duration<double>(flushed - start).count());
        state.counters["widgets"] = widgetCount(&started.window()) + widgetCount(&started.preview());
    }
}

// The same widget trees in plain Qt, built from the dump of our two windows.
void BM_StartupEditorBare(benchmark::State& state)
{
    // The dump is made and parsed before the loop; the timed part builds and shows widgets but
    // reads no file.
    const QString tree = treeFile(QStringLiteral("editor"));
    const QJsonArray parsed = readWidgetTree(tree);
    for (auto _ : state) {
        FrameClock::instance().reset();
        const Clock::time_point start = Clock::now();
        const auto windows = buildWidgetTree(parsed);
        const Clock::time_point flushed = FrameClock::instance().waitFlushed(showAll(windows));
        state.SetIterationTime(std::chrono::duration<double>(flushed - start).count());
    }
    state.counters["widgets"] = treeWidgetCount(tree);
}

// The smallest Qt stand-in for the preview: a picture, 20 buttons and the three marker bars.
class BarePreview : public QWidget {
public:
    BarePreview()
    {
        // A member with a parent: it is destroyed before the QWidget base and takes itself off the
        // parent's list, so it is not deleted twice. The buttons and lines made with new are left
        // for the parent to delete.
        picture.setParent(this);
        picture.setGeometry(2, 0, 273, 225);
        for (int i = 0; i < kButtons; ++i) {
            buttons[i] = new QPushButton(QStringLiteral("Button &%1").arg(i + 1), this);
            // Mouse moves are sent to the buttons, so the preview sees them only through this
            // filter.
            buttons[i]->installEventFilter(this);
        }
        for (QFrame*& line : lines) {
            line = new QFrame(this);
            line->setAutoFillBackground(true);
            line->setPalette(QPalette(palette().color(QPalette::Highlight)));
            line->hide();
        }
        relayout();
        show();
    }

    void relayout()
    {
        // The picture ends at 225, so the first button starts at 229, and at height 25 and gap 2
        // the others follow every 27: 256, 283 and so on. After 20 buttons top is 769 and the
        // window 277 by 773. With firstHeight 26 the 19 lower buttons and the window's bottom edge
        // move down by one.
        int top = picture.y() + picture.height() + 4;
        for (QPushButton* button : buttons) {
            const int height = button == buttons[0] ? firstHeight : 25;
            button->setGeometry(2, top, picture.width(), height);
            button->setVisible(true);
            top += height + gap;
        }
        resize(picture.width() + 4, top + 4);
        move(400, 100);
    }

    QLabel picture;
    std::array<QPushButton*, kButtons> buttons{};
    std::array<QFrame*, 3> lines{};
    int gap = 2;
    int firstHeight = 25;

protected:
    // The drag's move: find the band under the pointer and put the marker there.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the button that got the event. Adding that button's y gives
        // the height in the preview, which is what the bands are compared in, even when the
        // pointer is outside the button.
        const int y = static_cast<QWidget*>(watched)->y() + static_cast<int>(mouse->position().y());
        for (QPushButton* button : buttons) {
            // A button's band takes in the gap under it. The marker goes to its top edge from the
            // upper half, and to its bottom edge from the lower half or the gap.
            if (y > button->y() && y < button->y() + button->height() + gap) {
                const int marker =
                    y < button->y() + button->height() / 2 ? button->y() : button->y() + button->height();
                // The long bar is 4 high and the two end pieces are 16 high; taking off 2 and 8
                // centres all three on the marker's height.
                lines[2]->setGeometry(0, marker - 2, width(), 4);
                lines[0]->setGeometry(0, marker - 8, 4, 16);
                lines[1]->setGeometry(width() - 8, marker - 8, 4, 16);
                for (QFrame* line : lines)
                    line->show();
                break;
            }
        }
        // Moves stop here and the button does not handle them too; all other events went on to it
        // above.
        return true;
    }
};

// The first button's height alternates, so every relayout moves all the buttons under it.
void BM_RelayoutOurs(benchmark::State& state)
{
    const auto started = editorOnMenu20();
    // Refers into the loaded menu itself, so the loop changes the text without going through the
    // editor's fields. A menu loaded inside the loop could leave the reference dangling.
    std::string& first = started->state().menu.buttons[0].height;
    int n = 0;
    for (auto _ : state) {
        first = ++n % 2 ? "26" : "25";
        started->preview().relayout();
    }
}

void BM_RelayoutBare(benchmark::State& state)
{
    BarePreview preview;
    waitShown({&preview});
    int n = 0;
    for (auto _ : state) {
        preview.firstHeight = ++n % 2 ? 26 : 25;
        preview.relayout();
    }
}

// sendEvent handles the event before it returns, so the work falls inside the timed pass and the
// event can live on the stack. For a move, button is none and buttons holds what is pressed; for a
// release, buttons is what is still down.
void sendMouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Moves alternate between two bands, so every move places the marker anew.
void BM_DragMoveOurs(benchmark::State& state)
{
    const auto started = editorOnMenu20();
    QWidget* pressed = started->preview().findChild<QPushButton*>(QStringLiteral("LButton[5]"));
    // The press starts the drag and comes before the loop, so that the passes time moves alone.
    sendMouse(pressed, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    int n = 0;
    for (auto _ : state) {
        const QPointF at(10, (++n % 2) ? 10 + 27 * 3 : 10 - 27 * 2);
        sendMouse(pressed, QEvent::MouseMove, at, Qt::NoButton, Qt::RightButton);
    }
    // Released where it was pressed: the button stays where it is.
    sendMouse(pressed, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::RightButton);
    sendMouse(pressed, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::NoButton);
}

void BM_DragMoveBare(benchmark::State& state)
{
    BarePreview preview;
    waitShown({&preview});
    // No press is needed here: the filter acts on each move, whatever came before.
    QWidget* pressed = preview.buttons[5];
    int n = 0;
    for (auto _ : state) {
        // Button 5 starts at 229 + 5 x 27 = 364. Odd passes give 10 + 81 = 91, so 455, in the
        // upper half of button 8 and marked at 445; even passes give 10 - 54 = -44, so 320, in the
        // upper half of button 3 and marked at 310.
        const QPointF at(10, (++n % 2) ? 10 + 27 * 3 : 10 - 27 * 2);
        sendMouse(pressed, QEvent::MouseMove, at, Qt::NoButton, Qt::RightButton);
    }
}

void BM_LoadSaveOurs(benchmark::State& state)
{
    const auto started = editorOnMenu20();
    editor::EditorWindow& window = started->window();
    for (auto _ : state) {
        // Named again in each pass, so that every load starts from the same file name whatever the
        // pass before left there.
        window.currentFileName = QString::fromLatin1(kMenu20);
        window.loadMenu();
        if (!window.saveMenu()) {
            state.SkipWithError("the menu could not be saved");
            break;
        }
    }
}

// Load alone: the save's share of load_save is mostly the file system's sync of the new file.
void BM_LoadOurs(benchmark::State& state)
{
    const auto started = editorOnMenu20();
    editor::EditorWindow& window = started->window();
    for (auto _ : state) {
        window.currentFileName = QString::fromLatin1(kMenu20);
        window.loadMenu();
    }
}

// The same file work with plain Qt: read, split into lines, fill the fields and buttons, lay the buttons
// out, then build the text again and write it atomically.
void loadSaveBare(benchmark::State& state, bool save)
{
    BarePreview preview;
    // The fields and scroll bars are filled but never shown, so they cost their value changes and
    // no painting.
    QLineEdit caption;
    QLineEdit bitmap;
    QLineEdit name;
    QScrollBar count;
    QScrollBar gap;
    count.setRange(1, 20);
    gap.setRange(0, 20);
    waitShown({&preview});
    const QString path = QDir(folder()).filePath(QString::fromLatin1(kMenu20));
    for (auto _ : state) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the menu");
            break;
        }
        // Splitting at the carriage return leaves the line feed at the head of the next piece, and
        // line() strips it. Two lines "A" and "B" give three pieces: "A", "\nB" and "\n". An index
        // past the end gives an empty text, so a short file is no error here.
        const QList<QByteArray> lines = in.readAll().split('\r');
        const auto line = [&](qsizetype i) {
            return i < lines.size() ? QString::fromLatin1(lines[i].startsWith('\n') ? lines[i].mid(1) : lines[i])
                                    : QString();
        };
        name.setText(QString::fromLatin1(kMenu20));
        caption.setText(line(1));
        bitmap.setText(line(2));
        gap.setValue(line(3).toInt());
        for (int i = 0; i < kButtons; ++i)
            preview.buttons[i]->setText(line(10 + 5 * i));
        count.setValue(kButtons);
        preview.relayout();
        if (!save)
            continue;

        // The piece after the final line end is no line.
        QByteArray out;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            out += line(i).toLatin1() + "\r\n";
        // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
        // leaves the old menu whole. The next pass reads what this one wrote, so the text has to
        // come out unchanged.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
            state.SkipWithError("cannot write the menu");
            break;
        }
    }
}

void BM_LoadSaveBare(benchmark::State& state)
{
    loadSaveBare(state, true);
}
void BM_LoadBare(benchmark::State& state)
{
    loadSaveBare(state, false);
}

// One keystroke in the bitmap box, typing a name no file has yet: each one asks whether the file is there.
// Keys alternate between a letter and Backspace, so the text, and the work, stays the same.
void keystroke(benchmark::State& state, const QString& programFolder)
{
    // Folder and reload come before the editor is started, so that it finds its menu in the folder
    // under test.
    qputenv("QUILLORA_FOLDER", QFile::encodeName(programFolder));
    platform::reloadEnvironment();
    {
        const auto started = editorOnMenu20();
        auto* box = started->window().findChild<platform::AnsiLineEdit*>(QStringLiteral("Text1"));
        box->setFocus();
        box->setText(QStringLiteral("newlog"));
        // With the cursor at the end, odd passes add the o to make newlogo and even passes take it
        // off again.
        box->setCursorPosition(static_cast<int>(box->text().size()));
        int n = 0;
        for (auto _ : state) {
            const bool letter = ++n % 2 != 0;
            const int key = letter ? Qt::Key_O : Qt::Key_Backspace;
            const QString text = letter ? QStringLiteral("o") : QString();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(box, &release);
        }
        // Which of the two names is left depends on whether the number of passes was even or odd.
        if (box->text() != QLatin1String("newlog") && box->text() != QLatin1String("newlogo"))
            state.SkipWithError("the keys did not reach the bitmap box");
    }
    // The editor is already closed by the end of the block above. The benchmarks that run later
    // load their menu from folder().
    qputenv("QUILLORA_FOLDER", QFile::encodeName(folder()));
    platform::reloadEnvironment();
}

void BM_Keystroke6(benchmark::State& state)
{
    keystroke(state, folder());
}
void BM_Keystroke5000(benchmark::State& state)
{
    keystroke(state, bigFolder());
}

// Only the start-up pair hands in its own times, to leave out the tearing down of the windows; the
// others are timed by the library over the whole loop body.
BENCHMARK(BM_StartupEditorOurs)->Name("startup/editor/ours")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupEditorBare)->Name("startup/editor/bare")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSaveOurs)->Name("load_save/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSaveBare)->Name("load_save/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadOurs)->Name("load/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBare)->Name("load/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayoutOurs)->Name("relayout/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayoutBare)->Name("relayout/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragMoveOurs)->Name("drag_move/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragMoveBare)->Name("drag_move/bare")->Unit(benchmark::kMicrosecond);
// These two have no plain Qt partner: they are read against each other, to show whether a
// keystroke costs more in a fuller folder.
BENCHMARK(BM_Keystroke6)->Name("keystroke/6_files")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke5000)->Name("keystroke/5000_files")->Unit(benchmark::kMicrosecond);

} // namespace

// Returns as soon as the editor is made; waiting for its windows to be painted is left to the
// caller.
std::unique_ptr<Program> startEditor()
{
    auto started = std::make_unique<StartedEditor>();
    return started;
}

std::unique_ptr<Program> startEditorOn(const QString& fileName)
{
    return std::make_unique<StartedEditor>(fileName);
}

} // namespace quillora::bench
