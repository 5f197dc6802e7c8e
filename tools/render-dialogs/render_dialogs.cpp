// Pictures of the plug-in's windows: each dialog, and each state the alert window takes
// during a call, filled with sample data and saved as a PNG for a person to look at. The alert
// window, the tray menus and the call-log viewer come from the plug-in's own code.
//   render-dialogs.exe [--dll PATH\mohrc.dll] [--out DIR] [--suffix TEXT]
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <stdio.h>
#include <string.h>
#include "capture.h"
#include "render.h"
#include "render_product.h"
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

// ---- About box, splash option.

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
    RenderDialog(IDD_ABOUT, AboutProc, "about");
    RenderDialog(IDD_SPLASH_OPTION, PlainProc, "splash-option");
    // The windows the plug-in builds itself, by its own code.
    PictureTarget target{OutDir, Suffix, &Failures};
    if (SetUpProduct(Resources)) {
        RenderTrayMenus(target);
        RenderCallLog(target);
        TearDownProduct();
    } else {
        printf("failed: the plug-in's alert window\n");
        ++Failures;
    }

    FreeLibrary(Resources);
    return Failures ? 1 : 0;
}
