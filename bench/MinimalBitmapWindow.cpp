// The yardstick for Quillora.exe's start-up: the smallest Win32 program that shows the same title bitmap in a
// window, read from the same folder (logo.bmp beside it), with nothing else.
#include <windows.h>

namespace {

// Loaded before the window exists, read at each WM_PAINT, and deleted only after the message loop
// has ended.
HBITMAP picture = nullptr;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture);
        BITMAP info{};
        GetObjectW(picture, sizeof info, &info);
        BitBlt(dc, 2, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        // The bitmap must be out of the memory DC before that DC is deleted, and before
        // DeleteObject can free it at the end.
        SelectObject(memory, old);
        DeleteDC(memory);
        EndPaint(window, &ps);
        return 0;
    }
    // Closing the window leads here through DefWindowProcW; the quit message then makes
    // GetMessageW return 0, which ends the loop.
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Steps back from the end to the last backslash, then overwrites the file name:
    // C:\Menu\app.exe becomes C:\Menu\logo.bmp.
    wchar_t* slash = path + length;
    while (slash > path && *slash != L'\\')
        --slash;
    lstrcpyW(slash + 1, L"logo.bmp");
    picture =
        static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"MinimalBitmap";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"MinimalBitmap", L"Minimal bitmap", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                CW_USEDEFAULT, CW_USEDEFAULT, 320, 280, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // Sends WM_PAINT at once, so the picture is drawn before the message loop starts.
    UpdateWindow(window);
    MSG msg;
    // GetMessageW returns -1 on an error, so the test is for more than 0.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(picture);
    return 0;
}
