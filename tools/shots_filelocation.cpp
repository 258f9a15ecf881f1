// The wizard's file location dialog in each of its three modes.
#include "Shots.h"

#include "platform/MessageBoxes.h"
#include "wizard/FileLocationDialog.h"
#include "wizard/WizardWindow.h"

namespace quillora::tools {
namespace {

// The sub-menu mode warns when the folder holds no menu files; a picture run must not wait on that box.
class SilentBoxes : public platform::MessageBoxes {
public:
    platform::Answer message(QWidget*, const QString&, const QString&, platform::Icon, platform::Buttons) override
    {
        return platform::Answer::Ok;
    }
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

void fileLocation(const QString& outputFolder)
{
    SilentBoxes silent;
    platform::setBoxes(&silent);
    wizard::WizardWindow window;
    const struct {
        wizard::FileLocationDialog::Mode mode;
        const char* name;
    } modes[] = {
        {wizard::FileLocationDialog::Mode::DocumentOrProgram, "wizard_GetFile_DocumentOrProgram"},
        {wizard::FileLocationDialog::Mode::Directory, "wizard_GetFile_Directory"},
        {wizard::FileLocationDialog::Mode::SubMenu, "wizard_GetFile_SubMenu"},
    };
    for (const auto& m : modes) {
        wizard::FileLocationResult location;
        wizard::FileLocationDialog dialog(&window, location);
        dialog.setMode(m.mode);
        saveShot(&dialog, outputFolder, QString::fromLatin1(m.name));
    }
    platform::setBoxes(nullptr);
}

const ShotRegistrar registrar("file location dialog", fileLocation);

} // namespace
} // namespace quillora::tools
