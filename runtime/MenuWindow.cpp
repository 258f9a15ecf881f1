#include "runtime/MenuWindow.h"

#include "runtime/ScriptFont.h"
#include "runtime/ShownTexts.h"
#include "runtime/WinFiles.h"
#include "runtime/Wide.h"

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

GdiObject loadBitmap(const std::string& path, SIZE* size)
{
    if (path.empty())
        return {};
    GdiObject bitmap(LoadImageW(nullptr, wide(path).c_str(), IMAGE_BITMAP, 0, 0,
                                LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP info{};
    if (!bitmap || GetObjectW(bitmap.get(), sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0)
        return {};
    *size = SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
    return bitmap;
}

GdiObject designFont(const ScriptFont& script, bool underlined)
{
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(kFontPoints, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return GdiObject(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, underlined, FALSE, script.charset,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, script.face));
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

MenuWindow::MenuWindow(HINSTANCE instance, menudef::MenuSession& session, Shell& shell, Options options)
    : instance_(instance), session_(session), shell_(shell), options_(std::move(options))
{
}

MenuWindow::~MenuWindow()
{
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
    window_ = CreateWindowExW(kExStyle, kClassName, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr,
                              nullptr, instance_, this);
    if (!window_)
        return false;
    const ScriptFont script = scriptFont(options_.codePage);
    font_ = designFont(script, false);
    underlinedFont_ = designFont(script, true);
    for (int i = 0; i < kButtons; ++i) {
        HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window_,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + i)), instance_,
                                      nullptr);
        if (!button)
            return false;
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    // Access keys are underlined from the start, not only once Alt is pressed: every letter is a button.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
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
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    if (session_.buttonCount() > 0)
        SetFocus(buttons_[0]);

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Access keys are the session's (alone and with Alt), before the dialog manager reads them its own way.
        const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
        if (character && window_ && (msg.hwnd == window_ || IsChild(window_, msg.hwnd)) &&
            typed(static_cast<wchar_t>(msg.wParam)))
            continue;
        if (window_ && IsDialogMessageW(window_, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

LRESULT CALLBACK MenuWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MenuWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<MenuWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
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
        ended_ = true;
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        KillTimer(window_, kFrameTimer);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool MenuWindow::apply(const menudef::SessionSteps& steps)
{
    using Kind = menudef::SessionStep::Kind;
    for (const menudef::SessionStep& step : steps) {
        if (ended_)
            return false;
        switch (step.kind) {
        case Kind::Message:
            message(step.text, step.tone == menudef::SessionStep::Tone::Problem);
            break;
        case Kind::Focus:
            if (step.button >= 0 && step.button < kButtons)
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
        message(action.target + " could not be opened: " + problem, true);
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

void MenuWindow::layOut()
{
    KillTimer(window_, kFrameTimer);
    const menudef::SessionMenu& shown = session_.menu();
    const std::wstring caption = wide(shown.menu.settings.caption);
    setReadingOrder(window_, caption);
    SetWindowTextW(window_, caption.c_str());

    pictureSize_ = SIZE{kBlankWidth, kBlankHeight};
    picture_ = loadBitmap(shown.bitmapPath, &pictureSize_);
    if (!picture_)
        pictureSize_ = SIZE{kBlankWidth, kBlankHeight};

    menudef::LayoutInput input = session_.layoutInput(pictureSize_.cx, pictureSize_.cy);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    input.frameWidth = frame.right - frame.left;
    input.frameHeight = frame.bottom - frame.top;
    input.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    input.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const menudef::MenuLayout layout = menudef::layoutMenu(input);
    pictureArea_ = layout.picture;

    const int count = std::min(session_.buttonCount(), kButtons);
    for (int i = 0; i < kButtons; ++i) {
        HWND button = buttons_[static_cast<std::size_t>(i)];
        if (i >= count || static_cast<std::size_t>(i) >= layout.buttons.size()) {
            ShowWindow(button, SW_HIDE);
            continue;
        }
        const menudef::ButtonAction* action = session_.action(i);
        const bool exits = action && action->kind == menudef::ActionKind::Exit;
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(exits ? underlinedFont_.get() : font_.get()), FALSE);
        const std::wstring buttonCaption = wide(shown.menu.buttons[static_cast<std::size_t>(i)].caption);
        setReadingOrder(button, buttonCaption);
        SetWindowTextW(button, buttonCaption.c_str());
        const menudef::PixelRect& r = layout.buttons[static_cast<std::size_t>(i)];
        SetWindowPos(button, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(button, SW_SHOWNA);
    }
    SetWindowPos(window_, nullptr, layout.window.x, layout.window.y, layout.innerWidth + input.frameWidth,
                 layout.innerHeight + input.frameHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
    if (count > 0)
        SetFocus(buttons_[0]);
    if (session_.animating())
        SetTimer(window_, kFrameTimer, static_cast<UINT>(session_.frameDelay()), nullptr);
    writeLayout();
    if (!options_.textsFile.empty())
        appendShownTexts(options_.textsFile, shown.fileName, window_, buttons_);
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
    const RECT area{pictureArea_.left, pictureArea_.top, pictureArea_.left + pictureArea_.width,
                    pictureArea_.top + pictureArea_.height};
    InvalidateRect(window_, &area, TRUE);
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
        BitBlt(dc, pictureArea_.left, pictureArea_.top, std::min<int>(pictureArea_.width, info.bmWidth),
               std::min(pictureArea_.height, height), memory.get(), 0, 0, SRCCOPY);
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
    for (int i = 0; i < kButtons; ++i)
        if (focus && buttons_[static_cast<std::size_t>(i)] == focus)
            return i;
    return -1;
}

void MenuWindow::writeLayout() const
{
    if (options_.layoutFile.empty())
        return;
    // What the window really shows, read back from Windows: the client area and the buttons' places in it.
    const menudef::SessionMenu& shown = session_.menu();
    RECT client{};
    GetClientRect(window_, &client);
    std::string text = "menu " + shown.fileName + "\r\n";
    text += "inner " + std::to_string(client.right) + " " + std::to_string(client.bottom) + "\r\n";
    text += "picture " + std::to_string(pictureArea_.left) + " " + std::to_string(pictureArea_.top) + " " +
            std::to_string(pictureArea_.width) + " " + std::to_string(pictureArea_.height) + "\r\n";
    for (int i = 0; i < std::min(session_.buttonCount(), kButtons); ++i) {
        HWND button = buttons_[static_cast<std::size_t>(i)];
        RECT r{};
        GetWindowRect(button, &r);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        text += "button " + std::to_string(i + 1) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) + "\r\n";
    }
    const File file(CreateFileW(options_.layoutFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file)
        WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace quillora::runtime
