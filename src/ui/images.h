// Icons and the menu image strip, from the custom folder or the resource module.
#pragma once
#include <windows.h>
#include <commctrl.h>

extern HICON TrayIcon;
extern HICON WindowIcon;
extern HICON RingIcons[3];
extern HIMAGELIST MenuImages;
extern LANGID ResourceLanguage;

HANDLE LoadUiImage(const char* name, WORD id, int kind, int width, int height, COLORREF mask);
void LoadStartupImages();
void DestroyMenuImages();
void DetectResourceLanguage();
