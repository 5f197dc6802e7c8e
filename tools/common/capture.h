// Pictures of windows for people to look at: a window rendered into a PNG file.
#pragma once
#include <windows.h>

// Renders `window` (its whole outer rectangle) with PrintWindow and writes it as a 24-bit PNG.
bool SaveWindowPng(HWND window, const char* path);
