// The editor's windows give each access key to one control, and each label's key leads to a control.
#include "EditorTestSupport.h"

#include <functional>
#include <memory>

namespace quillora::editor {
namespace {

class EditorAccessKeysTest : public test::DialogTest {};

TEST_F(EditorAccessKeysTest, EachWindowGivesEachAccessKeyToOneControl)
{
    // Declared ahead of the list because the last function captures it by reference and runs only
    // in the loop below.
    QString iniName;
    // Functions are listed rather than windows, so that each dialog is built when its turn comes
    // and destroyed at the end of that round: no two of them are open together.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> windows = {
        {"Button Properties",
         [&] { return std::make_unique<ButtonPropertiesDialog>(editor.get(), state.menu.buttons, 0); }},
        {"Animation Settings",
         [&] { return std::make_unique<AnimationSettingsDialog>(editor.get(), state.menu.settings); }},
        {"Expiry Settings", [&] { return std::make_unique<ExpirySettingsDialog>(editor.get(), state.menu.settings); }},
        {"Open INI", [&] { return std::make_unique<OpenIniDialog>(editor.get(), iniName); }},
    };
    {
        SCOPED_TRACE("the editor");
        // The faults come as a list of texts, so a failure prints which keys are wrong, not just
        // that some are.
        EXPECT_EQ(testing::accessKeyFaults(editor.get()), QStringList());
    }
    {
        SCOPED_TRACE("the preview");
        EXPECT_EQ(testing::accessKeyFaults(&editor->preview()), QStringList());
    }
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> window = open();
        EXPECT_EQ(testing::accessKeyFaults(window.get()), QStringList());
    }
}

} // namespace
} // namespace quillora::editor
