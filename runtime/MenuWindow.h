#pragma once
// Quillora.exe's one window: the menu shown, drawn and fed with the user's clicks and keys. What each of
// them does is the menu session's to say; this window only shows it and starts what the session asks.

#include "menudef/CodePage.h"
#include "menudef/Layout.h"
#include "menudef/MenuSession.h"
#include "runtime/Handles.h"
#include "runtime/Shell.h"
#include "runtime/WinFiles.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace quillora::runtime {

class MenuWindow {
public:
    static constexpr int kButtons = 20;

    struct Options {
        unsigned codePage = menudef::kWindows1252; // the menus' code page: the buttons' font shows its script
        std::wstring layoutFile;     // when set, each layout shown is written to it (for the geometry tests)
        std::wstring textsFile;      // when set, the texts of each menu shown, as Windows holds them (for the tests)
        std::uint32_t folderKey = 0; // the program folder's, so that a second start finds this window
        // The session's files: the folders they learnt in one step are forgotten before the next.
        const WinFileLookup* files = nullptr;
    };

    // The window of a copy already running for the folder with that key, brought to the front: true when there
    // was one (a copy that is still starting is waited for a few seconds).
    static bool bringRunningCopyToFront(std::uint32_t folderKey);

    MenuWindow(HINSTANCE instance, menudef::MenuSession& session, Shell& shell, Options options);
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;
    ~MenuWindow();

    // Opens the main menu and runs the message loop until the menu program ends; the exit code.
    int run();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool create();
    bool makeButtons(int count); // the first count buttons, those not made yet
    // The session's steps in their order; false once the program is to end.
    bool apply(const menudef::SessionSteps& steps);
    void runAction(const menudef::ButtonAction& action);
    void message(const std::string& text, bool problem);
    // Lays the menu shown out at the DPI of the window's monitor; at `at` (a DPI change's suggested place) when
    // given, else centred in the work area.
    void layOut(const POINT* at = nullptr);
    void placeButtons();
    void scrollTo(int position);
    void scrollBy(int pixels) { scrollTo(scroll_ + pixels); }
    void bringIntoView(int button);
    int dpi() const;
    void writeLayout() const;
    void appendToLayoutFile(const std::string& text) const;
    void nextFrame();
    void paint();
    // A character typed in the window, alone or with Alt; true when it was an access key.
    bool typed(wchar_t character);
    int focusedButton() const;
    std::wstring title() const;

    HINSTANCE instance_;
    menudef::MenuSession& session_;
    Shell& shell_;
    Options options_;
    HWND window_ = nullptr;
    std::array<HWND, kButtons> buttons_{}; // made as the menus need them (makeButtons)
    bool buttonsMissing_ = false;          // a button could not be made
    GdiObject font_;                       // at fontDpi_
    GdiObject underlinedFont_;
    int fontDpi_ = 0;
    GdiObject picture_;  // the title bitmap or the frame shown; none: the blank area
    SIZE pictureSize_{}; // the title bitmap's own pixels
    menudef::MenuLayout layout_;
    int layoutDpi_ = 96;
    int reportedDpi_ = 0; // the last WM_DPICHANGED's, where Windows has no GetDpiForWindow
    int scroll_ = 0;      // how far the menu is scrolled up, in pixels; 0 when it fits
    bool ended_ = false;
};

} // namespace quillora::runtime
