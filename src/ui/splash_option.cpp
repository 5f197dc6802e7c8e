// The splash option dialog (template 148): the splash picture on top, OK and "do not show
// again" below it; and CreateMOH's choice between it and the plain splash.
#include "splash.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../frame/scoped.h"
#include "../frame/settings.h"
#include "images.h"
#include "window_math.h"

enum { OK_ROW_EXTRA = 10, NO_PICTURE_MARGIN = 14 };

static RECT ScreenRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

static void Place(HWND control, const PlainRect& place)
{
    MoveWindow(control, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

// The picture's rectangle with room below it for the row of OK and the check box. Without a
// picture the dialog shrinks to that row and goes to the middle of the screen.
static void FitDialogToSplash(HWND dialog, HWND splash, int okHeight, int dpi)
{
    if (splash) {
        const RECT picture = ScreenRect(splash);
        MoveWindow(dialog, picture.left, picture.top, picture.right - picture.left,
                   picture.bottom - picture.top + okHeight + ScaleForDpi(OK_ROW_EXTRA, dpi), TRUE);
        return;
    }
    const RECT own = ScreenRect(dialog);
    MoveWindow(dialog, own.left, own.top, own.right - own.left, okHeight + ScaleForDpi(NO_PICTURE_MARGIN, dpi),
               TRUE);
    CenterWindow(dialog);
}

// Wine does not put on screen a window created visible while its owner is hidden, and the
// picture is created before the dialog shows. Once the dialog is on screen the picture is shown
// again, from a timer: by then the dialog has been mapped, which a posted message cannot wait for.
static void OnSplashOptionMoved(HWND dialog, const WINDOWPOS* change)
{
    if (change->flags & SWP_SHOWWINDOW)
        SetTimer(dialog, SplashShowTimer, 10, nullptr);
}

static void ShowSplashAgain(HWND dialog)
{
    KillTimer(dialog, SplashShowTimer);
    HWND splash = reinterpret_cast<HWND>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (splash && IsWindow(splash) && IsWindowVisible(splash)) {
        ShowWindow(splash, SW_HIDE);
        ShowWindow(splash, SW_SHOWNA);
    }
}

// The check box's box, the gap after it and its text in its own font, with a pixel each side
// for the focus frame: the picture is as wide as it is at any DPI, while the text grows.
static int CheckBoxWidth(HWND check)
{
    char text[STRING_SIZE];
    GetWindowTextA(check, text, sizeof text);
    ScopedGetDC context(check);
    if (!context)
        return 0;
    ScopedSelectObject font(context, reinterpret_cast<HGDIOBJ>(SendMessageA(check, WM_GETFONT, 0, 0)));
    RECT measured{0, 0, 0, 0};
    DrawTextA(context, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    TEXTMETRICA metrics{};
    GetTextMetricsA(context, &metrics);
    return GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth + measured.right + 2;
}

BOOL OnSplashOptionInit(HWND dialog)
{
    HWND splash = CreateEmbeddedSplash(dialog);
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(splash));
    if (splash)
        UpdateWindow(splash);

    HWND ok = GetDlgItem(dialog, IDOK);
    HWND check = GetDlgItem(dialog, HideSplashCheck);
    const RECT okPlace = ScreenRect(ok);
    const RECT checkPlace = ScreenRect(check);
    const bool okLeft = checkPlace.right > okPlace.right;
    const int okHeight = okPlace.bottom - okPlace.top;
    const int dpi = ScreenDpi();

    FitDialogToSplash(dialog, splash, okHeight, dpi);
    const RECT outer = ScreenRect(dialog);
    const SplashOptionPlaces places = SplashOptionLayout(
        SplashOptionRow{outer.right - outer.left, outer.bottom - outer.top, okPlace.right - okPlace.left, okHeight,
                        CheckBoxWidth(check), checkPlace.bottom - checkPlace.top, okLeft, dpi});
    Place(ok, places.ok);
    Place(check, places.check);
    ShowWindow(GetDlgItem(dialog, SplashHiddenControl), SW_HIDE);
    // Never drawn (the dialog has no caption), but what a screen reader names the dialog by.
    SetWindowTextA(dialog, paths.ProductTitle);

    const int32_t seconds = ReadSetting(Key::LogonTime);
    SetTimer(dialog, SplashOptionTimer, static_cast<UINT>(seconds) * 1000u, nullptr);
    return TRUE;
}

// Written at once, so that ticking the box counts even when the dialog then times out.
static void WriteLogonDisplay(HWND dialog)
{
    WriteSettingFlag(Key::LogonDisplay, IsDlgButtonChecked(dialog, HideSplashCheck) != BST_CHECKED);
}

void OnSplashOptionCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK:
    case IDCANCEL: // Esc closes it as OK does: the box's state is written as it changes
        WriteLogonDisplay(dialog);
        DestroyWindow(dialog); // the splash it owns goes with it
        break;
    case HideSplashCheck:
        WriteLogonDisplay(dialog);
        break;
    }
}

// The plain splash is a window of its own class, with no dialog handling and nothing to focus.
static bool IsOptionDialog(HWND window)
{
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0;
}

bool TakeSplashOptionKeys(MSG* msg)
{
    HWND dialog = splashPicture.StartupSplash;
    if (!dialog || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST ||
        (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return false;
    return IsOptionDialog(dialog) && IsDialogMessageA(dialog, msg);
}

void FocusSplashOption()
{
    HWND dialog = splashPicture.StartupSplash;
    if (!dialog || !IsWindowVisible(dialog) || !IsOptionDialog(dialog))
        return;
    SetForegroundWindow(dialog);
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetNextDlgTabItem(dialog, nullptr, FALSE)), TRUE);
    // Shown by the program rather than by a key, the dialog would hide its focus frame.
    SendMessageA(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

INT_PTR CALLBACK SplashOptionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnSplashOptionInit(dialog);
    case WM_COMMAND:
        OnSplashOptionCommand(dialog, LOWORD(wParam));
        return TRUE;
    case WM_TIMER:
        if (wParam == SplashShowTimer) {
            ShowSplashAgain(dialog);
            return TRUE;
        }
        KillTimer(dialog, SplashOptionTimer);
        DestroyWindow(dialog);
        return TRUE;
    case WM_WINDOWPOSCHANGED:
        OnSplashOptionMoved(dialog, reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_DESTROY:
        ForgetStartupSplash(dialog);
        break;
    }
    return FALSE;
}

void ShowStartupSplash(HWND owner)
{
    if (!settings.ShowButton) {
        // The window refuses its own creation when no splash is wanted.
        if (HWND splash = CreatePlainSplash()) {
            RememberStartupSplash(splash);
            UpdateWindow(splash);
        }
        return;
    }
    if (ReadSetting(Key::LogonTime) == 0 || ReadSetting(Key::LogonDisplay) == 0)
        return;
    HWND dialog =
        CreateDialogParamA(paths.ResourceModule, MAKEINTRESOURCEA(IDD_SPLASH_OPTION), owner, SplashOptionDialogProc, 0);
    if (dialog) {
        RememberStartupSplash(dialog);
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
}
