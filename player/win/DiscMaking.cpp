/*
 * Reports disc making as not built in; opening it does nothing.
 */
#include "player/DiscMaking.h"

namespace quillora::player {

bool discMakingBuilt()
{
    return false;
}

void openMakeDisc(QWidget*) {}

} // namespace quillora::player
