#pragma once
// The face every window was laid out for.

#include <QFont>
#include <QStringList>

class QWidget;

namespace quillora::platform {

// MS Sans Serif 8 where it exists; elsewhere a face of nearly the same widths stands in (Arial and its
// metric twins), and only then the base face.
QFont designFont(const QFont& base);

// Underlines a control's caption, or takes the line away (the buttons of a menu that close it).
void setUnderline(QWidget* control, bool on);

} // namespace quillora::platform
