#pragma once
// Internal to platform: what shell open and top-most windows do alike on every system (platform/Shell.cpp).

#include "platform/Shell.h"

namespace quillora::platform::detail {

// Hands the call to the test hook when one is set: true when the hook took it, and the system is not to be asked.
bool takenByTestHook(const testing::ShellCall& call);

// Shows the window on top, not activated, at a place given for its outer frame (as the window systems' own
// placement calls take it).
void showOnTop(QWidget* window, const QRect& pixels);

} // namespace quillora::platform::detail
