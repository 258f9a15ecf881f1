#pragma once
// The menu session: every decision the menu program makes while its user meets the menus, with no toolkit and
// no drawing, so that Quilplay (which shows what would happen) and Quillora.exe (which does it) follow one set of
// rules. The files come through FileLookup, as for the checker, and every command is resolved by its rules.
//
// How a front end drives it:
//   MenuSession session(files, {"D:\\Quillora", 0, today});
//   run(session.start());                    // "Quillora.ini", or another menu of the program folder
//   a click on button i                      run(session.click(i));
//   a character typed, alone or with Alt     run(session.key(character, focusedButton));
//   the way back (Quilplay's Back)           run(session.back());
//   the animation timer, every frameDelay() ms while animating():
//                                            if (int f = session.tick()) show framePath(f); else stop the timer
// where run() does the steps in their order:
//   Message   a message box with step.text (Plain: no icon, as the expiry message; Problem: an exclamation);
//             step.text is for the person at the menu, in the words of Windows' own boxes, and step.finding
//             the author's finding behind it (the checker's lines), for Quilplay, the tools and the test seams
//   Focus     the keyboard focus goes to button step.button; nothing is pressed
//   Run       start or open step.action (Program, Document, Folder or WebPage), or say what would happen
//   ShowMenu  the menu shown changed: lay out menu() again (caption, title bitmap, buttons through
//             layoutInput()), focus its first button, and restart the timer when animating()
//   End       the main menu closed: the program ends
// Buttons are numbered from 0 here, as the front ends hold them; the checker's actions number them from 1.

#include "menudef/Checker.h"
#include "menudef/FileLookup.h"
#include "menudef/FrameSequence.h"
#include "menudef/Layout.h"
#include "menudef/Menu.h"
#include "menudef/Result.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::menudef {

struct SessionStep {
    enum class Kind { Message, Focus, Run, ShowMenu, End };
    enum class Tone { Plain, Problem };

    Kind kind = Kind::ShowMenu;
    Tone tone = Tone::Plain; // Message
    std::string text;        // Message, lines separated by CR LF: what the person at the menu reads
    std::string finding;     // Message: the author's finding (for the expiry message, its text again)
    int button = -1;         // Focus and Run: the button of the menu shown when the step was made
    ButtonAction action;     // Run

    bool operator==(const SessionStep&) const = default;
};

using SessionSteps = std::vector<SessionStep>;

// One menu of the session, as the menu program holds it.
struct SessionMenu {
    std::string fileName; // as the command line or the button named it
    Menu menu;            // the buttons the window holds: at most kMaxButtons
    std::size_t buttonsInFile = 0;
    CheckResult check;         // the checker's reading of this menu alone
    std::string bitmapPath;    // the title bitmap's Windows path when the menu program can show it, else empty
    std::string bitmapProblem; // else why not, as the checker says it: message and [code]; empty when shown
    std::vector<std::string> framePaths; // the animation frames' Windows paths, frame 1 first
};

class MenuSession {
public:
    struct Options {
        std::string programFolder;           // Windows path of the folder that holds the menus ("D:\Quillora")
        char cdDrive = 0;                    // 0: the program folder's drive is the CD
        std::chrono::year_month_day today{}; // for the expiry date; an invalid date never expires a menu
        const CodePage* codePage = &CodePage::windows1252(); // the menus' code page; never null
    };

    static constexpr int kMaxFrames = 9999;

    MenuSession(const FileLookup& files, Options options);

    // Opens the first menu: its expiry message first when it is due, then ShowMenu; or, when the file is not
    // there or cannot be read (empty, cut off before its buttons, too large), a Problem message naming it and
    // its folder, then End.
    SessionSteps start(std::string_view fileName = "Quillora.ini");

    // A click on a button of the menu shown. An exit button closes the menu (ShowMenu of the one before, or
    // End). A sub-menu opens in the same window (in place of the menu shown when the exit flag is 1). A target
    // that is not there gives the checker's findings in a Problem message, and the menu stays. Anything else
    // is Run, then, with the exit flag 1, the menu closes.
    SessionSteps click(int button);
    // A typed character (UTF-8) as an access key, whatever its case. The one button that has it takes the
    // focus and is pressed; where several share it, the focus moves to the next of them after `focused`
    // (wrapping round) and none is pressed, as in Windows dialogs. Nothing when no button has it.
    SessionSteps key(std::string_view character, int focused);
    // Back to the menu before; nothing at the first menu.
    SessionSteps back();

    // The keys both players give the same meaning, whatever the button with the focus: Backspace goes back to
    // the menu before (nothing at the first menu), Escape does nothing (a menu is no dialog to cancel), and
    // Alt+F4 (or the window's close box) ends the program from any menu.
    enum class Key { Backspace, Escape, AltF4 };
    SessionSteps key(Key key);
    // Closes the menu shown: back to the one before, or End.
    SessionSteps close();

    bool ended() const { return shown_.empty(); }
    // The menu shown; only while the session has not ended.
    const SessionMenu& menu() const { return shown_.back(); }
    // The menus from the first to the one shown, as named.
    std::vector<std::string> trail() const;

    int buttonCount() const;
    // How the checker resolved a button of the menu shown, the exit flag 1 as `exits`; nullptr for no button.
    const ButtonAction* action(int button) const;
    // The button's height in pixels; a height the window cannot show keeps the default one.
    int buttonHeight(int button) const;
    // The layout input for the menu shown, for a title bitmap (or the blank area in its place) of that size.
    LayoutInput layoutInput(int pictureWidth, int pictureHeight) const;

    bool animating() const { return frames_.has_value() && !frames_->ended(); }
    int frameDelay() const; // milliseconds, at least 1
    // The frame to show next (1..), or 0 when the animation has ended and the frame shown stays.
    int tick();
    int frame() const { return frame_; } // the frame shown: 0 for the title bitmap itself
    const std::string& framePath(int frame) const;

private:
    struct Refusal {
        std::string text;    // for the person at the menu
        std::string finding; // for the author
    };
    Result<SessionMenu, Refusal> read(const std::string& fileName, const std::string& path) const;
    SessionSteps enter(SessionMenu menu, bool replace);
    void restartAnimation();

    const FileLookup& files_;
    Options options_;
    std::string folder_;
    std::vector<SessionMenu> shown_;
    std::optional<FrameSequence> frames_;
    int frame_ = 0;
};

// A text of the menu file as a message shows it: a control character other than a line break or a tab (a NUL of
// a UTF-16 file read as bytes, an escape) is a replacement character, so that no message is cut short by one.
std::string shownText(std::string_view text);

// A caption as its button shows it: "&Read" is "Read", "&&" a plain "&".
std::string shownCaption(std::string_view caption);

// Whether the menu's expiry message is due on that day: on or after its date, compared part by part so that a
// date that does not exist (30 February) still has its place.
bool expiryDue(const MenuSettings& settings, std::chrono::year_month_day today);

} // namespace quillora::menudef
