#pragma once
// What a button's command does on this machine, with the program folder's drive standing for the CD.

#include <QString>

namespace quillora::player {

enum class TargetKind { Exit, SubMenu, Program, Document, Folder, WebPage };

struct CommandTarget {
    TargetKind kind = TargetKind::Exit;
    QString target;   // the Windows path, the web address or the menu file's name
    QString hostPath; // where it lies on this machine; empty when it is not there
    // Why the command cannot be followed here, with its stable code; both empty when it can.
    QString problem;
    QString code;

    bool found() const { return problem.isEmpty(); }
};

// Resolves a command as the menu program would run it from programFolder (a Windows path):
// "\path" on the CD's drive (the program folder's), "X:\path" as it stands, a bare "quil*.ini" name
// as a sub-menu, other names in the program folder, addresses with a scheme as web pages.
CommandTarget resolveCommand(const QString& command, const QString& programFolder);

// "would open D:\docs\guide.txt — /srv/cd-image/docs/guide.txt", what a click shows; argument only for programs.
QString wouldText(const CommandTarget& target, const QString& argument);

// The same in the present tense for the status line ("opens D:\docs\guide.txt — …").
QString actionText(const CommandTarget& target, const QString& argument, bool mainMenu);

} // namespace quillora::player
