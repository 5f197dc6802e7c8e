// The "Dbs" window and its list box. The list box is subclassed because LB_ADDSTRING goes
// straight to it; the frame window never hears about it.
#include "dbs_viewer.h"

static DbsLineHandler LineHandler;
static WNDPROC ListBoxProc;

static LRESULT CALLBACK ViewerListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != LB_ADDSTRING || !lParam)
        return CallWindowProcA(ListBoxProc, window, message, wParam, lParam);
    if (LineHandler)
        LineHandler(reinterpret_cast<const char*>(lParam));
    LRESULT index = CallWindowProcA(ListBoxProc, window, message, wParam, lParam);
    // Keep the newest line in view, as a log viewer should.
    if (index >= 0)
        CallWindowProcA(ListBoxProc, window, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    return index;
}

static LRESULT CALLBACK ViewerFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        MoveWindow(GetDlgItem(window, DBS_LIST_ID), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND CreateDbsViewer(HINSTANCE instance, bool visible, DbsLineHandler onLine)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ViewerFrameProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "Dbs";
    if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;

    HWND frame = CreateWindowExA(0, "Dbs", "Trace", WS_OVERLAPPEDWINDOW, 560, 0, 460, 360, nullptr,
                                 nullptr, instance, nullptr);
    if (!frame)
        return nullptr;
    RECT client;
    GetClientRect(frame, &client);
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", nullptr,
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0,
                                client.right, client.bottom, frame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(DBS_LIST_ID)), instance,
                                nullptr);
    if (!list) {
        DestroyWindow(frame);
        return nullptr;
    }
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, 6000, 0); // trace lines run long; scroll sideways
    SetWindowTextA(frame, "Trace viewer");
    LineHandler = onLine;
    ListBoxProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ViewerListProc)));
    if (visible)
        ShowWindow(frame, SW_SHOWNOACTIVATE);
    return frame;
}
