#pragma once
// The editor's program-level values: the settings that have no field in the editor window,
// the button tables beside the preview buttons, and the button the Button Properties dialog edits.
// One object of it is owned by the editor program and handed to its windows.

#include <QString>
#include <array>
#include <cstdint>

namespace quillora::editor {

inline constexpr int kPreviewButtons = 20; // LButton(0..19)
inline constexpr int kTableEntries = 21;   // the tables run 0..20

struct EditorSettings {
    // Never given a value, they are written as the wizard's defaults, so a file is always well formed.
    std::int16_t frameDelay = 20;
    std::int16_t animationStyle = 0;
    std::int16_t expiryYear = -1; // -1: no expiry date
    std::int16_t expiryMonth = -1;
    std::int16_t expiryDay = -1;
    QString expiryMessage; // lines separated by CR LF
};

struct EditorState {
    EditorSettings settings;
    std::array<QString, kTableEntries> command;
    std::array<QString, kTableEntries> argument;
    std::array<std::int16_t, kTableEntries> exitFlag{};
    int currentButton = 0; // the current button index
};

} // namespace quillora::editor
