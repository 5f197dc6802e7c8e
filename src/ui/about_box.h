// The about box (template 136): the product's name, version and copyright from "aboutn.ini"
// beside the plug-in.
#pragma once
#include <windows.h>

// Modal over `owner`; returns its result, at once when one is already open.
INT_PTR ShowAbout(HWND owner);

struct AboutBox {
    bool AboutBoxOpen; // one box at a time
};
extern AboutBox aboutBox;
INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OnAboutInit(HWND dialog);
