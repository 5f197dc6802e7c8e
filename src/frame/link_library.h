// The link-control library "varnholtctln.dll", loaded from the plug-in's folder when present.
#pragma once
#include <windows.h>

typedef HWND(__stdcall* LinkCreateProc)(HWND parent, int id);
typedef BOOL(__stdcall* LinkSetColorsProc)(HWND link, COLORREF normal, COLORREF visited);

extern LinkCreateProc Link_Create;       // null when the library is missing
extern LinkSetColorsProc Link_SetColors; // null when the library is missing

// Loads the library on first use and calls its initialisation entry (ordinal 101).
void InitLinkLibrary();
