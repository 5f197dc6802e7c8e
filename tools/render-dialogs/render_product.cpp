// Setting up the plug-in's own code inside the picture tool (see render_product.h).
#include "render_product.h"
#include "capture.h"
#include "driver/driver_control.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include "ui/tray.h"
#include "../../include/version.h"
#include <stdio.h>
#include <initializer_list>

static char Folder[MAX_PATH];

// A driver that knows nothing: every read leaves its value, every request succeeds.
static int32_t __cdecl SilentDriver(int32_t, int32_t, int32_t, void*, int32_t, int32_t*)
{
    return 0;
}

// The pictures need no icon in the notification area.
static BOOL WINAPI NoShell(DWORD, PNOTIFYICONDATAA)
{
    return TRUE;
}

static void CopySample(const char* name)
{
    char from[MAX_PATH], to[MAX_PATH];
    snprintf(from, sizeof from, "%s\\%s", MOH_SAMPLES_DIR, name);
    snprintf(to, sizeof to, "%s\\%s", paths.CustomImageDir, name);
    CopyFileA(from, to, FALSE);
}

bool SetUpProduct(HMODULE resources)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    snprintf(Folder, sizeof Folder, "%smoh-pictures-%lu", temp, GetCurrentProcessId());
    CreateDirectoryA(Folder, nullptr);
    snprintf(paths.SettingsPath, sizeof paths.SettingsPath, "%s\\ovira.ini", Folder);
    snprintf(paths.CallLogPath, sizeof paths.CallLogPath, "%s\\incoming.log", Folder);
    snprintf(paths.CustomImageDir, sizeof paths.CustomImageDir, "%s\\custom", Folder);
    CreateDirectoryA(paths.CustomImageDir, nullptr);
    CopySample("icon_moh.ico");
    CopySample("MenuIcones.bmp");
    lstrcpynA(paths.ProductTitle, MOH_PRODUCT_TEXT, sizeof paths.ProductTitle);
    paths.ResourceModule = resources;
    LoadStartupImages();
    tray.TrayShell = NoShell;
    DriverControl = SilentDriver;
    AlertWindow = CreateAlertWindow(nullptr);
    RegisterTrayIcon(AlertWindow);
    return AlertWindow != nullptr;
}

void TearDownProduct()
{
    ShutDown();
    for (const char* name : {"custom\\icon_moh.ico", "custom\\MenuIcones.bmp", "ovira.ini", "incoming.log"}) {
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\%s", Folder, name);
        DeleteFileA(path);
    }
    RemoveDirectoryA(paths.CustomImageDir);
    RemoveDirectoryA(Folder);
}

void SavePicture(const PictureTarget& target, HWND window, const char* name)
{
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s%s.png", target.outDir, name, target.suffix);
    if (window && SaveWindowPng(window, path)) {
        printf("%s\n", path);
    } else {
        printf("failed: %s\n", path);
        ++*target.failures;
    }
}
