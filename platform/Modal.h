#pragma once
// Showing a dialog modally. The caller goes on when the dialog has closed; tests script what happens meanwhile.

class QDialog;

namespace quillora::platform {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual int run(QDialog& dialog) = 0;
};

// QDialog::exec(), or the runner a test installed. Returns the dialog's result code.
int showModal(QDialog& dialog);

// Installs a runner (nullptr restores exec()). The caller keeps ownership.
void setModalRunner(ModalRunner* runner);

} // namespace quillora::platform
