#pragma once
// The programs' command lines (--help, --version, --folder, a file or folder argument) and the choice of
// the program folder they lead to, made before any window exists. QtCore only.

#include <QString>
#include <QStringList>

namespace quillora::platform {

enum class ProgramKind { Wizard, Editor };

// What the command line asks of a start.
struct StartRequest {
    enum class Outcome {
        Start,    // go on and show the windows
        Answered, // --help or --version: text goes to standard output, exit status 0
        BadUsage, // text goes to standard error, exit status 2
    };
    Outcome outcome = Outcome::Start;
    QString text;
    QString programFolder;     // a host folder to work in; empty keeps the program's own folder
    bool chooseFolder = false; // the author must pick the folder first (an installed copy with none given)
    QString fileArgument;      // the editor's menu file argument, for its start-up ("" for none)
};

// An installed copy, wherever it was installed (a writable ~/.local as much as /usr): its programs in bin/
// beside the kit's share/quillora/. Its own folder is never a menu folder.
bool isInstalledCopy(const QString& ownFolder);

class CommandLine {
public:
    explicit CommandLine(ProgramKind kind);

    // arguments: as QCoreApplication::arguments() gives them, the program's name first.
    // folderSetting: QUILLORA_FOLDER's value. ownFolder: the host folder the program lies in.
    // Relative paths are taken from the working folder.
    StartRequest read(const QStringList& arguments, const QString& folderSetting, const QString& ownFolder) const;

    // read() on the running program's own: its arguments, QUILLORA_FOLDER and the folder it lies in.
    StartRequest readRunning() const;

    // The program's name as a terminal user types it ("Quilstart", "Quiledit").
    QString programName() const;

    // True when the arguments ask only for --help or --version, so they can be answered without a display.
    static bool asksForTextOnly(int argc, char** argv);

private:
    ProgramKind kind_;
};

// Makes a host folder the program folder for the rest of the run (as QUILLORA_FOLDER does).
void useProgramFolder(const QString& hostFolder);

} // namespace quillora::platform
