// A modal dialog disables its owner and always stays above it. Owned by the alert window, the
// about box, the call log or the settings sheet would disable the alert and cover it while a
// call waits; a hidden window of their own takes that part instead. It spans the work area of
// the alert window's monitor, and each dialog opens centred on it: where the user looks, not
// behind the alert at its corner.
#include "own_dialogs.h"
#include "alert_window.h"
#include "window_math.h"
#include "../frame/paths.h"

OwnDialogsState ownDialogs{};

// The work area of the monitor the alert window is on; without an alert window, the primary
// monitor's.
static RECT OwnDialogsArea()
{
    RECT area{};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromWindow(AlertWindow, MONITOR_DEFAULTTOPRIMARY);
    if (monitor && GetMonitorInfoA(monitor, &info))
        area = info.rcWork;
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

static HWND PlacedDialogOwner()
{
    if (!ownDialogs.DialogOwner || !IsWindow(ownDialogs.DialogOwner))
        ownDialogs.DialogOwner = CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                                 paths.ModuleHandle, nullptr);
    // Never shown, so its size covers nothing: it only says where the dialogs belong, and the
    // alert window may have moved to another monitor since the last one.
    if (ownDialogs.DialogOwner) {
        const RECT area = OwnDialogsArea();
        SetWindowPos(ownDialogs.DialogOwner, nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return ownDialogs.DialogOwner;
}

// A dialog of the hidden owner, centred on it once its own initialisation has given it its
// final size (the call log grows, the settings sheet fits its pages), before it is shown.
static void CentreOnOwner(HWND dialog)
{
    RECT owner, frame;
    if (!GetWindowRect(ownDialogs.DialogOwner, &owner) || !GetWindowRect(dialog, &frame))
        return;
    const PlainPoint place = CenteredWithin(frame.right - frame.left, frame.bottom - frame.top,
                                            PlainRect{owner.left, owner.top, owner.right, owner.bottom});
    SetWindowPos(dialog, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static LRESULT CALLBACK PlacementProc(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && sent && sent->message == WM_INITDIALOG && ownDialogs.DialogOwner &&
        GetWindow(sent->hwnd, GW_OWNER) == ownDialogs.DialogOwner &&
        !(GetWindowLongA(sent->hwnd, GWL_STYLE) & WS_CHILD))
        CentreOnOwner(sent->hwnd);
    return CallNextHookEx(ownDialogs.PlacementHook, code, wParam, lParam);
}

// The uppermost of the dialogs still open over the hidden owner, or null.
static HWND UppermostOwnDialog(HWND owner)
{
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
        if (GetWindow(window, GW_OWNER) == owner && IsWindowVisible(window))
            return window;
    return nullptr;
}

void RunOwnDialog(void (*show)(HWND owner))
{
    HWND owner = PlacedDialogOwner();
    if (owner && !ownDialogs.PlacementHook)
        ownDialogs.PlacementHook = SetWindowsHookExA(WH_CALLWNDPROCRET, PlacementProc, nullptr, GetCurrentThreadId());
    ++ownDialogs.OwnDialogsRunning;
    show(owner ? owner : AlertWindow);
    // A dialog opened over another one runs inside its loop: the hook stays for the outer one.
    if (--ownDialogs.OwnDialogsRunning == 0 && ownDialogs.PlacementHook) {
        UnhookWindowsHookEx(ownDialogs.PlacementHook);
        ownDialogs.PlacementHook = nullptr;
    }
    // The end of a modal dialog activates its owner; the hidden one would keep the keyboard
    // from the alert showing a call, or from a dialog still open below this one.
    if (!owner || !IsWindow(owner) || GetActiveWindow() != owner)
        return;
    HWND next = AlertWindow && IsWindowVisible(AlertWindow) ? AlertWindow : UppermostOwnDialog(owner);
    if (next)
        SetForegroundWindow(next);
}

bool IsOwnDialog(HWND window)
{
    if (!ownDialogs.DialogOwner)
        return false;
    for (HWND up = window; up; up = GetWindow(up, GW_OWNER))
        if (up == ownDialogs.DialogOwner)
            return true;
    return false;
}

void DestroyDialogOwner()
{
    if (ownDialogs.DialogOwner && IsWindow(ownDialogs.DialogOwner))
        DestroyWindow(ownDialogs.DialogOwner);
    ownDialogs.DialogOwner = nullptr;
}

static LRESULT CALLBACK AlertKeysProc(int code, WPARAM wParam, LPARAM lParam)
{
    // IsDialogMessage runs the message filter itself first (Wine's does): the alert window's
    // own handling below must not come back here.
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && !ownDialogs.InsideAlertKeys && AlertWindow && msg && msg->message >= WM_KEYFIRST &&
        msg->message <= WM_KEYLAST && (msg->hwnd == AlertWindow || IsChild(AlertWindow, msg->hwnd))) {
        ownDialogs.InsideAlertKeys = true;
        const BOOL handled = IsDialogMessageA(AlertWindow, const_cast<MSG*>(msg));
        ownDialogs.InsideAlertKeys = false;
        if (handled)
            return TRUE;
    }
    return CallNextHookEx(ownDialogs.AlertKeysHook, code, wParam, lParam);
}

void HookAlertKeys()
{
    UnhookAlertKeys();
    ownDialogs.AlertKeysHook = SetWindowsHookExA(WH_MSGFILTER, AlertKeysProc, nullptr, GetCurrentThreadId());
}

void UnhookAlertKeys()
{
    if (ownDialogs.AlertKeysHook)
        UnhookWindowsHookEx(ownDialogs.AlertKeysHook);
    ownDialogs.AlertKeysHook = nullptr;
}
