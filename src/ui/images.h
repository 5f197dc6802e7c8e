// Icons and the menu image strip, from the custom folder or the resource module.
#pragma once
#include <windows.h>
#include <commctrl.h>

struct LoadedOnce {
    bool Loaded;
    HICON Icon;
};

// The images loaded at start and kept for the process, but for MenuImages, which ShutDown
// destroys; all null before the load.
struct UiImages {
    HICON TrayIcon;
    HICON WindowIcon;
    HICON RingIcons[3];
    HIMAGELIST MenuImages;
    // The language of the resource module's strings, for the buttons of its message boxes.
    LANGID ResourceLanguage;
    // ProductPicture's, loaded on first use.
    LoadedOnce ProductPictureSlot;
};
extern UiImages images;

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
void DetectResourceLanguage();

// The screen's DPI, by which margins beside pictures and text grow (96 when it cannot be read).
int ScreenDpi();
