// Another program's help window: a top-level window of class "HH Parent" that the help tests
// start in a process of its own. Exit code 1 when it was asked to close, 0 after 20 seconds.
#include <windows.h>

static LRESULT CALLBACK HelpWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PostQuitMessage(1);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA helpClass{};
    helpClass.lpfnWndProc = HelpWindowProc;
    helpClass.hInstance = instance;
    helpClass.lpszClassName = "HH Parent";
    RegisterClassA(&helpClass);
    CreateWindowA("HH Parent", "Other program's help", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                  instance, nullptr);
    SetTimer(nullptr, 0, 20000, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER)
            return 0;
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
