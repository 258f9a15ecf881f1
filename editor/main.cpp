// Quiledit, the Quillora menu editor.
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "platform/Program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quillora::platform::setProgramTitle(QStringLiteral("Quillora Menu Editor"));
    quillora::editor::EditorState state;
    quillora::editor::EditorWindow window(state);
    window.show();
    return app.exec();
}
