#pragma once
// The editor's program-level values: the one menu every editor window edits, and the button the
// Button Properties dialog edits. One object of it is owned by the editor program and handed to its windows.

#include "menudef/Menu.h"

namespace quillora::editor {

inline constexpr int kPreviewButtons = menudef::kMaxButtons; // the preview buttons

struct EditorState {
    EditorState() { menu.buttons.assign(kPreviewButtons, menudef::blankButton()); }

    // Its buttons are the store of the 20 preview buttons: the first "number of buttons" of them are the
    // menu's, the others keep their data while hidden.
    menudef::Menu menu;
    int currentButton = 0; // the current button index
};

} // namespace quillora::editor
