// The alert window's procedure: a router from messages to named operations.
#include "alert_window.h"
#include "../../resources/ids.h"
#include "../controller/connection.h"
#include "../frame/lifecycle.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "images.h"

HWND AlertWindow;
HBRUSH CountdownBrush;

HWND CreateAlertWindow(HWND owner)
{
    return CreateDialogParamA(ResourceModule, MAKEINTRESOURCEA(IDD_ALERT), owner, AlertWindowProc, 0);
}

BOOL OnAlertInit(HWND window)
{
    // The controller addresses the window's controls during the synchronisation below,
    // before CreateDialogParam has returned the handle to CreateMOH.
    AlertWindow = window;
    if (WindowIcon)
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(WindowIcon));
    SetWindowTextA(window, ProductTitle);
    CountdownBrush = CreateSolidBrush(RGB(0, 0, 0));
    LoadSettings();
    SynchronizeWithDriver();
    DetectResourceLanguage();
    return TRUE;
}

void OnAlertCommand(HWND, int id, HWND, int)
{
    switch (id) {
    case CmdShutdown:
        ShutDown();
        break;
    default:
        break;
    }
}

HBRUSH OnAlertStaticColor(HWND, HDC, HWND)
{
    return nullptr;
}

INT_PTR CALLBACK AlertWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnAlertInit(window);
    case WM_DESTROY:
        AlertWindow = nullptr;
        return TRUE;
    case WM_QUERYENDSESSION:
        SetWindowLongPtrA(window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_ENDSESSION:
        ShutDown();
        return TRUE;
    case WM_COMMAND:
        OnAlertCommand(window, LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}
