#pragma once
// Making the disc image from Quilplay. quildisc's library is built off Windows only (it drives xorriso), so the
// Windows build of Quilplay offers no such command.

class QWidget;

namespace quillora::player {

bool discMakingBuilt();
// Opens the "Make Disc Image" dialog for the CD folder of the program folder played; nothing where it is not built.
void openMakeDisc(QWidget* parent);

} // namespace quillora::player
