// The link-control library "varnholtctln.dll", loaded from the plug-in's folder when present.
#pragma once
#include <windows.h>

typedef HWND(__stdcall* LinkCreateProc)(HWND parent, int id);
typedef BOOL(__stdcall* LinkSetColorsProc)(HWND link, COLORREF normal, COLORREF visited);

// All null until the library is loaded, and the entries null when it is missing.
struct LinkControlLibrary {
    HMODULE Module;
    LinkCreateProc Link_Create;
    LinkSetColorsProc Link_SetColors;
};
extern LinkControlLibrary linkLibrary;

// Loads the library on first use and calls its initialisation entry (ordinal 101).
void InitLinkLibrary();
