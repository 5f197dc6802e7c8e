// Icons and the menu image strip: a file in the custom folder wins over the resource.
#include "images.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../frame/scoped.h"
#include <stdio.h>

UiImages images{};

HANDLE LoadUiImage(const char* name, WORD id, int kind, int width, int height, COLORREF mask)
{
    char path[PATH_SIZE];
    // Without a custom folder (its path did not fit) there is no custom file: a bare name would
    // be looked for in the current folder.
    bool fileExists =
        paths.CustomImageDir[0] && JoinPath(path, sizeof path, paths.CustomImageDir, name) && PathExists(path);
    if (kind == IMAGE_KIND_BITMAP_LIST) {
        if (!fileExists)
            return nullptr;
        return ImageList_LoadImageA(nullptr, path, width, 0, mask, IMAGE_BITMAP,
                                    LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    }
    UINT flags = 0;
    int cx = width, cy = height;
    if (kind == IMAGE_ICON) {
        if (width == 0 && height == 0)
            flags = LR_DEFAULTSIZE;
        else {
            cx = GetSystemMetrics(width);
            cy = GetSystemMetrics(height);
        }
    }
    // No fallback to the resource for a file that exists but does not load.
    if (fileExists)
        return LoadImageA(nullptr, path, kind, cx, cy, flags | LR_LOADFROMFILE);
    return LoadImageA(paths.ResourceModule, MAKEINTRESOURCEA(id), kind, cx, cy, flags);
}

void LoadMenuImages()
{
    if (!images.MenuImages)
        images.MenuImages = static_cast<HIMAGELIST>(
            LoadUiImage("MenuIcones.bmp", 127, IMAGE_KIND_BITMAP_LIST, 16, 0, RGB(192, 192, 192)));
}

void LoadStartupImages()
{
    const COLORREF unusedMask = RGB(255, 0, 255);
    images.TrayIcon = static_cast<HICON>(LoadUiImage("icon_moh.ico", IDI_MOH, IMAGE_ICON, SM_CXSMICON,
                                              SM_CYSMICON, unusedMask));
    images.WindowIcon = static_cast<HICON>(LoadUiImage("icon_moh.ico", 0, IMAGE_ICON, SM_CXSMICON,
                                                SM_CYSMICON, unusedMask));
    LoadMenuImages();
    for (int i = 0; i < 3; ++i) {
        char name[32];
        snprintf(name, sizeof name, "phone%d.ico", i + 1);
        images.RingIcons[i] = static_cast<HICON>(LoadUiImage(name, static_cast<WORD>(IDI_RING1 + i), IMAGE_ICON,
                                                      SM_CXSMICON, SM_CYSMICON, unusedMask));
    }
}

HICON ProductPicture()
{
    // A plain flag rather than a guarded local static: the guard would pull the C++ runtime's
    // locks and exception support into the DLL, and only the alert window's thread gets here.
    LoadedOnce& slot = images.ProductPictureSlot;
    if (!slot.Loaded) {
        slot.Loaded = true;
        slot.Icon = static_cast<HICON>(
            LoadUiImage("icon_moh.ico", IDI_MOH, IMAGE_ICON, SM_CXICON, SM_CYICON, RGB(255, 0, 255)));
    }
    return slot.Icon;
}

void DestroyMenuImages()
{
    if (images.MenuImages) {
        ImageList_Destroy(images.MenuImages);
        images.MenuImages = nullptr;
    }
}

static BOOL CALLBACK TakeFirstLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR)
{
    images.ResourceLanguage = language;
    return FALSE;
}

void DetectResourceLanguage()
{
    // String ids 0 to 15 live in block 1 of the string table.
    EnumResourceLanguagesA(paths.ResourceModule, RT_STRING, MAKEINTRESOURCEA(1), TakeFirstLanguage, 0);
}

int ScreenDpi()
{
    ScopedGetDC screen(nullptr);
    return screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
}
