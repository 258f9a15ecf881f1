#include "player/DiscMaking.h"

#include "player/MakeDiscDialog.h"

namespace quillora::player {

bool discMakingBuilt()
{
    return true;
}

void openMakeDisc(QWidget* parent)
{
    // One dialog a window: a second would build the same image beside the first one's build.
    auto* dialog = parent->findChild<MakeDiscDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new MakeDiscDialog(parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace quillora::player
