// Pictures of the windows the plug-in builds with its own code (the settings sheet, the about
// box, the splash in both forms and the link control), drawn by the product's operations over
// fixture settings and captured while they are open.
#pragma once
#include <windows.h>
#include <functional>

// Draws them all with `resources` (the resource module in the dist folder, which also stands
// for the plug-in's folder) into outDir, each name followed by `suffix`. Returns the number of
// pictures that failed.
int RenderProductWindows(HMODULE resources, const char* outDir, const char* suffix);

// Shared by the files of these pictures.
namespace product_pictures {
// Saves `window` as outDir\<name><suffix>.png; false when it failed.
bool Save(HWND window, const char* name);
// Runs `open`, which returns when its modal window closes, and calls `capture` once with the
// window of `className` that it opened, after the window has painted; the window is then
// cancelled. False when no such window appeared.
bool CaptureModal(const std::function<void()>& open, const char* className, const std::function<void(HWND)>& capture);
// The settings file the pictures use: emptied, then the dist folder's template copied in.
void FreshSettings();
void Pump(DWORD milliseconds);

void RenderSettingsSheets(int& failures);
void RenderAbout(int& failures);
void RenderSplashes(int& failures);
} // namespace product_pictures
