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
#include "render_windows.h"
#include "../../resources/ids.h"
#include "../../include/version.h"

HMODULE Resources;
char DllPath[MAX_PATH];
int Failures;
static char OutDir[MAX_PATH] = ".";
static char Suffix[64] = "";

void Fail(const char* what, int id)
{
    printf("failed: %s %d\n", what, id);
    ++Failures;
}

static BOOL CALLBACK KeepLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found)
{
    *reinterpret_cast<WORD*>(found) = language;
    return FALSE;
}

bool GermanSamples()
{
    // The language of string block 1, as the plug-in itself reads it.
    WORD language = 0;
    EnumResourceLanguagesA(Resources, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(1), KeepLanguage,
                           reinterpret_cast<LONG_PTR>(&language));
    return PRIMARYLANGID(language) == LANG_GERMAN;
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
    // The settings sheet, the about box, the splash and the link control.
    Failures += RenderProductWindows(Resources, OutDir, Suffix);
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
