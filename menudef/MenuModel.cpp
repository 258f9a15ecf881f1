#include "menudef/MenuModel.h"

namespace quillora::menudef {

void ButtonSlots::start()
{
    for (int n = 0; n < kCount; ++n) {
        ButtonRecord blank;
        // Slots past button 20 are never reached, so the wizard never gave them a height.
        blank.height = n <= kMaxButtons ? kDefaultButtonHeight : std::int16_t{0};
        slots_[static_cast<std::size_t>(n)] = blank;
    }
}

} // namespace quillora::menudef
