// Quilplay, the Quillora menu player.
#include "menudef/Today.h"
#include "platform/CodePages.h"
#include "platform/CommandLine.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/StartFolder.h"
#include "platform/Terminal.h"
#include "platform/ToolOptions.h"
#include "player/CommandLine.h"
#include "player/PlayerWindow.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace {

using quillora::player::ParsedCommandLine;

// The one clock every program keeps, as a date the command line compares with.
QDate today()
{
    const std::chrono::year_month_day date = quillora::menudef::today();
    return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

// Help, version or a usage error: said on the terminal, and the exit status; nothing when the menu is played.
std::optional<int> answer(const ParsedCommandLine& parsed)
{
    if (parsed.outcome == ParsedCommandLine::Outcome::Done) {
        std::fputs(qPrintable(parsed.output), stdout);
        return 0;
    }
    if (parsed.outcome == ParsedCommandLine::Outcome::BadUsage) {
        std::fputs(qPrintable(quillora::platform::usageText(QStringLiteral("Quilplay"), parsed.output)), stderr);
        return 2;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace quillora;
    platform::keepFileSizeLimitsAsErrors();
    // The command line is read before any window: --help, --version and a bad option answer without a display.
    {
        const QCoreApplication core(argc, argv);
        const ParsedCommandLine parsed = player::parseCommandLine(core.arguments(), today());
        if (const auto status = answer(parsed))
            return *status;
        // Told before any window, as the editor and the wizard tell it.
        if (!parsed.options.folder.isEmpty() && !QFileInfo(parsed.options.folder).isDir()) {
            std::fputs(qPrintable(platform::usageText(QStringLiteral("Quilplay"),
                                                      QStringLiteral("no such folder: ") +
                                                          QDir::toNativeSeparators(parsed.options.folder))),
                       stderr);
            return 2;
        }
        for (const auto& setting : {platform::checkCodePageSetting(), platform::checkDriveSetting()}) {
            if (!setting) {
                std::fprintf(stderr, "Quilplay: %s\n", qPrintable(setting.reason()));
                return 2;
            }
        }
        QCoreApplication::setApplicationName(QStringLiteral("Quilplay"));
        if (!platform::displayAvailable())
            return platform::cannotOpenADisplay(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set"));
    }
    std::optional<platform::DisplayOpening> opening(std::in_place);
    QApplication app(argc, argv);
    opening.reset();
    platform::setProgramTitle(QStringLiteral("Quillora Menu Player"));
    const ParsedCommandLine parsed = player::parseCommandLine(app.arguments(), today());
    if (const auto status = answer(parsed))
        return *status;
    bool chosen = false;
    if (!parsed.options.folder.isEmpty()) {
        platform::useProgramFolder(parsed.options.folder);
    } else if (qEnvironmentVariableIsEmpty("QUILLORA_FOLDER") &&
               platform::isInstalledCopy(QCoreApplication::applicationDirPath())) {
        // An installed copy started from a menu or a shortcut holds no menu of its own: the author picks one.
        platform::StartRequest request;
        request.chooseFolder = true;
        if (const auto status =
                platform::settleStart(request, QStringLiteral("Quilplay: choose the menu folder to play")))
            return *status;
        chosen = true;
    }
    player::PlayerWindow window(parsed.options);
    QString problem;
    if (!window.start(&problem)) {
        std::fprintf(stderr, "Quilplay: %s\n", qPrintable(problem));
        // A folder picked in the chooser was picked on a desktop, where nobody reads standard error.
        if (chosen)
            platform::boxes().message(nullptr, problem, QStringLiteral("Quillora Menu Player"),
                                      platform::Icon::Exclamation, platform::Buttons::Ok);
        return 1;
    }
    return app.exec();
}
