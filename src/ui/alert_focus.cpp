// The alert window's keyboard focus: handed on before a control goes, put back on activation.
#include "alert_focus.h"
#include "alert_window.h"

AlertFocus alertFocus{};

// The style bit, not IsWindowVisible: the window is hidden between calls, and so, for
// IsWindowVisible, is every control on it.
static bool Usable(HWND control)
{
    return control && (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(control);
}

static bool AlertIsActive() { return AlertWindow && GetActiveWindow() == AlertWindow; }

static HWND FocusHolder()
{
    if (AlertIsActive()) {
        HWND focus = GetFocus();
        return focus && IsChild(AlertWindow, focus) ? focus : nullptr;
    }
    return alertFocus.RestingFocus ? GetDlgItem(AlertWindow, alertFocus.RestingFocus) : nullptr;
}

static HWND FirstTabStop(UsableAfter usableAfter, const void* context)
{
    for (HWND control = GetWindow(AlertWindow, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        if ((GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP) && usableAfter(control, context))
            return control;
    return nullptr;
}

// `control` null: the window itself, where Enter, Esc and the access keys still arrive.
static void FocusControl(HWND control, bool now)
{
    alertFocus.RestingFocus = control ? GetDlgCtrlID(control) : 0;
    if (now) {
        if (control)
            // Through the dialog manager, so that the push button given the focus becomes the
            // default one and Enter presses it.
            SendMessageA(AlertWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
        else
            SetFocus(AlertWindow);
    }
    // Also for a window that is not active: Enter presses the button that will have the focus,
    // never one that a layout has taken away meanwhile.
    SendMessageA(AlertWindow, DM_SETDEFID, static_cast<WPARAM>(alertFocus.RestingFocus), 0);
}

void HandAlertFocusOn(int preferred, UsableAfter usableAfter, const void* context)
{
    if (!AlertWindow)
        return;
    HWND wanted = preferred ? GetDlgItem(AlertWindow, preferred) : nullptr;
    if (!wanted || !usableAfter(wanted, context)) {
        HWND holder = FocusHolder();
        if (holder && usableAfter(holder, context))
            return;
        wanted = FirstTabStop(usableAfter, context);
    }
    FocusControl(wanted, AlertIsActive());
}

static HWND UsableRestingFocus()
{
    HWND control = alertFocus.RestingFocus ? GetDlgItem(AlertWindow, alertFocus.RestingFocus) : nullptr;
    return Usable(control) ? control : nullptr;
}

static bool StillUsable(HWND control, const void*) { return Usable(control); }

void ShowAlertKeyboardCues(HWND window)
{
    // To the top-level window, which hands WM_UPDATEUISTATE down to every control.
    if (window)
        SendMessageA(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

void OnAlertActivate(HWND window, bool active)
{
    if (window != AlertWindow)
        return;
    if (!active) {
        HWND focus = GetFocus();
        if (focus && IsChild(window, focus))
            alertFocus.RestingFocus = GetDlgCtrlID(focus);
        return;
    }
    if (IsIconic(window))
        return;
    // However it was activated: after a click the system leaves the cues hidden until a key.
    ShowAlertKeyboardCues(window);
    HWND control = UsableRestingFocus();
    if (!control)
        control = FirstTabStop(StillUsable, nullptr);
    FocusControl(control, true);
}

void OnAlertSetFocus(HWND window)
{
    if (window != AlertWindow)
        return;
    if (HWND control = UsableRestingFocus())
        FocusControl(control, true);
}

void ForgetAlertFocus() { alertFocus.RestingFocus = 0; }
