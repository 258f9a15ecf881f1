// Quilplay on the program folder's main menu (the demo's), the pointer on the first button so the status line
// names its target. Without a drive table the program folder stands as drive D:, so CD-form commands resolve.
#include "Shots.h"

#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "player/PlayerWindow.h"

#include <QApplication>
#include <QDate>
#include <QEnterEvent>
#include <QPushButton>

namespace quillora::tools {
namespace {

void shootPlayer(const QString& outputFolder)
{
    const QByteArray oldDrives = qgetenv("QUILLORA_DRIVES");
    if (oldDrives.isEmpty()) {
        const QString host = platform::toHostPath(platform::programFolder());
        qputenv("QUILLORA_DRIVES", QStringLiteral("D=%1").arg(host).toLocal8Bit());
        platform::reloadEnvironment();
    }
    platform::setProgramTitle(QStringLiteral("Quillora Menu Player"));
    {
        player::PlayOptions options;
        options.fileName = QStringLiteral("Quillora.ini");
        options.today = QDate(2026, 1, 1);
        player::PlayerWindow window(options);
        if (window.start()) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            if (auto* first = window.findChild<QPushButton*>(QStringLiteral("LButton[0]")))
                QApplication::sendEvent(first, &enter);
            saveShot(&window, outputFolder, QStringLiteral("quilplay"));
        }
    }
    if (oldDrives.isNull())
        qunsetenv("QUILLORA_DRIVES");
    else
        qputenv("QUILLORA_DRIVES", oldDrives);
    platform::reloadEnvironment();
}

const ShotRegistrar registrar("player", shootPlayer);

} // namespace
} // namespace quillora::tools
