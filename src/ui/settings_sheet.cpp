// The settings property sheet behind ConfigMOH.
#include "settings_sheet.h"
#include "../../resources/ids.h"
#include "../frame/lifecycle_state.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "attention.h"
#include "dialog_template_plain.h"
#include "images.h"
#include "settings_page.h"
#include "window_math.h"
#include <commctrl.h>
#include <prsht.h>

SettingsSheet settingsSheet{};

// Both template forms keep their style within the first 16 bytes.
enum { TEMPLATE_HEADER_BYTES = 16 };

static RECT ChildRect(HWND parent, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

static void MoveLeft(HWND control, const RECT& place, int shift)
{
    SetWindowPos(control, nullptr, place.left - shift, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CenterSheetButtons(HWND sheet)
{
    HWND ok = GetDlgItem(sheet, IDOK);
    HWND cancel = GetDlgItem(sheet, IDCANCEL);
    if (!ok || !cancel)
        return;
    RECT client;
    GetClientRect(sheet, &client);
    const RECT okPlace = ChildRect(sheet, ok);
    const RECT cancelPlace = ChildRect(sheet, cancel);
    const int shift = ButtonCentringShift(okPlace.left - client.left, client.right - cancelPlace.right);
    MoveLeft(ok, okPlace, shift);
    MoveLeft(cancel, cancelPlace, shift);
    InvalidateRect(sheet, nullptr, TRUE);
}

INT_PTR CALLBACK CenteringSheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CENTERBUTTONS)
        CenterSheetButtons(sheet);
    else if (message == WM_SYSCOLORCHANGE)
        ForwardColorChange(sheet);
    // The stored procedure may be a thunk rather than a function (Wine hands those out for a
    // dialog of the other character set); CallWindowProc accepts both.
    return CallWindowProcA(reinterpret_cast<WNDPROC>(settingsSheet.PreviousSheetProc), sheet, message, wParam, lParam);
}

int CALLBACK SettingsSheetCallback(HWND sheet, UINT message, LPARAM lParam)
{
    switch (message) {
    case PSCB_PRECREATE:
        ClearContextHelpStyle(reinterpret_cast<unsigned char*>(lParam), TEMPLATE_HEADER_BYTES);
        break;
    case PSCB_INITIALIZED:
        settingsSheet.PreviousSheetProc = reinterpret_cast<DLGPROC>(
            SetWindowLongPtrA(sheet, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(CenteringSheetProc)));
        // Posted: the sheet lays its buttons out after this callback returns.
        PostMessageA(sheet, WM_CENTERBUTTONS, 0, 0);
        break;
    }
    return 0;
}

int32_t ShowSettingsSheet(HWND parent)
{
    if (settingsSheet.SettingsSheetOpen)
        return -1; // nothing shown: the open sheet stays as it is
    settingsSheet.SettingsSheetOpen = true;
    // The host may ask before CreateMOH has loaded the settings (or after it has ended):
    // the page then shows the file, never the zeroed record, and OK cannot write zeros.
    if (!lifecycle.Running)
        LoadSettings();

    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE | PSP_USEHEADERTITLE;
    page.hInstance = paths.ResourceModule;
    page.pszTemplate = MAKEINTRESOURCEA(IDD_SETTINGS_PAGE);
    page.pfnDlgProc = SettingsPageProc;
    page.pszTitle = MAKEINTRESOURCEA(IDS_SETTINGS_TITLE);
    page.pszHeaderTitle = MAKEINTRESOURCEA(IDS_SETTINGS_TITLE);
    page.lParam = 0;

    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_USEHICON | PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USECALLBACK;
    header.hwndParent = parent;
    header.hInstance = paths.ResourceModule;
    header.hIcon = images.WindowIcon;
    header.pszCaption = paths.ProductTitle;
    header.nPages = 1;
    header.nStartPage = 0;
    header.ppsp = &page;
    header.pfnCallback = SettingsSheetCallback;

    const INT_PTR result = PropertySheetA(&header);
    settingsSheet.PreviousSheetProc = nullptr;
    settingsSheet.SettingsSheetOpen = false;
    return static_cast<int32_t>(result);
}
