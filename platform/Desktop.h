#pragma once
// Opening documents, folders and web pages with the desktop's own programs.

#include <QUrl>
#include <functional>

namespace quillora::platform {

// Opens a local file, folder or web address with the program the desktop chooses for it.
// False when the desktop refused it.
bool openWithDesktop(const QUrl& url);

// What to tell the user when the desktop could not open `what`, naming the piece that is missing: on Linux
// xdg-open (the package xdg-utils) when it is not on PATH, else a program for that kind of file.
QString desktopOpenFailure(const QString& what);

namespace testing {
// Replaces the desktop (tests must never start real programs); its answer stands for the desktop's.
// nullptr restores it.
void setDesktopOpenHook(std::function<bool(const QUrl& url)> hook);
} // namespace testing

} // namespace quillora::platform
