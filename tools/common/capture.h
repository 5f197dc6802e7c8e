// Pictures of windows for people to look at: a window rendered into a PNG file.
#pragma once
#include <windows.h>

// Writes `window` (its whole outer rectangle) as a 24-bit PNG: copied from the screen when it is
// shown (keep it on top), rendered with PrintWindow when it is hidden.
bool SaveWindowPng(HWND window, const char* path);
// Writes the part of the screen given as a 24-bit PNG, whatever lies there.
bool SaveScreenPng(const RECT& part, const char* path);
// A top-down 32-bit DIB section to draw into and save with SaveBgraPng; `*bits` gets its pixels.
HBITMAP CreateBgraSection(HDC dc, int width, int height, void** bits);
// Writes the pixels of a top-down 32-bit DIB section (blue, green, red, unused) as a 24-bit PNG.
bool SaveBgraPng(const void* pixels, int width, int height, const char* path);
