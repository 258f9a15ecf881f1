/*
 * Fills two slots with values, then checks that start() blanks the texts and exit flag of all
 * slots; height 25 is checked just for slots 0 to kMaxButtons.
 */
#include "menudef/MenuModel.h"

#include <gtest/gtest.h>

using namespace quillora::menudef;

TEST(ButtonSlots, StartLeavesEverySlotBlankWithButtonHeights)
{
    ButtonSlots slots;
    slots[3] = ButtonRecord{"&Go", 140, "\\go.exe", "x", 1};
    slots[25].caption = "far";
    slots.start();
    for (int n = 0; n < ButtonSlots::kCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(slots[n].caption, "");
        EXPECT_EQ(slots[n].command, "");
        EXPECT_EQ(slots[n].argument, "");
        EXPECT_EQ(slots[n].exitFlag, 0);
        if (n <= kMaxButtons) {
            EXPECT_EQ(slots[n].height, 25);
        }
    }
}
