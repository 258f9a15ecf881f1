#include "runtime/MenuWindow.h"

#include "runtime/ScriptFont.h"
#include "runtime/ShownTexts.h"
#include "runtime/Wide.h"
#include "runtime/WinFiles.h"

#include <algorithm>

namespace quillora::runtime {

namespace {

constexpr wchar_t kClassName[] = L"QuilloraMenu";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The dialog manager walks into the window's children for Tab and the arrow keys.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr int kFirstButtonId = 100; // clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc
constexpr UINT_PTR kFrameTimer = 1;
// The blank area in place of a title bitmap that will not load: the editor's placeholder, 4095 x 3375 twips.
constexpr int kBlankWidth = 273;
constexpr int kBlankHeight = 225;
constexpr int kFontPoints = 8;
constexpr int kWheelStep = 40; // pixels at 96 DPI that one notch of the mouse wheel scrolls
constexpr wchar_t kFolderKeyProperty[] = L"QuilloraFolderKey";

// Windows 10's per-monitor DPI calls, looked up so that the program still starts on Windows 7.
template <typename Function> Function user32Function(const char* name)
{
    static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

RECT frameFor(int dpi)
{
    RECT frame{0, 0, 0, 0};
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    return frame;
}

int scrollBarWidth(int dpi)
{
    using MetricsForDpi = int(WINAPI*)(int, UINT);
    static const auto metricsForDpi = user32Function<MetricsForDpi>("GetSystemMetricsForDpi");
    return metricsForDpi ? metricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi)) : GetSystemMetrics(SM_CXVSCROLL);
}

RECT workAreaOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info))
        return info.rcWork;
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

// The window of this process's menu, or of another copy's, by the folder key it carries.
struct CopySearch {
    std::uint32_t key;
    HWND found;
};

BOOL CALLBACK findCopy(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<CopySearch*>(data);
    wchar_t name[32]{};
    if (GetClassNameW(window, name, 32) == 0 || lstrcmpW(name, kClassName) != 0)
        return TRUE;
    if (static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(GetPropW(window, kFolderKeyProperty))) != search->key)
        return TRUE;
    search->found = window;
    return FALSE;
}

// A visible top-level window of that process other than its menu: the message box it shows before the menu.
struct BoxSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK findBox(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<BoxSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

GdiObject loadBitmap(const std::string& path, SIZE* size)
{
    if (path.empty())
        return {};
    GdiObject bitmap(
        LoadImageW(nullptr, wide(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP info{};
    if (!bitmap || GetObjectW(bitmap.get(), sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0)
        return {};
    *size = SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
    return bitmap;
}

// The buttons' font at the monitor's DPI, so that text is drawn sharp at its real size, in a face and character
// set that hold the script of the menus' code page.
GdiObject designFont(const ScriptFont& script, bool underlined, int dpi)
{
    const int height = -MulDiv(kFontPoints, dpi, 72);
    return GdiObject(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, underlined, FALSE, script.charset,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                 script.face));
}

// Hebrew and Arabic texts read right to left: their punctuation, "&" and digits fall where their readers put them.
void setReadingOrder(HWND window, const std::wstring& text)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const LONG_PTR wanted = readsRightToLeft(text) ? (style | WS_EX_RTLREADING) : (style & ~LONG_PTR{WS_EX_RTLREADING});
    if (wanted != style)
        SetWindowLongPtrW(window, GWL_EXSTYLE, wanted);
}

} // namespace

bool MenuWindow::bringRunningCopyToFront(std::uint32_t folderKey)
{
    // The first copy may still be opening its window: it is given a few seconds.
    for (int attempt = 0; attempt < 50; ++attempt) {
        CopySearch search{folderKey, nullptr};
        EnumWindows(&findCopy, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            HWND front = search.found;
            if (!IsWindowVisible(front)) {
                DWORD process = 0;
                GetWindowThreadProcessId(front, &process);
                BoxSearch box{process, nullptr};
                EnumWindows(&findBox, reinterpret_cast<LPARAM>(&box));
                if (box.found)
                    front = box.found;
            } else if (IsIconic(front)) {
                ShowWindow(front, SW_RESTORE);
            }
            SetForegroundWindow(GetLastActivePopup(front));
            return true;
        }
        Sleep(100);
    }
    return false;
}

MenuWindow::MenuWindow(HINSTANCE instance, menudef::MenuSession& session, Shell& shell, Options options)
    : instance_(instance), session_(session), shell_(shell), options_(std::move(options))
{
}

MenuWindow::~MenuWindow()
{
    // DestroyWindow sends WM_DESTROY and WM_NCDESTROY straight back into windowProc(), so it must
    // run while the object is still whole. The fonts and the picture are members, destroyed after
    // this body, when no button uses them any more.
    if (window_)
        DestroyWindow(window_);
}

bool MenuWindow::create()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &MenuWindow::windowProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass))
        return false;
    window_ = CreateWindowExW(kExStyle, kClassName, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr,
                              instance_, this);
    if (!window_)
        return false;
    // A second start finds this window by the folder's key, from the moment it exists.
    SetPropW(window_, kFolderKeyProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(options_.folderKey)));
    // Access keys are underlined from the start, not only once Alt is pressed: every letter is a button.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
    return true;
}

// The buttons are made as the menus shown need them, in their order, which is the order Tab takes: a menu
// shows a few of the twenty, and each button made before the first paint delays it.
bool MenuWindow::makeButtons(int count)
{
    for (int i = 0; i < count; ++i) {
        HWND& button = buttons_[static_cast<std::size_t>(i)];
        if (button)
            continue;
        button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + i)), instance_, nullptr);
        if (!button)
            return false;
        // Its access key underlined from the start, as the window's state says.
        SendMessageW(button, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
    }
    return true;
}

int MenuWindow::run()
{
    if (!create()) {
        MessageBoxW(nullptr, L"The menu window could not be made.", L"Quillora", MB_OK | MB_ICONSTOP);
        return 1;
    }
    if (!apply(session_.start()))
        return 0;
    if (buttonsMissing_) {
        MessageBoxW(nullptr, L"The menu window could not be made.", L"Quillora", MB_OK | MB_ICONSTOP);
        return 1;
    }
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    if (session_.buttonCount() > 0 && buttons_[0])
        SetFocus(buttons_[0]);

    MSG msg{};
    HWND focus = GetFocus();
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        const bool ours = window_ && (msg.hwnd == window_ || IsChild(window_, msg.hwnd));
        if (ours && msg.message == WM_KEYDOWN && msg.wParam == VK_BACK) {
            apply(session_.key(menudef::MenuSession::Key::Backspace));
            continue;
        }
        // Access keys are the session's (alone and with Alt), before the dialog manager reads them its own way.
        const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
        if (character && ours && typed(static_cast<wchar_t>(msg.wParam)))
            continue;
        if (!window_ || !IsDialogMessageW(window_, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // A button that takes the focus (Tab, the arrows, its key) is scrolled into view.
        if (const HWND now = GetFocus(); now != focus) {
            focus = now;
            if (const int button = focusedButton(); button >= 0)
                bringIntoView(button);
        }
    }
    return 0;
}

LRESULT CALLBACK MenuWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE brings the pointer that create() passed as the last argument. window_ is set
    // here because CreateWindowExW has not returned yet, while handle() already needs it for the
    // messages sent during creation.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MenuWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<MenuWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
    // WM_NCDESTROY is the last message a window gets. The handles are cleared only after handle()
    // has used window_, and from then on the destructor, run() and focusedButton() see that there
    // is no window.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->buttons_ = {};
    }
    return result;
}

LRESULT MenuWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id >= kFirstButtonId && id < kFirstButtonId + kButtons && HIWORD(wParam) == BN_CLICKED) {
            apply(session_.click(id - kFirstButtonId));
            return 0;
        }
        // Enter, through the dialog manager: the button with the focus is pressed.
        if (id == IDOK) {
            if (const int focused = focusedButton(); focused >= 0)
                apply(session_.click(focused));
            return 0;
        }
        break;
    }
    case WM_TIMER:
        if (wParam == kFrameTimer)
            nextFrame();
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_CLOSE:
        // Alt+F4 and the close box end the program from any menu.
        apply(session_.key(menudef::MenuSession::Key::AltF4));
        if (!ended_) {
            ended_ = true;
            DestroyWindow(window_);
        }
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(window_, SB_VERT, &info);
        const int line = menudef::scaledToDpi(kWheelStep, layoutDpi_);
        switch (LOWORD(wParam)) {
        case SB_TOP:
            scrollTo(0);
            break;
        case SB_BOTTOM:
            scrollTo(info.nMax);
            break;
        case SB_LINEUP:
            scrollBy(-line);
            break;
        case SB_LINEDOWN:
            scrollBy(line);
            break;
        case SB_PAGEUP:
            scrollBy(-static_cast<int>(info.nPage));
            break;
        case SB_PAGEDOWN:
            scrollBy(static_cast<int>(info.nPage));
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            scrollTo(info.nTrackPos);
            break;
        default:
            break;
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        if (layout_.scrolls) {
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam);
            scrollBy(-MulDiv(notches, menudef::scaledToDpi(kWheelStep, layoutDpi_), WHEEL_DELTA));
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        // Moved to a monitor of another DPI: laid out again at that DPI, where Windows suggests.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const POINT at{suggested->left, suggested->top};
        reportedDpi_ = HIWORD(wParam);
        layOut(&at);
        return 0;
    }
    case WM_DESTROY:
        KillTimer(window_, kFrameTimer);
        RemovePropW(window_, kFolderKeyProperty);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool MenuWindow::apply(const menudef::SessionSteps& steps)
{
    if (options_.files)
        options_.files->forgetFolders();
    using Kind = menudef::SessionStep::Kind;
    for (const menudef::SessionStep& step : steps) {
        if (ended_)
            return false;
        switch (step.kind) {
        case Kind::Message:
            message(step.text, step.tone == menudef::SessionStep::Tone::Problem);
            break;
        case Kind::Focus:
            if (step.button >= 0 && step.button < kButtons && buttons_[static_cast<std::size_t>(step.button)])
                SetFocus(buttons_[static_cast<std::size_t>(step.button)]);
            break;
        case Kind::Run:
            runAction(step.action);
            break;
        case Kind::ShowMenu:
            layOut();
            break;
        case Kind::End:
            ended_ = true;
            if (window_)
                DestroyWindow(window_);
            return false;
        }
    }
    return !ended_;
}

void MenuWindow::runAction(const menudef::ButtonAction& action)
{
    ShellCall call;
    call.verb = "open";
    call.file = action.target;
    switch (action.kind) {
    case menudef::ActionKind::Program:
        call.parameters = action.argument;
        call.folder = folderOf(action.target);
        break;
    case menudef::ActionKind::Document:
        call.folder = folderOf(action.target);
        break;
    case menudef::ActionKind::Folder:
        call.verb = "explore";
        break;
    case menudef::ActionKind::WebPage:
        break;
    case menudef::ActionKind::Exit:
    case menudef::ActionKind::SubMenu:
        return; // the session's own steps
    }
    std::string problem;
    if (!shell_.run(window_, call, &problem))
        message("Windows cannot open '" + menudef::shownText(action.target) + "': " + problem + ".", true);
}

void MenuWindow::message(const std::string& text, bool problem)
{
    const bool shown = window_ && IsWindowVisible(window_);
    const std::wstring shownText = wide(text);
    const UINT reading = readsRightToLeft(shownText) ? MB_RTLREADING | MB_RIGHT : 0;
    MessageBoxW(shown ? window_ : nullptr, shownText.c_str(), title().c_str(),
                MB_OK | reading | (problem ? MB_ICONEXCLAMATION : 0) | (shown ? 0 : MB_SETFOREGROUND));
}

std::wstring MenuWindow::title() const
{
    if (!session_.ended() && !session_.menu().menu.settings.caption.empty())
        return wide(session_.menu().menu.settings.caption);
    return L"Quillora";
}

int MenuWindow::dpi() const
{
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = user32Function<DpiForWindow>("GetDpiForWindow");
    if (dpiForWindow && window_)
        if (const UINT found = dpiForWindow(window_); found > 0)
            return static_cast<int>(found);
    // Windows 8.1 tells a monitor's DPI only in WM_DPICHANGED and through shcore.
    if (reportedDpi_ > 0)
        return reportedDpi_;
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const HMODULE shcore = LoadLibraryW(L"shcore.dll");
    static const auto dpiForMonitor =
        shcore ? reinterpret_cast<DpiForMonitor>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
               : nullptr;
    UINT x = 0;
    UINT y = 0;
    if (dpiForMonitor && window_ &&
        SUCCEEDED(dpiForMonitor(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), 0, &x, &y)) && y > 0)
        return static_cast<int>(y);
    return screenDpi();
}

void MenuWindow::layOut(const POINT* at)
{
    KillTimer(window_, kFrameTimer);
    const menudef::SessionMenu& shown = session_.menu();
    const std::wstring caption = wide(shown.menu.settings.caption);
    setReadingOrder(window_, caption);
    SetWindowTextW(window_, caption.c_str());

    // A re-layout at another DPI keeps the frame shown; a new menu starts from its title bitmap.
    if (!at) {
        pictureSize_ = SIZE{kBlankWidth, kBlankHeight};
        picture_ = loadBitmap(shown.bitmapPath, &pictureSize_);
        if (!picture_)
            pictureSize_ = SIZE{kBlankWidth, kBlankHeight};
    }

    const int windowDpi = dpi();
    if (windowDpi != fontDpi_ || !font_) {
        const ScriptFont script = scriptFont(options_.codePage);
        font_ = designFont(script, false, windowDpi);
        underlinedFont_ = designFont(script, true, windowDpi);
        fontDpi_ = windowDpi;
    }
    menudef::LayoutInput input = session_.layoutInput(pictureSize_.cx, pictureSize_.cy);
    const RECT frame = frameFor(windowDpi);
    const RECT work = workAreaOf(window_);
    input.frameWidth = frame.right - frame.left;
    input.frameHeight = frame.bottom - frame.top;
    input.screenLeft = work.left;
    input.screenTop = work.top;
    input.screenWidth = work.right - work.left;
    input.screenHeight = work.bottom - work.top;
    input.scrollBarWidth = scrollBarWidth(windowDpi);
    input.dpi = windowDpi;
    layout_ = menudef::layoutMenu(input);
    layoutDpi_ = windowDpi;

    const int count = std::min(session_.buttonCount(), kButtons);
    if (!makeButtons(count))
        buttonsMissing_ = true;
    for (int i = 0; i < kButtons; ++i) {
        HWND button = buttons_[static_cast<std::size_t>(i)];
        if (!button)
            continue;
        if (i >= count || static_cast<std::size_t>(i) >= layout_.buttons.size()) {
            ShowWindow(button, SW_HIDE);
            continue;
        }
        const menudef::ButtonAction* action = session_.action(i);
        const bool exits = action && action->kind == menudef::ActionKind::Exit;
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(exits ? underlinedFont_.get() : font_.get()), FALSE);
        const std::wstring buttonCaption = wide(shown.menu.buttons[static_cast<std::size_t>(i)].caption);
        setReadingOrder(button, buttonCaption);
        SetWindowTextW(button, buttonCaption.c_str());
        ShowWindow(button, SW_SHOWNA);
    }

    // Taller than the work area: a scroll bar beside the buttons, outside the menu's own width.
    LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    style = layout_.scrolls ? (style | WS_VSCROLL) : (style & ~static_cast<LONG_PTR>(WS_VSCROLL));
    SetWindowLongPtrW(window_, GWL_STYLE, style);
    scroll_ = 0;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = layout_.scrolls ? layout_.innerHeight - 1 : 0;
    info.nPage = layout_.scrolls ? static_cast<UINT>(layout_.shownHeight) : 0;
    SetScrollInfo(window_, SB_VERT, &info, FALSE);

    const int outerWidth = layout_.shownWidth + input.frameWidth;
    const int outerHeight = layout_.shownHeight + input.frameHeight;
    POINT place{layout_.window.x, layout_.window.y};
    if (at) {
        // Where Windows suggests, kept inside the new monitor's work area, the title bar first.
        place.x = std::max<LONG>(work.left, std::min<LONG>(at->x, work.right - outerWidth));
        place.y = std::max<LONG>(work.top, std::min<LONG>(at->y, work.bottom - outerHeight));
    }
    SetWindowPos(window_, nullptr, place.x, place.y, outerWidth, outerHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    placeButtons();
    if (count > 0 && !at && buttons_[0])
        SetFocus(buttons_[0]);
    if (session_.animating())
        SetTimer(window_, kFrameTimer, static_cast<UINT>(session_.frameDelay()), nullptr);
    writeLayout();
    if (!options_.textsFile.empty())
        appendShownTexts(options_.textsFile, shown.fileName, window_, buttons_);
}

void MenuWindow::placeButtons()
{
    const int count =
        std::min<int>(std::min(session_.buttonCount(), kButtons), static_cast<int>(layout_.buttons.size()));
    for (int i = 0; i < count; ++i) {
        const menudef::PixelRect& r = layout_.buttons[static_cast<std::size_t>(i)];
        SetWindowPos(buttons_[static_cast<std::size_t>(i)], nullptr, r.left, r.top - scroll_, r.width, r.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

void MenuWindow::scrollTo(int position)
{
    if (!layout_.scrolls)
        return;
    const int last = std::max(0, layout_.innerHeight - layout_.shownHeight);
    position = std::clamp(position, 0, last);
    if (position == scroll_)
        return;
    scroll_ = position;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = scroll_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
    placeButtons();
    appendToLayoutFile("scroll " + std::to_string(scroll_) + "\r\n");
}

void MenuWindow::bringIntoView(int button)
{
    if (!layout_.scrolls || button < 0 || static_cast<std::size_t>(button) >= layout_.buttons.size())
        return;
    const menudef::PixelRect& r = layout_.buttons[static_cast<std::size_t>(button)];
    if (r.top < scroll_)
        scrollTo(r.top);
    else if (r.bottom() > scroll_ + layout_.shownHeight)
        scrollTo(std::min(r.top, r.bottom() - layout_.shownHeight));
}

void MenuWindow::nextFrame()
{
    const int frame = session_.tick();
    if (frame == 0) {
        KillTimer(window_, kFrameTimer);
        return;
    }
    // A frame keeps the title bitmap's place and size; one that will not load leaves the picture shown.
    SIZE size{};
    GdiObject next = loadBitmap(session_.framePath(frame), &size);
    if (!next)
        return;
    picture_ = std::move(next);
    const menudef::PixelRect& area = layout_.picture;
    const RECT shown{area.left, area.top - scroll_, area.left + area.width, area.top - scroll_ + area.height};
    InvalidateRect(window_, &shown, TRUE);
}

void MenuWindow::paint()
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window_, &ps);
    if (picture_) {
        const MemoryDc memory(CreateCompatibleDC(dc));
        const Selected selected(memory.get(), picture_.get());
        BITMAP info{};
        GetObjectW(picture_.get(), sizeof info, &info);
        const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
        const menudef::PixelRect& area = layout_.picture;
        const int top = area.top - scroll_;
        if (layoutDpi_ == 96) {
            BitBlt(dc, area.left, top, std::min<int>(area.width, info.bmWidth), std::min(area.height, height),
                   memory.get(), 0, 0, SRCCOPY);
        } else {
            // Scaled with the layout: whole factors pixel for pixel (sharp), others smoothed.
            const int width = std::min(area.width, menudef::scaledToDpi(info.bmWidth, layoutDpi_));
            const int tall = std::min(area.height, menudef::scaledToDpi(height, layoutDpi_));
            SetStretchBltMode(dc, layoutDpi_ % 96 == 0 ? COLORONCOLOR : HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, area.left, top, width, tall, memory.get(), 0, 0, MulDiv(width, 96, layoutDpi_),
                       MulDiv(tall, 96, layoutDpi_), SRCCOPY);
        }
    }
    EndPaint(window_, &ps);
}

bool MenuWindow::typed(wchar_t character)
{
    // Control characters (Tab, Enter, Backspace) and halves of a surrogate pair are no access keys.
    if (character < 0x20 || character == 0x7F || (character >= 0xD800 && character <= 0xDFFF))
        return false;
    const menudef::SessionSteps steps = session_.key(narrow(std::wstring_view(&character, 1)), focusedButton());
    if (steps.empty())
        return false;
    apply(steps);
    return true;
}

int MenuWindow::focusedButton() const
{
    const HWND focus = GetFocus();
    // The check of focus matters because the handles are null while there is no window: without it
    // a null focus would match button 0.
    for (int i = 0; i < kButtons; ++i)
        if (focus && buttons_[static_cast<std::size_t>(i)] == focus)
            return i;
    return -1;
}

void MenuWindow::writeLayout() const
{
    if (options_.layoutFile.empty())
        return;
    // What the window really shows, read back from Windows, in the menu's own coordinates (as if unscrolled):
    // the menu's inner area, the title bitmap and the buttons; then the window and its monitor's work area.
    const menudef::SessionMenu& shown = session_.menu();
    RECT client{};
    GetClientRect(window_, &client);
    const int innerHeight = layout_.scrolls ? layout_.innerHeight : client.bottom;
    const auto rect = [](const std::string& what, LONG left, LONG top, LONG width, LONG height) {
        return what + " " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " +
               std::to_string(height) + "\r\n";
    };
    std::string text = "menu " + shown.fileName + "\r\n";
    text += "inner " + std::to_string(client.right) + " " + std::to_string(innerHeight) + "\r\n";
    const menudef::PixelRect& picture = layout_.picture;
    text += rect("picture", picture.left, picture.top, picture.width, picture.height);
    // Windows keeps a window's place in 16 bits: a button scrolled far out of view reads back clamped, so its
    // place is the one it was given; one in reach is read back.
    for (int i = 0; i < std::min(session_.buttonCount(), kButtons); ++i) {
        const menudef::PixelRect& given = layout_.buttons[static_cast<std::size_t>(i)];
        if (given.top - scroll_ < -32000 || given.bottom() - scroll_ > 32000) {
            text += rect("button " + std::to_string(i + 1), given.left, given.top, given.width, given.height);
            continue;
        }
        RECT r{};
        GetWindowRect(buttons_[static_cast<std::size_t>(i)], &r);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        text += rect("button " + std::to_string(i + 1), r.left, r.top + scroll_, r.right - r.left, r.bottom - r.top);
    }
    // The buttons drawn in the underlined font, as Windows holds it for each: the exit buttons.
    text += "underlined";
    for (int i = 0; i < std::min(session_.buttonCount(), kButtons); ++i)
        if (reinterpret_cast<HGDIOBJ>(SendMessageW(buttons_[static_cast<std::size_t>(i)], WM_GETFONT, 0, 0)) ==
            underlinedFont_.get())
            text += " " + std::to_string(i + 1);
    text += "\r\n";
    RECT outer{};
    GetWindowRect(window_, &outer);
    const RECT work = workAreaOf(window_);
    text += rect("window", outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
    text += rect("work", work.left, work.top, work.right - work.left, work.bottom - work.top);
    text += "dpi " + std::to_string(layoutDpi_) + " shown " + std::to_string(client.bottom) + " scrolls " +
            (layout_.scrolls ? "1" : "0") + "\r\n";
    appendToLayoutFile(text);
}

void MenuWindow::appendToLayoutFile(const std::string& text) const
{
    if (options_.layoutFile.empty())
        return;
    const File file(CreateFileW(options_.layoutFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file)
        WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace quillora::runtime
