#pragma once
// The one way both programs save a menu: the name check, the file's text, the atomic write and the messages.

#include "menudef/Menu.h"

#include <QString>
#include <functional>

class QWidget;

namespace quillora::platform {

// Writes the menu as the file name (a bare name) in the program folder, with the program's title and version
// in its header. On success onWritten runs and then "Menu successfully created and saved." is shown; on
// failure the write-failure message is shown with the reason. A value holding a line break is refused with a message
// that names it, and nothing is written. True when the file was written.
bool saveMenuFile(QWidget* parent, const menudef::Menu& menu, const QString& fileName,
                  const std::function<void()>& onWritten = {});

// "Unable to write, please check filename entered and try again" in a plain box, and the reason when there is one.
void showWriteFailed(QWidget* parent, const QString& reason = {});

} // namespace quillora::platform
