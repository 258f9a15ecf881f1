// Not a test: prints where Quilplay's window puts the title bitmap and each button of the menus named, as
// Quillora.exe's --layout option writes them, so the two programs' geometry can be compared line for line.
//   quillora_player_layout FOLDER MENU.ini...
#include "platform/CommandLine.h"
#include "platform/Program.h"
#include "player/CommandLine.h"
#include "player/PlayerWindow.h"

#include <QApplication>
#include <QPushButton>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace quillora;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: quillora_player_layout FOLDER MENU.ini...\n", stderr);
        return 2;
    }
    platform::useProgramFolder(arguments.at(1));
    for (const QString& menu : arguments.mid(2)) {
        player::PlayOptions options;
        options.fileName = menu;
        player::PlayerWindow window(options);
        QString problem;
        if (!window.start(&problem)) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
        const auto line = [](const char* what, const QRect& r) {
            std::printf("%s %d %d %d %d\n", what, r.x(), r.y(), r.width(), r.height());
        };
        // The controls by their design names, as the tests reach them.
        const auto* area = window.findChild<QWidget*>(QStringLiteral("MenuArea"));
        const auto* picture = window.findChild<QWidget*>(QStringLiteral("Picture1"));
        if (!area || !picture) {
            std::fputs("Quilplay's window has no MenuArea or Picture1\n", stderr);
            return 1;
        }
        std::printf("menu %s\n", qPrintable(menu));
        std::printf("inner %d %d\n", area->width(), area->height());
        line("picture", picture->geometry());
        for (int i = 0; i < player::PlayerWindow::kButtons; ++i) {
            const auto* button = window.findChild<QPushButton*>(QStringLiteral("LButton[%1]").arg(i));
            if (button && !button->isHidden())
                line(qPrintable(QStringLiteral("button %1").arg(i + 1)), button->geometry());
        }
        window.close();
    }
    return 0;
}
