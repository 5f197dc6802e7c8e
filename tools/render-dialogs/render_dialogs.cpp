// Pictures of the resource module's windows: each dialog, and each layout the alert window
// takes during a call, filled with sample data and saved as a PNG for a person to look at.
//   render-dialogs.exe [--dll PATH\mohrc.dll] [--out DIR] [--suffix TEXT]
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <string.h>
#include "capture.h"
#include "render_product.h"
#include "../../resources/ids.h"
#include "../../include/version.h"

static HMODULE Resources;
static HBRUSH CountdownBrush;
static char OutDir[MAX_PATH] = ".";
static char Suffix[64] = "";
static char DllPath[MAX_PATH];
static int Failures;

// Sample caller, as the caller ID code would have stamped it.
static const char* const SampleName = "Jane Doe";
static const char* const SampleNumber = "5551234567";
static const char* const SampleDate = "5/12/2026";
static const char* const SampleTime = "2:31 PM";

static void LoadText(UINT id, char* buffer, int size)
{
    if (LoadStringA(Resources, id, buffer, size) <= 0)
        buffer[0] = '\0';
}

static void SetTextFromString(HWND dialog, int control, UINT id)
{
    char text[256];
    LoadText(id, text, sizeof text);
    SetDlgItemTextA(dialog, control, text);
}

// The string resources are formats with exactly one argument; the argument is ours.
static void SetTextFormattedInt(HWND dialog, int control, UINT id, int value)
{
    char format[256], text[256];
    LoadText(id, format, sizeof format);
    snprintf(text, sizeof text, format, value);
    SetDlgItemTextA(dialog, control, text);
}

static void SetTextFormattedString(HWND dialog, int control, UINT id, const char* value)
{
    char format[256], text[256];
    LoadText(id, format, sizeof format);
    snprintf(text, sizeof text, format, value);
    SetDlgItemTextA(dialog, control, text);
}

static void Show(HWND dialog, int control, bool shown)
{
    ShowWindow(GetDlgItem(dialog, control), shown ? SW_SHOW : SW_HIDE);
}

static void Enable(HWND dialog, int control, bool enabled)
{
    EnableWindow(GetDlgItem(dialog, control), enabled);
}

static void PumpFor(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

static void Save(HWND window, const char* name)
{
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s%s.png", OutDir, name, Suffix);
    if (SaveWindowPng(window, path)) {
        printf("%s\n", path);
    } else {
        printf("failed: %s\n", path);
        ++Failures;
    }
}

// Shows a window at a fixed place, lets it paint, and saves it.
static void ShowAndSave(HWND window, const char* name)
{
    SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window);
    UpdateWindow(window);
    PumpFor(250);
    Save(window, name);
}

// ---- The alert window, coloured as the plug-in colours it.

static INT_PTR CALLBACK AlertProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id == DecisionCountdown || id == HoldCountdown) {
            SetTextColor(dc, RGB(0, 255, 0));
            SetBkColor(dc, RGB(0, 0, 0));
            return reinterpret_cast<INT_PTR>(CountdownBrush);
        }
        // Not handled: the default colouring that follows decides what is seen.
        SetTextColor(dc, RGB(0, 0, 255));
        return FALSE;
    }
    }
    return FALSE;
}

// A waiting call after the far modem granted the hold: the tone, the response, the
// decision countdown's first display and the presentation.
static void LayOutIncoming(HWND alert)
{
    Show(alert, HoldCountdown, false);
    Show(alert, ResumeButton, false);
    Enable(alert, IgnoreButton, true);
    SetTextFromString(alert, AnswerButton, IDS_ANSWER_CAPTION);
    Enable(alert, AnswerButton, true);
    Show(alert, DecisionCountdown, true);
    SetDlgItemTextA(alert, DecisionCountdown, "00:30");
    Show(alert, DisconnectButton, false);
    SetTextFormattedInt(alert, StatusText, IDS_STATUS_INCOMING, 30);
    Show(alert, IgnoreButton, true);
    SetTextFormattedString(alert, CallDateText, IDS_CALL_DATE, SampleDate);
    SetTextFormattedString(alert, CallTimeText, IDS_CALL_TIME, SampleTime);
    SetTextFormattedString(alert, CallerNumberText, IDS_CALLER_NUMBER, SampleNumber);
    SetTextFormattedString(alert, CallerNameText, IDS_CALLER_NAME, SampleName);
}

// The call was taken and the modem is on hold.
static void LayOutOnHold(HWND alert)
{
    LayOutIncoming(alert);
    Show(alert, HoldCountdown, true);
    Show(alert, ResumeButton, true);
    Enable(alert, IgnoreButton, false);
    Enable(alert, AnswerButton, false);
    Show(alert, DecisionCountdown, false);
    SetTextFromString(alert, StatusText, IDS_STATUS_ON_HOLD);
    SetDlgItemTextA(alert, CallerNameText, "");
    SetDlgItemTextA(alert, CallerNumberText, "");
    SetDlgItemTextA(alert, CallDateText, "");
    SetDlgItemTextA(alert, CallTimeText, "");
    SetDlgItemTextA(alert, HoldCountdown, "04:35");
}

// On hold, ten seconds before the far modem gives up.
static void LayOutHoldWarning(HWND alert)
{
    LayOutOnHold(alert);
    SetTextFormattedInt(alert, StatusText, IDS_STATUS_WARNING, 10);
    SetDlgItemTextA(alert, HoldCountdown, "00:10");
}

// The user asked for an outgoing call, with the handset handled automatically.
static void LayOutOutgoing(HWND alert)
{
    Show(alert, HoldCountdown, false);
    Show(alert, ResumeButton, false);
    SetTextFromString(alert, StatusText, IDS_STATUS_OUTGOING);
    SetTextFromString(alert, AnswerButton, IDS_ANSWER_OUTGOING);
    Show(alert, CallDateText, false);
    Show(alert, CallTimeText, false);
    Show(alert, CallerNumberText, false);
    Show(alert, CallerNameText, false);
    Enable(alert, AnswerButton, true);
    Show(alert, AnswerButton, true);
    Enable(alert, IgnoreButton, true);
    Show(alert, IgnoreButton, true);
    Show(alert, DecisionCountdown, false);
    Show(alert, DisconnectButton, false);
}

// The outgoing-call request was answered without a granted hold.
static void LayOutDisconnectOnly(HWND alert)
{
    LayOutOutgoing(alert);
    Show(alert, DisconnectButton, false);
    SetTextFromString(alert, StatusText, IDS_OUTGOING_NO_HOLD);
    Show(alert, DisconnectButton, true);
    Show(alert, AnswerButton, false);
    Show(alert, IgnoreButton, false);
}

// The dialog's own font, bold and scaled to scalePercent of its height.
static HFONT DerivedFont(HWND dialog, int scalePercent)
{
    LOGFONTA font{};
    HFONT base = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    if (!base || !GetObjectA(base, sizeof font, &font))
        return nullptr;
    font.lfHeight = font.lfHeight * scalePercent / 100;
    font.lfWidth = 0;
    font.lfWeight = FW_BOLD;
    return CreateFontIndirectA(&font);
}

// With the fonts the plug-in gives the alert at run time, which a template cannot give one
// control: a bold caller name and large countdown digits.
static void RenderAlert(const char* name, void (*layOut)(HWND))
{
    HWND alert = CreateDialogParamA(Resources, MAKEINTRESOURCEA(IDD_ALERT), nullptr, AlertProc, 0);
    if (!alert) {
        printf("failed: dialog %d\n", IDD_ALERT);
        ++Failures;
        return;
    }
    HFONT nameFont = DerivedFont(alert, 125);
    HFONT clockFont = DerivedFont(alert, 260);
    SendDlgItemMessageA(alert, CallerNameText, WM_SETFONT, reinterpret_cast<WPARAM>(nameFont), FALSE);
    SendDlgItemMessageA(alert, DecisionCountdown, WM_SETFONT, reinterpret_cast<WPARAM>(clockFont), FALSE);
    SendDlgItemMessageA(alert, HoldCountdown, WM_SETFONT, reinterpret_cast<WPARAM>(clockFont), FALSE);
    SetWindowTextA(alert, MOH_PRODUCT_TEXT);
    layOut(alert);
    ShowAndSave(alert, name);
    DestroyWindow(alert);
    if (nameFont)
        DeleteObject(nameFont);
    if (clockFont)
        DeleteObject(clockFont);
}

// ---- Call log.

static INT_PTR CALLBACK CallLogProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    HWND list = GetDlgItem(dialog, CallLogList);
    RECT rect;
    GetWindowRect(list, &rect);
    int width = rect.right - rect.left;
    const int widths[4] = {80, 60, (width - 144) / 2, (width - 144) / 2};
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_WIDTH;
        column.fmt = LVCFMT_LEFT;
        column.cx = widths[i];
        SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    char unknown[256], privateNumber[64];
    LoadText(IDS_CALLER_UNIDENTIFIED, unknown, sizeof unknown);
    LoadText(IDS_CALLER_PRIVATE, privateNumber, sizeof privateNumber);
    const char* rows[][4] = {
        {SampleDate, SampleTime, SampleNumber, SampleName},
        {"5/12/2026", "11:05 AM", "5559876543", "Dr. Alexandra Montgomery-Smith"},
        {"5/11/2026", "8:47 PM", privateNumber, privateNumber},
        {"5/9/2026", "12:02 PM", "", unknown},
    };
    for (int r = 0; r < 4; ++r) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = const_cast<char*>(rows[r][0]);
        int index = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        for (int c = 1; c < 4; ++c) {
            item.iItem = index;
            item.iSubItem = c;
            item.pszText = const_cast<char*>(rows[r][c]);
            SendMessageA(list, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
        }
    }
    // The plug-in makes the viewer 30 pixels taller on version 6 and later.
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    if (version.dwMajorVersion >= 6) {
        GetWindowRect(list, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        SetWindowPos(list, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top + 30,
                     SWP_NOMOVE | SWP_NOZORDER);
        HWND close = GetDlgItem(dialog, IDCANCEL);
        GetWindowRect(close, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        SetWindowPos(close, nullptr, rect.left, rect.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        GetWindowRect(dialog, &rect);
        SetWindowPos(dialog, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top + 30,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    return TRUE;
}

static void RenderDialog(int id, DLGPROC proc, const char* name)
{
    HWND dialog = CreateDialogParamA(Resources, MAKEINTRESOURCEA(id), nullptr, proc, 0);
    if (!dialog) {
        printf("failed: dialog %d\n", id);
        ++Failures;
        return;
    }
    ShowAndSave(dialog, name);
    DestroyWindow(dialog);
}

// ---- The tray menu: drawn by TrackPopupMenu, saved from a timer while it is open.

static void CALLBACK SaveOpenMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    HWND menu = FindWindowA("#32768", nullptr);
    if (menu)
        Save(menu, "tray-menu");
    else {
        printf("failed: no menu window\n");
        ++Failures;
    }
    EndMenu();
}

static void RenderTrayMenu()
{
    HMENU bar = LoadMenuA(Resources, MAKEINTRESOURCEA(IDM_TRAY));
    HMENU tray = bar ? GetSubMenu(bar, 0) : nullptr;
    if (!tray) {
        printf("failed: menu %d\n", IDM_TRAY);
        ++Failures;
        if (bar)
            DestroyMenu(bar);
        return;
    }
    SetMenuDefaultItem(tray, CmdConfigure, FALSE);
    CheckMenuItem(tray, CmdToggleStartup, MF_BYCOMMAND | MF_CHECKED);
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(owner);
    SetTimer(nullptr, 0, 400, SaveOpenMenu);
    TrackPopupMenu(tray, TPM_LEFTALIGN | TPM_RIGHTBUTTON, 200, 200, 0, owner, nullptr);
    DestroyWindow(owner);
    DestroyMenu(bar);
}

static void DefaultDllPath()
{
    // Beside the exe's ../../dist, as the build lays things out.
    char exe[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, exe, sizeof exe);
    if (length == 0 || length >= sizeof exe)
        return;
    char* slash = strrchr(exe, '\\');
    if (slash)
        *slash = '\0';
    snprintf(DllPath, sizeof DllPath, "%s\\..\\..\\dist\\mohrc.dll", exe);
}

int main(int argc, char** argv)
{
    DefaultDllPath();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--dll") == 0)
            lstrcpynA(DllPath, argv[i + 1], sizeof DllPath);
        else if (strcmp(argv[i], "--out") == 0)
            lstrcpynA(OutDir, argv[i + 1], sizeof OutDir);
        else if (strcmp(argv[i], "--suffix") == 0)
            lstrcpynA(Suffix, argv[i + 1], sizeof Suffix);
    }
    // Draw with the system's real DPI, as a host on a large-font system would.
    SetProcessDPIAware();
    char full[MAX_PATH];
    if (GetFullPathNameA(DllPath, sizeof full, full, nullptr))
        lstrcpynA(DllPath, full, sizeof DllPath);
    Resources = LoadLibraryExA(DllPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!Resources) {
        printf("cannot load %s\n", DllPath);
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CountdownBrush = CreateSolidBrush(RGB(0, 0, 0));
    HDC screen = GetDC(nullptr);
    printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);

    RenderAlert("alert-incoming", LayOutIncoming);
    RenderAlert("alert-on-hold", LayOutOnHold);
    RenderAlert("alert-hold-warning", LayOutHoldWarning);
    RenderAlert("alert-outgoing", LayOutOutgoing);
    RenderAlert("alert-disconnect-only", LayOutDisconnectOnly);
    RenderDialog(IDD_CALL_LOG, CallLogProc, "call-log");
    Failures += RenderProductWindows(Resources, OutDir, Suffix);
    RenderTrayMenu();

    DeleteObject(CountdownBrush);
    FreeLibrary(Resources);
    return Failures ? 1 : 0;
}
