// Not a test: prints where Quilplay's window puts the title bitmap and each button of the menus named, as
// Quillora.exe's --layout option writes them, so the two programs' geometry can be compared line for line.
//   quillora_player_layout FOLDER MENU.ini...
#include "platform/CommandLine.h"
#include "platform/PictureBox.h"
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
        std::printf("menu %s\n", qPrintable(menu));
        std::printf("inner %d %d\n", window.MenuArea->width(), window.MenuArea->height());
        line("picture", window.Picture1->geometry());
        for (int i = 0; i < player::PlayerWindow::kButtons; ++i) {
            const QPushButton* button = window.LButton[static_cast<std::size_t>(i)];
            if (!button->isHidden())
                line(qPrintable(QStringLiteral("button %1").arg(i + 1)), button->geometry());
        }
        window.close();
    }
    return 0;
}
