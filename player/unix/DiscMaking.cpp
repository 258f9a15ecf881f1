#include "player/DiscMaking.h"

#include "player/MakeDiscDialog.h"

namespace quillora::player {

bool discMakingBuilt()
{
    return true;
}

void openMakeDisc(QWidget* parent)
{
    auto* dialog = new MakeDiscDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

} // namespace quillora::player
