// The optional splash shown when CreateMOH starts: the "Logon" window with its picture and
// link, in its plain form or inside the option dialog that offers "do not show again".
#pragma once
#include <windows.h>

// The splash while it is up: the picture and the palette it is painted with, which the splash
// window deletes when it is destroyed; and the window ShowStartupSplash showed, in either form
// (the plain splash or the option dialog), kept here below the option dialog so that both
// forms clear it on their way out without the picture calling up into the dialog.
struct SplashPicture {
    HBITMAP SplashBitmap;
    HPALETTE SplashPalette;
    HWND StartupSplash;
    HWND SplashLink; // the link library's control on the picture, null without one
};
extern SplashPicture splashPicture;

void RegisterSplashClass();
// The class's procedure lives in the plug-in: it must not outlive the plug-in's unload.
void UnregisterSplashClass();
// CreateMOH's splash: the option dialog (owned by `owner`) or the plain splash, as ShowButton
// chooses and the settings allow.
void ShowStartupSplash(HWND owner);
// Destroys the splash that ShowStartupSplash showed, in either form, when it is still up.
void CloseStartupSplash();
// The window ShowStartupSplash showed, in either form; and, as it is destroyed, forgotten, so
// that there is nothing left to close.
void RememberStartupSplash(HWND window);
void ForgetStartupSplash(HWND window);

LRESULT CALLBACK SplashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SplashOptionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OnSplashOptionInit(HWND dialog);
void OnSplashOptionCommand(HWND dialog, int id);
// A key for the option dialog, modeless in the plug-in's loop, goes through its dialog handling
// (Tab, the access key, Enter, Esc); true when it took the key.
bool TakeSplashOptionKeys(MSG* msg);
// Once the plug-in's own windows exist (the hidden alert dialog takes the activation as it is
// created): the option dialog, when it is up, becomes the active window with the focus on its
// first control and its focus frame shown. The plain splash has nothing to focus and is left
// where it is.
void FocusSplashOption();

// The two forms of the "Logon" window; null when the settings want no splash or the picture
// does not load.
HWND CreatePlainSplash();
HWND CreateEmbeddedSplash(HWND dialog);

// SplashBitmap and SplashPalette from a bitmap file; false, both null, when it does not load.
bool LoadSplashBitmap(const char* path);
// Centres a window on its parent's client area, its visible owner or the screen.
void CenterWindow(HWND window);
// Copies the whole bitmap to (x, y).
void DrawBitmap(HDC context, int x, int y, HBITMAP bitmap);
