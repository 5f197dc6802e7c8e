// Icons and the menu image strip, from the custom folder or the resource module.
#pragma once
#include <windows.h>
#include <commctrl.h>

extern HICON TrayIcon;
extern HICON WindowIcon;
extern HICON RingIcons[3];
extern HIMAGELIST MenuImages;
extern LANGID ResourceLanguage;

// Besides the system's bitmap, icon and cursor kinds: a strip of images, from a file only.
enum { IMAGE_KIND_BITMAP_LIST = 5 };

// A file of `name` in the custom folder, else resource `id`; see images.cpp for the sizes.
HANDLE LoadUiImage(const char* name, WORD id, int kind, int width, int height, COLORREF mask);
void LoadStartupImages();
// The menu strip, unless it is loaded: at start-up, and again by a CreateMOH after a shut-down,
// which destroys it.
void LoadMenuImages();
void DestroyMenuImages();
// The product's icon at the large size, for the alert window's body: a custom "icon_moh.ico"
// replaces it there too, not only in the caption and the tray. Loaded on first use and kept
// for the process, as the start-up images are.
HICON ProductPicture();
struct LoadedOnce {
    bool loaded;
    HICON icon;
};
extern LoadedOnce ProductPictureSlot;
void DetectResourceLanguage();
