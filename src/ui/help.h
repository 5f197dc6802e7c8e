// The HTML help: the help file beside the plug-in, shown through the help control.
#pragma once
#include <windows.h>
#include <stddef.h>

// Opens the help over `owner`; context -1 is the whole help. Returns the help window or null.
HWND ShowHelp(HWND owner, int context);
// Posts a close request to this process's help window, when one is open.
void CloseHelpWindow();

// The HTML Help control, loaded on the first help request and kept for the life of the process.
typedef HWND(WINAPI* HtmlHelpProc)(HWND owner, const char* file, UINT command, DWORD_PTR data);
struct HelpControl {
    HMODULE HelpModule;
    HtmlHelpProc HelpEntry;
    bool HelpUnavailable; // no help library could be loaded; none is tried again
};
extern HelpControl helpControl;

// The help file: the plug-in's folder, "HelpName" of the settings (else "TitleTxt"), ".CHM".
void HelpFilePath(char* out, size_t capacity);
// The help control's library as registered under its class id; false when none is registered.
bool FindHelpControlPath(char* out, size_t capacity);
