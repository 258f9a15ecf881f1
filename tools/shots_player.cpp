// Quilplay on the program folder's main menu (the demo's), the pointer on the first button so the status line
// names its target. Without a drive table the program folder stands as drive D:, so CD-form commands resolve.
#include "Shots.h"

#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "player/DiscMaking.h"
#include "player/FindingsWindow.h"
#include "player/PlayerWindow.h"

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDialog>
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
            // The author's desk: what the checker finds in the folder, and the disc image made from it.
            player::FindingsWindow* findings = window.showFindings();
            const QDeadlineTimer deadline(30000);
            while (findings->checking() && !deadline.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            saveShot(findings, outputFolder, QStringLiteral("quilplay-findings"));
            if (player::discMakingBuilt()) {
                player::openMakeDisc(findings);
                if (auto* dialog = findings->findChild<QDialog*>(QStringLiteral("MakeDiscDialog")))
                    saveShot(dialog, outputFolder, QStringLiteral("quilplay-make-disc"));
            }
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
