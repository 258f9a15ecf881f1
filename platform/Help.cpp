/*
 * Keeps one help file path for the whole program and opens that file when F1 is pressed. The
 * application-wide filter reads the path again at each key press, so a later registration takes
 * effect without a second filter. While the path is empty, F1 passes on to the windows.
 */
#include "platform/Help.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QKeyEvent>

namespace quillora::platform {

namespace {

QString& help()
{
    static QString h;
    return h;
}

// F1 anywhere in the application: seen by the application-wide filter before any window handles it.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || help().isEmpty())
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        // A held F1 opens the help once; its repeats are still swallowed by the return below.
        if (!key->isAutoRepeat()) {
            const QString manual = fileExists(help()) ? QString() : installedManual();
            shellOpen(QApplication::activeWindow(), manual.isEmpty() ? help() : manual, programFolder().left(2), 1);
        }
        return true;
    }
};

} // namespace

QString helpFilePath()
{
    return joinPath(programFolder(), QStringLiteral("Quillora.hlp"));
}

void registerHelpFile(const QString& windowsPath)
{
    help() = windowsPath;
    static HelpKeyFilter* filter = nullptr;
    // A call made before the application object exists keeps the path only; a later call then
    // installs the filter.
    if (!filter && QCoreApplication::instance()) {
        filter = new HelpKeyFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

QString helpFile()
{
    return help();
}

} // namespace quillora::platform
