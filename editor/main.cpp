// Quiledit, the Quillora menu editor.
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "platform/Program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quillora::platform::setProgramTitle(QStringLiteral("Quillora Menu Editor"));
    quillora::platform::SingleInstance instance;
    quillora::editor::EditorState state;
    // A second copy ends at once, before it shows or writes anything.
    const auto window = quillora::editor::EditorWindow::start(state, instance, quillora::platform::commandLine());
    if (!window)
        return 0;
    return app.exec();
}
