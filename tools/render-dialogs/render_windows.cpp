// Set-up and capture for the pictures made through the product's own code (see render_windows.h).
#include "render_windows.h"
#include "capture.h"
#include "frame/link_library.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/images.h"
#include <stdio.h>
#include <string.h>

namespace product_pictures {

static char OutDir[MAX_PATH];
static char Suffix[64];

bool Save(HWND window, const char* name)
{
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s%s.png", OutDir, name, Suffix);
    const bool saved = SaveWindowPng(window, path);
    printf("%s%s\n", saved ? "" : "failed: ", path);
    return saved;
}

void Pump(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

namespace {
const char* modalClass;
const std::function<void(HWND)>* modalCapture;
bool modalFound;
int modalTicks;

struct Search {
    const char* className;
    HWND found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (IsWindowVisible(window) && strcmp(name, search->className) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Once the window has had time to lay itself out and paint: placed where every picture is
// taken, brought to the front, saved, then cancelled as Esc would.
void CALLBACK ModalTick(HWND, UINT, UINT_PTR timer, DWORD)
{
    Search search{modalClass, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindShown, reinterpret_cast<LPARAM>(&search));
    if (++modalTicks < 3 && search.found)
        return;
    KillTimer(nullptr, timer);
    if (!search.found)
        return;
    modalFound = true;
    SetWindowPos(search.found, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
    SetForegroundWindow(search.found);
    UpdateWindow(search.found);
    Pump(250);
    (*modalCapture)(search.found);
    PostMessageA(search.found, WM_COMMAND, IDCANCEL, 0);
}
} // namespace

bool CaptureModal(const std::function<void()>& open, const char* className, const std::function<void(HWND)>& capture)
{
    modalClass = className;
    modalCapture = &capture;
    modalFound = false;
    modalTicks = 0;
    SetTimer(nullptr, 0, 150, ModalTick);
    open();
    return modalFound;
}

void FreshSettings()
{
    char template_[MAX_PATH];
    PathBesideModule(template_, sizeof template_, paths.ModuleHandle, "ovira.ini");
    DeleteFileA(paths.SettingsPath);
    CopyFileA(template_, paths.SettingsPath, FALSE);
    SetFileAttributesA(paths.SettingsPath, FILE_ATTRIBUTE_NORMAL);
}

} // namespace product_pictures

int RenderProductWindows(HMODULE resources, const char* outDir, const char* suffix)
{
    using namespace product_pictures;
    lstrcpynA(OutDir, outDir, sizeof OutDir);
    lstrcpynA(Suffix, suffix, sizeof Suffix);
    // The dist folder stands for the plug-in's: its about file, picture, link library and
    // settings template are found beside the resource module.
    paths.ResourceModule = resources;
    paths.ModuleHandle = resources;
    char names[MAX_PATH];
    PathBesideModule(names, sizeof names, paths.ModuleHandle, "params.ini");
    GetPrivateProfileStringA("Names", "Title", "", paths.ProductTitle, sizeof paths.ProductTitle, names);
    PathBesideModule(paths.CustomImageDir, sizeof paths.CustomImageDir, paths.ModuleHandle, "custom");
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    snprintf(paths.SettingsPath, sizeof paths.SettingsPath, "%srender-dialogs-ovira.ini", temp);
    LoadStartupImages();
    InitLinkLibrary();

    int failures = 0;
    RenderSettingsSheets(failures);
    RenderAbout(failures);
    RenderSplashes(failures);
    DeleteFileA(paths.SettingsPath);
    return failures;
}
