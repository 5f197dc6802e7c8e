// Help, the about box and the run-at-startup registration.
#pragma once
#include <windows.h>
#include <stddef.h>

// Opens the help over `owner`; context -1 is the whole help. Returns the help window or null.
HWND ShowHelp(HWND owner, int context);
// The about box, modal over `owner`; returns its result, at once when one is already open.
INT_PTR ShowAbout(HWND owner);
// Posts a close request to this process's help window, when one is open.
void CloseHelpWindow();
// Writes the Run value `name` with the host's path when `enable` is non-zero, else deletes it.
void SetRunAtStartup(const char* name, int enable);

// The HTML Help control, loaded on the first help request and kept for the life of the process.
typedef HWND(WINAPI* HtmlHelpProc)(HWND owner, const char* file, UINT command, DWORD_PTR data);
extern HMODULE HelpModule;
extern HtmlHelpProc HelpEntry;
extern bool HelpUnavailable; // no help library could be loaded; none is tried again

// The help file: the plug-in's folder, "HelpName" of the settings (else "TitleTxt"), ".CHM".
void HelpFilePath(char* out, size_t capacity);
// The help control's library as registered under its class id; false when none is registered.
bool FindHelpControlPath(char* out, size_t capacity);

extern bool AboutBoxOpen;
INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OnAboutInit(HWND dialog);
