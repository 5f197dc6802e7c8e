// The alert window's procedure, a router from messages to named operations, and the shut-down
// that destroys the window with everything around it.
#include "alert_window.h"
#include "attention.h"
#include "../../resources/ids.h"
#include "../controller/actions.h"
#include "../controller/call_state.h"
#include "../controller/caller_rules.h"
#include "../controller/connection.h"
#include "../controller/countdown.h"
#include "../controller/screen.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "about_box.h"
#include "accessible.h"
#include "alert_focus.h"
#include "call_log_viewer.h"
#include "help.h"
#include "hot_key.h"
#include "images.h"
#include "own_dialogs.h"
#include "settings_sheet.h"
#include "splash.h"
#include "startup.h"
#include "tray.h"
#include <initializer_list>

static HWND CurrentAlertWindow;
HWND const& AlertWindow = CurrentAlertWindow;
AlertDrawing alertDrawing{};

bool AlertWindowOpen() { return AlertWindow != nullptr; }

// The one writer of AlertWindow: the window's initialisation hands itself in, its destruction
// null.
static void TakeAlertWindow(HWND window)
{
    CurrentAlertWindow = window;
}

static HFONT ScaledDialogFont(HWND window, int percent, int weight)
{
    HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    LOGFONTA font;
    if (!dialogFont || !GetObjectA(dialogFont, sizeof font, &font))
        return nullptr;
    font.lfHeight = font.lfHeight * percent / 100;
    font.lfWidth = 0;
    font.lfWeight = weight;
    return CreateFontIndirectA(&font);
}

static void SetControlFont(HWND window, int id, HFONT font)
{
    if (font)
        SendDlgItemMessageA(window, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// Larger, so that the call can be read at a glance from across the desk.
static void ApplyAlertFonts(HWND window)
{
    alertDrawing.CallerNameFont = ScaledDialogFont(window, 125, FW_BOLD);
    alertDrawing.CountdownFont = ScaledDialogFont(window, 260, FW_BOLD);
    SetControlFont(window, CallerNameText, alertDrawing.CallerNameFont);
    SetControlFont(window, DecisionCountdown, alertDrawing.CountdownFont);
    SetControlFont(window, HoldCountdown, alertDrawing.CountdownFont);
}

static void DeleteAlertFonts()
{
    for (HFONT* font : {&alertDrawing.CallerNameFont, &alertDrawing.CountdownFont}) {
        if (*font)
            DeleteObject(*font);
        *font = nullptr;
    }
}

void CreateCountdownBrush()
{
    // An alert window destroyed some other way than ShutDown leaves its brush behind.
    DeleteCountdownBrush();
    alertDrawing.CountdownBrush = CreateSolidBrush(ContrastColor(RGB(0, 0, 0), COLOR_WINDOW));
}

void DeleteCountdownBrush()
{
    if (alertDrawing.CountdownBrush) {
        DeleteObject(alertDrawing.CountdownBrush);
        alertDrawing.CountdownBrush = nullptr;
    }
}

void ShutDown()
{
    RemoveTrayIcon();
    CloseHelpWindow();
    // The splash's procedure is the plug-in's: a splash left behind would outlive an unload. The
    // option dialog belongs to the host's window, so the alert window's end does not take it.
    CloseStartupSplash();
    UnregisterSplashClass();
    ReleaseAlertHotKey();
    if (AlertWindow)
        DestroyWindow(AlertWindow);
    DeleteCountdownBrush();
    DestroyMenuImages();
    StopRinging();
}

HWND CreateAlertWindow(HWND owner, DLGPROC procedure)
{
    return CreateDialogParamA(paths.ResourceModule, MAKEINTRESOURCEA(IDD_ALERT), owner, procedure, 0);
}

BOOL OnAlertInit(HWND window)
{
    // The controller addresses the window's controls during the synchronisation below,
    // before CreateDialogParam has returned the handle to CreateMOH.
    TakeAlertWindow(window);
    ForgetAlertFocus();
    if (images.WindowIcon)
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(images.WindowIcon));
    SetWindowTextA(window, paths.ProductTitle);
    if (HICON picture = ProductPicture())
        SendDlgItemMessageA(window, AlertPicture, STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
    CreateCountdownBrush();
    ApplyAlertFonts(window);
    MakeAlertAccessible(window);
    LoadSettings();
    // The Run value is rewritten at every start, so one removed behind our back comes back.
    SetRunAtStartup(RunValueName, settings.LoadAtStartup);
    SynchronizeWithDriver();
    DetectResourceLanguage();
    HookAlertKeys();
    return TRUE;
}

AlertAction AlertActionFor(int id, bool outgoingCall, bool disconnectAll, bool outgoingRefused)
{
    switch (id) {
    case CmdResume: return AlertAction::Resume;
    case CmdAnswer:
        // During an outgoing-call request the same button places the call.
        if (outgoingCall)
            return AlertAction::RequestOutgoing;
        return disconnectAll ? AlertAction::Disconnect : AlertAction::Accept;
    case CmdDisconnect: return AlertAction::Disconnect;
    case CmdConfigure: return AlertAction::Configure;
    case CmdIgnore: return AlertAction::Ignore;
    case CmdShutdown: return AlertAction::Shutdown;
    case CmdShowLog: return AlertAction::ShowLog;
    case CmdToggleStartup: return AlertAction::ToggleStartup;
    case CmdOutgoingCall: return AlertAction::StartOutgoing;
    case CmdHelp: return AlertAction::Help;
    case CmdAbout: return AlertAction::About;
    case CmdExit: return AlertAction::ConfirmExit;
    // Esc and the close box: when the far modem would not hold the user's own request, putting
    // the alert away is staying online, which the ignore button offers.
    case IDCANCEL: return outgoingRefused ? AlertAction::Ignore : AlertAction::None;
    // The alert stays until the call is settled.
    default: return AlertAction::None;
    }
}

void ConfirmExit(HWND)
{
    // Yes/No with the exclamation icon; the buttons speak the resource module's language.
    if (ShowPrompt(IDS_CONFIRM_EXIT, MB_YESNO | MB_ICONEXCLAMATION, images.ResourceLanguage) == IDYES)
        ShutDown();
}

void OnAlertCommand(HWND window, int id, HWND, int)
{
    switch (AlertActionFor(id, callState.outgoingCall != 0, DisconnectAllApplies(), callState.outgoingRefused != 0)) {
    case AlertAction::Resume: ResumeCall(); break;
    case AlertAction::Accept: AcceptCall(); break;
    case AlertAction::Disconnect: DisconnectCall(); break;
    case AlertAction::RequestOutgoing: RequestOutgoingCall(); break;
    case AlertAction::Configure: RunOwnDialog([](HWND owner) { ShowSettingsSheet(owner); }); break;
    case AlertAction::Ignore: IgnoreCall(); break;
    case AlertAction::Shutdown: ShutDown(); break;
    case AlertAction::ShowLog:
        ClearMissedCallsTip();
        RunOwnDialog(ShowCallLog);
        break;
    case AlertAction::ToggleStartup: ToggleLoadAtStartup(); break;
    case AlertAction::StartOutgoing: StartOutgoingCall(); break;
    case AlertAction::Help: ShowHelp(AlertWindow, -1); break;
    case AlertAction::About: RunOwnDialog([](HWND owner) { ShowAbout(owner); }); break;
    case AlertAction::ConfirmExit: ConfirmExit(window); break;
    case AlertAction::None: break;
    }
}

HBRUSH OnAlertStaticColor(HWND, HDC context, HWND control)
{
    const int id = GetDlgCtrlID(control);
    if (id == DecisionCountdown || id == HoldCountdown) {
        SetTextColor(context, ContrastColor(RGB(0, 255, 0), COLOR_WINDOWTEXT));
        SetBkColor(context, ContrastColor(RGB(0, 0, 0), COLOR_WINDOW));
        return alertDrawing.CountdownBrush;
    }
    // Without a brush the dialog manager colours the control itself and may override this.
    SetTextColor(context, ContrastColor(RGB(0, 0, 255), COLOR_WINDOWTEXT));
    return nullptr;
}

void OnAlertColorsChanged(HWND window)
{
    // The brush holds the colour it was made with; the clocks repaint with the new one at once.
    CreateCountdownBrush();
    InvalidateRect(window, nullptr, TRUE);
}

static LRESULT OnMenuImageRequest(HWND window, UINT message, LPARAM lParam)
{
    // A failed registration leaves the number 0, which must not catch WM_NULL.
    if (MenuImageMessage && message == MenuImageMessage)
        OnItemImageRequest(window, reinterpret_cast<ItemImageRequest*>(lParam));
    return FALSE;
}

INT_PTR CALLBACK AlertWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // A dialog still open goes with the window, as it went when the window owned it.
        DestroyDialogOwner();
        UnhookAlertKeys();
        TakeAlertWindow(nullptr);
        return TRUE;
    case WM_NCDESTROY:
        // The last message, after the controls that used the fonts are gone.
        DeleteAlertFonts();
        return FALSE;
    case WM_QUERYENDSESSION:
        SetWindowLongPtrA(window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_ENDSESSION:
        // Also when the log-off was cancelled after all: the host is going away either way.
        ShutDown();
        return TRUE;
    case WM_INITDIALOG:
        return OnAlertInit(window);
    case WM_COMMAND:
        OnAlertCommand(window, LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return TRUE;
    case WM_TIMER:
        OnAlertTimer(wParam);
        return TRUE;
    case WM_ACTIVATE:
        // In the dialog manager's place, which would put the focus back on a control that a
        // layout has hidden or disabled meanwhile.
        OnAlertActivate(window, LOWORD(wParam) != WA_INACTIVE);
        return TRUE;
    case WM_SETFOCUS:
        OnAlertSetFocus(window);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(
            OnAlertStaticColor(window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_SYSCOLORCHANGE:
        OnAlertColorsChanged(window);
        return FALSE;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST)
            OnAlertColorsChanged(window);
        return FALSE;
    case WM_TRAYNOTIFY:
        return OnTrayNotify(window, wParam, lParam);
    case WM_MEASUREITEM:
        return OnMenuPictureMeasure(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM:
        return OnMenuPictureDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_HOTKEY:
        OnAlertHotKey(window, wParam);
        return TRUE;
    case WM_SETALERTHOTKEY:
        SetWindowLongPtrA(window, DWLP_MSGRESULT, OnSetAlertHotKey(window, wParam));
        return TRUE;
    default:
        if (IsTaskbarCreated(message)) {
            OnTaskbarCreated(window);
            return FALSE;
        }
        return OnMenuImageRequest(window, message, lParam);
    }
}
