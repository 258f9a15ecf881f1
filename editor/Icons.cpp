#include "editor/Icons.h"

// Resources of a static library must be registered by hand, from the global namespace.
static void initEditorResources()
{
    Q_INIT_RESOURCE(editor);
}

namespace quillora::editor {

namespace {

QString resource(const char* name)
{
    static const bool registered = [] {
        initEditorResources();
        return true;
    }();
    (void)registered;
    return QStringLiteral(":/editor/images/") + QLatin1String(name);
}

} // namespace

QIcon editorIcon()
{
    return QIcon(resource("quiledit.png"));
}

QIcon previewIcon()
{
    // One icon for the preview and all its dialogs; it lives as long as the program.
    static const QIcon* const icon = new QIcon(resource("preview.png"));
    return *icon;
}

QString placeholderPicturePath()
{
    return resource("placeholder.png");
}

} // namespace quillora::editor
