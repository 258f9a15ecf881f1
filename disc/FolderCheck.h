#pragma once
// The checks of a build, before anything is written: the files that go into the image only (the menu program,
// Autorun.inf), the menus' code page, what stays off the disc, the menus and every name on the disc, the label.
// Errors end the build here unless it is forced.

#include "disc/BuildState.h"
#include "disc/DiscBuilder.h"
#include "disc/LeftOffRules.h"
#include "disc/MenuCheck.h"
#include "disc/StopFlag.h"

namespace quillora::disc {

class FolderCheck {
public:
    FolderCheck(const DiscOptions& options, MenuCheck& check, const LeftOffRules& leftOff, const StopFlag* stop)
        : options_(options), check_(check), leftOff_(leftOff), stop_(stop)
    {
    }
    bool run(BuildState& state) const;

private:
    bool addMenuProgram(BuildState& state) const;
    void readCodePage(BuildState& state) const;
    bool addAutorun(BuildState& state) const;
    void leaveOff(BuildState& state) const;
    void checkMenus(BuildState& state) const;
    void checkNames(BuildState& state) const;
    void noteOthers(BuildState& state) const;
    bool chooseLabel(BuildState& state) const;

    const DiscOptions& options_;
    MenuCheck& check_;
    const LeftOffRules& leftOff_;
    const StopFlag* stop_;
};

} // namespace quillora::disc
