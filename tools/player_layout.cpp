// Not a test: prints where Quilplay's window puts the title bitmap and each button of the menus named, as
// Quillora.exe's --layout option writes them, so the two programs' geometry can be compared line for line.
//   quillora_player_layout FOLDER MENU.ini...          each menu started on its own
//   quillora_player_layout FOLDER --keys KEYS          Quillora.ini, then the keys typed one by one; each
//                                                       menu shown on the way is printed as it comes
#include "platform/CommandLine.h"
#include "platform/Program.h"
#include "player/CommandLine.h"
#include "player/PlayerWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <cstdio>

namespace {

using quillora::player::PlayerWindow;

// False when the window has not the controls Quilplay's design names.
bool printLayout(const PlayerWindow& window)
{
    // The controls by their design names, as the tests reach them.
    const auto* area = window.findChild<QWidget*>(QStringLiteral("MenuArea"));
    const auto* picture = window.findChild<QWidget*>(QStringLiteral("Picture1"));
    if (!area || !picture) {
        std::fputs("Quilplay's window has no MenuArea or Picture1\n", stderr);
        return false;
    }
    const auto line = [](const QString& what, const QRect& r) {
        std::printf("%s %d %d %d %d\n", qPrintable(what), r.x(), r.y(), r.width(), r.height());
    };
    std::printf("menu %s\n", qPrintable(window.menuTrail().constLast()));
    std::printf("inner %d %d\n", area->width(), area->height());
    line(QStringLiteral("picture"), picture->geometry());
    for (int i = 0; i < PlayerWindow::kButtons; ++i) {
        const auto* button = window.findChild<QPushButton*>(QStringLiteral("LButton[%1]").arg(i));
        if (button && !button->isHidden())
            line(QStringLiteral("button %1").arg(i + 1), button->geometry());
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace quillora;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3 || (arguments.at(2) == QStringLiteral("--keys") && arguments.size() != 4)) {
        std::fputs("usage: quillora_player_layout FOLDER MENU.ini... | FOLDER --keys KEYS\n", stderr);
        return 2;
    }
    platform::useProgramFolder(arguments.at(1));
    const bool keys = arguments.at(2) == QStringLiteral("--keys");
    for (const QString& menu : keys ? QStringList{QStringLiteral("Quillora.ini")} : arguments.mid(2)) {
        player::PlayOptions options;
        options.fileName = menu;
        PlayerWindow window(options);
        QString problem;
        if (!window.start(&problem)) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
        bool ended = false;
        QObject::connect(&window, &PlayerWindow::ended, [&] { ended = true; });
        if (!printLayout(window))
            return 1;
        if (!keys)
            continue;
        // Each key as the user types it into the window; a menu shown anew is printed, as Quillora.exe does.
        for (const QChar key : arguments.at(3)) {
            const QStringList before = window.menuTrail();
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QApplication::sendEvent(target, &press);
            QApplication::processEvents();
            if (ended)
                break;
            if (window.menuTrail() != before && !printLayout(window))
                return 1;
        }
    }
    return 0;
}
