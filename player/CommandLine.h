#pragma once
// Quilplay's command line: [--folder DIR] [FILE.ini] [--today YYYY-MM-DD] [--open], --help, --version.

#include <QDate>
#include <QString>
#include <QStringList>

namespace quillora::player {

struct PlayOptions {
    QString folder;   // host folder to play from; empty: the program folder as it stands
    QString fileName; // the menu file, a name in that folder
    QDate today;
    bool openForReal = false;
};

struct ParsedCommandLine {
    enum class Outcome { Play, Done, BadUsage };
    Outcome outcome = Outcome::Play;
    PlayOptions options;
    QString output; // help or version text (Done), or the reason (BadUsage)
};

// arguments include the program's name first, as QCoreApplication::arguments() gives them.
ParsedCommandLine parseCommandLine(const QStringList& arguments, const QDate& today);

} // namespace quillora::player
