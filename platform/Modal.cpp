/*
 * One shared pointer, read at each call, decides who runs a dialog; an installed runner must
 * outlive its use.
 */
#include "platform/Modal.h"

#include <QDialog>

namespace quillora::platform {

namespace {
ModalRunner* runner = nullptr;
}

int showModal(QDialog& dialog)
{
    return runner ? runner->run(dialog) : dialog.exec();
}

void setModalRunner(ModalRunner* modalRunner)
{
    runner = modalRunner;
}

} // namespace quillora::platform
