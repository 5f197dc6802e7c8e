// Pictures of the windows the plug-in builds itself (the tray menus, the call-log viewer),
// made by the plug-in's own code linked into the picture tool, with the sample pictures of
// the custom folder in place.
#pragma once
#include <windows.h>

// The resource module speaks German: the samples (callers, numbers, link texts) are German too.
bool GermanSamples();

struct PictureTarget {
    const char* outDir;
    const char* suffix;
    int* failures;
};

// The plug-in's state as at load and CreateMOH, over `resources`, with its files in a
// private temporary folder; false when the alert window cannot be made.
bool SetUpProduct(HMODULE resources);
void TearDownProduct();
void SavePicture(const PictureTarget& target, HWND window, const char* name);

void RenderTrayMenus(const PictureTarget& target);
void RenderCallLog(const PictureTarget& target);
