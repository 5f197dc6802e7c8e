// Pictures of the plug-in's windows: each dialog, and each state the alert window takes
// during a call, filled with sample data and saved as a PNG for a person to look at. Every
// window comes from the plug-in's own code, set up once as at load.
//   render-dialogs.exe [--dll PATH\mohrc.dll] [--out DIR] [--suffix TEXT]
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <string.h>
#include "capture.h"
#include "render.h"

static char OutDir[MAX_PATH] = ".";
static char Suffix[64] = "";
static int Failures;

void Fail(const char* what)
{
    printf("failed: %s\n", what);
    ++Failures;
}

bool Save(HWND window, const char* name)
{
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s%s%s.png", OutDir, name, HighContrastPictures() ? "-high-contrast" : "", Suffix);
    if (!window || !SaveWindowPng(window, path)) {
        Fail(path);
        return false;
    }
    printf("%s\n", path);
    return true;
}

static void DefaultDllPath(char* out, size_t size)
{
    // Beside the exe's ../../dist, as the build lays things out.
    char exe[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, exe, sizeof exe);
    if (length == 0 || length >= sizeof exe)
        return;
    char* slash = strrchr(exe, '\\');
    if (slash)
        *slash = '\0';
    snprintf(out, size, "%s\\..\\..\\dist\\mohrc.dll", exe);
}

int main(int argc, char** argv)
{
    char dllPath[MAX_PATH] = "";
    DefaultDllPath(dllPath, sizeof dllPath);
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--dll") == 0)
            lstrcpynA(dllPath, argv[i + 1], sizeof dllPath);
        else if (strcmp(argv[i], "--out") == 0)
            lstrcpynA(OutDir, argv[i + 1], sizeof OutDir);
        else if (strcmp(argv[i], "--suffix") == 0)
            lstrcpynA(Suffix, argv[i + 1], sizeof Suffix);
    }
    // Draw with the system's real DPI, as a host on a large-font system would.
    SetProcessDPIAware();
    char full[MAX_PATH];
    if (GetFullPathNameA(dllPath, sizeof full, full, nullptr))
        lstrcpynA(dllPath, full, sizeof dllPath);
    HMODULE resources = LoadLibraryExA(dllPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!resources) {
        printf("cannot load %s\n", dllPath);
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    HDC screen = GetDC(nullptr);
    printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);

    if (SetUpProduct(resources)) {
        RenderAlertStates();
        RenderSettingsSheets();
        RenderAbout();
        RenderSplashes();
        // The windows that live beside the alert window of a running plug-in.
        if (CreateProductAlert()) {
            RenderTrayMenus();
            RenderCallLog();
            RenderCallers();
        } else {
            Fail("the plug-in's alert window");
        }
        // Last, as a user of a black high-contrast scheme sees them (Wine's theme does not come
        // back after it): the windows the plug-in draws itself, and the alert in each layout,
        // whose windows take the running alert's place.
        UseHighContrast(true);
        RenderCallLog();
        RenderSettingsSheets();
        RenderAbout();
        RenderSplashes();
        RenderAlertStates();
        UseHighContrast(false);
    } else {
        Fail("the plug-in's private folder");
    }
    TearDownProduct();
    FreeLibrary(resources);
    return Failures ? 1 : 0;
}
