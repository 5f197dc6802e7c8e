// Applying the controller's layouts to the alert window's controls, and emptying its caller lines.
#include "alert_focus.h"
#include "alert_window.h"
#include "../../resources/ids.h"
#include "../controller/alert_layouts.h"
#include "../controller/screen.h"

static bool VisibleAfter(const AlertLayout& layout, HWND control)
{
    Visibility visibility = LayoutVisibility(layout, GetDlgCtrlID(control));
    return visibility == Visibility::Keep ? (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0
                                          : visibility == Visibility::Show;
}

static bool EnabledAfter(const AlertLayout& layout, HWND control)
{
    Usability usability = LayoutUsability(layout, GetDlgCtrlID(control));
    return usability == Usability::Keep ? IsWindowEnabled(control) != FALSE : usability == Usability::Enable;
}

static bool UsableAfterLayout(HWND control, const void* layout)
{
    const AlertLayout& applied = *static_cast<const AlertLayout*>(layout);
    return VisibleAfter(applied, control) && EnabledAfter(applied, control);
}

// Gains first, losses after: in between, the focus can move to a control that is already
// there and off one that is still there.
static void ApplyChanges(HWND window, const AlertLayout& layout, bool gains)
{
    for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(control);
        const Visibility visibility = LayoutVisibility(layout, id);
        if (visibility != Visibility::Keep && (visibility == Visibility::Show) == gains)
            ShowWindow(control, gains ? SW_SHOW : SW_HIDE);
        const Usability usability = LayoutUsability(layout, id);
        if (usability != Usability::Keep && (usability == Usability::Enable) == gains)
            EnableWindow(control, gains);
    }
}

void ApplyAlertLayout(const AlertLayout& layout)
{
    if (!AlertWindow)
        return;
    ApplyChanges(AlertWindow, layout, true);
    HandAlertFocusOn(LayoutDefaultButton(layout), UsableAfterLayout, &layout);
    ApplyChanges(AlertWindow, layout, false);
}

void ClearCallerLines()
{
    if (!AlertWindow)
        return;
    SetDlgItemTextA(AlertWindow, CallerNameText, "");
    SetDlgItemTextA(AlertWindow, CallerNumberText, "");
    SetDlgItemTextA(AlertWindow, CallDateText, "");
    SetDlgItemTextA(AlertWindow, CallTimeText, "");
}
