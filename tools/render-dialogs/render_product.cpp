// The plug-in's own code set up inside the picture tool, once, as at load (see render.h).
#include "render.h"
#include "driver/driver_control.h"
#include "frame/lifecycle_state.h"
#include "frame/link_library.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include "ui/tray.h"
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

bool SetUpProduct(HMODULE resources)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    snprintf(Folder, sizeof Folder, "%smoh-pictures-%lu", temp, GetCurrentProcessId());
    snprintf(paths.SettingsPath, sizeof paths.SettingsPath, "%s\\ovira.ini", Folder);
    snprintf(paths.CallLogPath, sizeof paths.CallLogPath, "%s\\incoming.log", Folder);
    snprintf(paths.CustomImageDir, sizeof paths.CustomImageDir, "%s\\custom", Folder);
    if (!CreateDirectoryA(Folder, nullptr) || !CreateDirectoryA(paths.CustomImageDir, nullptr))
        return false;
    paths.ModuleHandle = resources;
    paths.ResourceModule = resources;
    // The title a host gets from the names file beside the plug-in.
    char names[MAX_PATH];
    PathBesideModule(names, sizeof names, paths.ModuleHandle, "params.ini");
    ReadProfileText(names, "Names", "Title", "", paths.ProductTitle, sizeof paths.ProductTitle);
    LoadStartupImages();
    InitLinkLibrary();
    tray.TrayShell = NoShell;
    DriverControl = SilentDriver;
    return true;
}

void FreshSettings()
{
    char template_[MAX_PATH];
    PathBesideModule(template_, sizeof template_, paths.ModuleHandle, "ovira.ini");
    DeleteFileA(paths.SettingsPath);
    CopyFileA(template_, paths.SettingsPath, FALSE);
    SetFileAttributesA(paths.SettingsPath, FILE_ATTRIBUTE_NORMAL);
}

static void CopySample(const char* name)
{
    char from[MAX_PATH], to[MAX_PATH];
    snprintf(from, sizeof from, "%s\\%s", MOH_SAMPLES_DIR, name);
    snprintf(to, sizeof to, "%s\\%s", paths.CustomImageDir, name);
    CopyFileA(from, to, FALSE);
}

void UseSamplePictures(bool use)
{
    for (const char* name : {"icon_moh.ico", "MenuIcones.bmp"}) {
        if (use) {
            CopySample(name);
        } else {
            char path[MAX_PATH];
            snprintf(path, sizeof path, "%s\\%s", paths.CustomImageDir, name);
            DeleteFileA(path);
        }
    }
    // Loaded again as at load; the strip only when it is there, as the plug-in loads it.
    DestroyMenuImages();
    LoadStartupImages();
}

bool CreateProductAlert()
{
    DriverControl = SilentDriver;
    // As CreateMOH does it, but for its loop: the pictures are taken by pumping.
    CreateAlertWindow(nullptr);
    RegisterTrayIcon(AlertWindow);
    lifecycle.Running = AlertWindow != nullptr;
    return lifecycle.Running;
}

void TearDownProduct()
{
    ShutDown();
    lifecycle.Running = false;
    DriverControl = nullptr;
    for (const char* name : {"custom\\icon_moh.ico", "custom\\MenuIcones.bmp", "ovira.ini", "incoming.log", "callers.ini"}) {
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\%s", Folder, name);
        DeleteFileA(path);
    }
    RemoveDirectoryA(paths.CustomImageDir);
    RemoveDirectoryA(Folder);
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
    EnumResourceLanguagesA(paths.ResourceModule, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(1), KeepLanguage,
                           reinterpret_cast<LONG_PTR>(&language));
    return PRIMARYLANGID(language) == LANG_GERMAN;
}
