#pragma once
// The editor's window icons, from the program's own resources.

#include <QIcon>

namespace quillora::editor {

QIcon editorIcon();
// The preview's icon, which the dialogs share with it.
QIcon previewIcon();
// The picture the preview shows until a title bitmap is loaded, as a resource path (decoded only when shown).
QString placeholderPicturePath();

} // namespace quillora::editor
