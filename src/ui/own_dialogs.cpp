// A modal dialog disables its owner and always stays above it. Owned by the alert window, the
// about box, the call log or the settings sheet would disable the alert and cover it while a
// call waits; a hidden window of their own takes that part instead.
#include "own_dialogs.h"
#include "alert_window.h"
#include "../frame/paths.h"

static HWND DialogOwner;
static HHOOK AlertKeysHook;

static HWND PlacedDialogOwner()
{
    if (!DialogOwner || !IsWindow(DialogOwner))
        DialogOwner = CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      paths.ModuleHandle, nullptr);
    // A template's position counts from its owner's client area: the dialogs open where they
    // did over the alert window.
    if (DialogOwner && AlertWindow) {
        POINT origin{0, 0};
        ClientToScreen(AlertWindow, &origin);
        SetWindowPos(DialogOwner, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return DialogOwner;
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
    show(owner ? owner : AlertWindow);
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
    if (!DialogOwner)
        return false;
    for (HWND up = window; up; up = GetWindow(up, GW_OWNER))
        if (up == DialogOwner)
            return true;
    return false;
}

void DestroyDialogOwner()
{
    if (DialogOwner && IsWindow(DialogOwner))
        DestroyWindow(DialogOwner);
    DialogOwner = nullptr;
}

static LRESULT CALLBACK AlertKeysProc(int code, WPARAM wParam, LPARAM lParam)
{
    // IsDialogMessage runs the message filter itself first (Wine's does): the alert window's
    // own handling below must not come back here.
    static bool inside;
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && !inside && AlertWindow && msg && msg->message >= WM_KEYFIRST &&
        msg->message <= WM_KEYLAST && (msg->hwnd == AlertWindow || IsChild(AlertWindow, msg->hwnd))) {
        inside = true;
        const BOOL handled = IsDialogMessageA(AlertWindow, const_cast<MSG*>(msg));
        inside = false;
        if (handled)
            return TRUE;
    }
    return CallNextHookEx(AlertKeysHook, code, wParam, lParam);
}

void HookAlertKeys()
{
    UnhookAlertKeys();
    AlertKeysHook = SetWindowsHookExA(WH_MSGFILTER, AlertKeysProc, nullptr, GetCurrentThreadId());
}

void UnhookAlertKeys()
{
    if (AlertKeysHook)
        UnhookWindowsHookEx(AlertKeysHook);
    AlertKeysHook = nullptr;
}
