// varnholtctln.dll, the link-control library: its exports and what a link tells its parent.
#pragma once
#include <windows.h>

extern "C" {
BOOL __stdcall LinkInitialize(); // exported by ordinal 101 only
HWND __stdcall Link_Create(HWND parent, int id);
BOOL __stdcall Link_SetColors(HWND link, COLORREF normal, COLORREF visited);
}

// Before a link opens its address it sends its parent WM_NOTIFY with code NM_CLICK and this
// record; a non-zero answer means the parent has taken care of it and nothing is opened.
struct LinkOpenNotify {
    NMHDR header;
    const char* address;
};
