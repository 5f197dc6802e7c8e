// Pictures of the plug-in's windows: each dialog, and each state the alert window takes
// during a call, filled with sample data and saved as a PNG for a person to look at.
//   render-dialogs.exe [--dll PATH\mohrc.dll] [--out DIR] [--suffix TEXT]
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <stdio.h>
#include <string.h>
#include "capture.h"
#include "render.h"
#include "../../resources/ids.h"
#include "../../include/version.h"

HMODULE Resources;
char DllPath[MAX_PATH];
int Failures;
static char OutDir[MAX_PATH] = ".";
static char Suffix[64] = "";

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

// The string resources are formats with exactly one argument; the argument is ours.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

static void SetTextFormattedString(HWND dialog, int control, UINT id, const char* value)
{
    char format[256], text[256];
    LoadText(id, format, sizeof format);
    snprintf(text, sizeof text, format, value);
    SetDlgItemTextA(dialog, control, text);
}

void Fail(const char* what, int id)
{
    printf("failed: %s %d\n", what, id);
    ++Failures;
}

void PumpFor(DWORD milliseconds)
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

void Save(HWND window, const char* name)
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
void ShowAndSave(HWND window, const char* name)
{
    SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window);
    UpdateWindow(window);
    PumpFor(250);
    Save(window, name);
}

// ---- The settings page inside a property sheet like the plug-in's.

static INT_PTR CALLBACK SettingsPageProc(HWND page, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    char format[256], item[256];
    LoadText(IDS_WARNING_ITEM, format, sizeof format);
    for (int seconds = 10; seconds <= 60; seconds += 10) {
        snprintf(item, sizeof item, format, seconds);
        SendDlgItemMessageA(page, WarningTimeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendDlgItemMessageA(page, WarningTimeCombo, CB_SETCURSEL, 0, 0);
    CheckDlgButton(page, MohEnabledCheck, BST_CHECKED);
    CheckRadioButton(page, DisconnectAllYes, DisconnectAllNo, DisconnectAllNo);
    CheckDlgButton(page, CallerIdCheck, BST_CHECKED);
    CheckDlgButton(page, WarningCheck, BST_CHECKED);
    SetDlgItemTextA(page, SwitchCallsEdit, "*7");
    return TRUE;
}

// The plug-in centres OK and Cancel at the bottom of its sheet.
static void CentreSheetButtons(HWND sheet)
{
    HWND ok = GetDlgItem(sheet, IDOK), cancel = GetDlgItem(sheet, IDCANCEL);
    if (!ok || !cancel)
        return;
    RECT client, a, b;
    GetClientRect(sheet, &client);
    GetWindowRect(ok, &a);
    GetWindowRect(cancel, &b);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&a), 2);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&b), 2);
    int shift = (a.left - (client.right - b.right)) / 2;
    SetWindowPos(ok, nullptr, a.left - shift, a.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(cancel, nullptr, b.left - shift, b.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

static void RenderSettings()
{
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE;
    page.hInstance = Resources;
    page.pszTemplate = MAKEINTRESOURCEA(IDD_SETTINGS_PAGE);
    page.pszTitle = MAKEINTRESOURCEA(IDS_SETTINGS_TITLE);
    page.pfnDlgProc = SettingsPageProc;
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_MODELESS;
    header.hInstance = Resources;
    header.pszCaption = MOH_PRODUCT_TEXT;
    header.nPages = 1;
    header.ppsp = &page;
    HWND sheet = reinterpret_cast<HWND>(PropertySheetA(&header));
    if (!sheet || sheet == reinterpret_cast<HWND>(-1)) {
        printf("failed: dialog %d\n", IDD_SETTINGS_PAGE);
        ++Failures;
        return;
    }
    CentreSheetButtons(sheet);
    ShowAndSave(sheet, "settings-page");
    DestroyWindow(sheet);
}

// ---- Call log, about box, splash option.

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

static INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    char ini[MAX_PATH];
    lstrcpynA(ini, DllPath, sizeof ini);
    char* slash = strrchr(ini, '\\');
    if (slash)
        lstrcpynA(slash + 1, "aboutn.ini", static_cast<int>(sizeof ini - (slash + 1 - ini)));
    char text[256], version[64];
    GetPrivateProfileStringA("Ovira.exe", "Title", "", text, sizeof text, ini);
    SetWindowTextA(dialog, text);
    GetPrivateProfileStringA("Reserved", "ProductName", "", text, sizeof text, ini);
    SetDlgItemTextA(dialog, ProductNameText, text);
    GetPrivateProfileStringA("Reserved", "ProductVersion", "", version, sizeof version, ini);
    SetTextFormattedString(dialog, ProductVersionText, IDS_ABOUT_VERSION, version);
    GetPrivateProfileStringA("Reserved", "LegalCopyright", "", text, sizeof text, ini);
    SetDlgItemTextA(dialog, LegalNoticeText, text);
    return TRUE;
}

static INT_PTR CALLBACK PlainProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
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
    HDC screen = GetDC(nullptr);
    printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);

    RenderAlertStates();
    RenderSettings();
    RenderDialog(IDD_CALL_LOG, CallLogProc, "call-log");
    RenderDialog(IDD_ABOUT, AboutProc, "about");
    RenderDialog(IDD_SPLASH_OPTION, PlainProc, "splash-option");
    RenderTrayMenu();

    FreeLibrary(Resources);
    return Failures ? 1 : 0;
}
