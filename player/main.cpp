// Quilplay, the Quillora menu player.
#include "platform/Paths.h"
#include "platform/Program.h"
#include "player/CommandLine.h"
#include "player/PlayerWindow.h"

#include <QApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quillora::platform::setProgramTitle(QStringLiteral("Quillora Menu Player"));
    using quillora::player::ParsedCommandLine;
    const ParsedCommandLine parsed = quillora::player::parseCommandLine(app.arguments(), QDate::currentDate());
    if (parsed.outcome == ParsedCommandLine::Outcome::Done) {
        std::fputs(qPrintable(parsed.output), stdout);
        return 0;
    }
    if (parsed.outcome == ParsedCommandLine::Outcome::BadUsage) {
        std::fprintf(stderr, "Quilplay: %s\nTry Quilplay --help.\n", qPrintable(parsed.output));
        return 2;
    }
    if (!parsed.options.folder.isEmpty()) {
        qputenv("QUILLORA_FOLDER", parsed.options.folder.toLocal8Bit());
        quillora::platform::reloadEnvironment();
    }
    quillora::player::PlayerWindow window(parsed.options);
    QString problem;
    if (!window.start(&problem)) {
        std::fprintf(stderr, "Quilplay: %s\n", qPrintable(problem));
        return 1;
    }
    return app.exec();
}
