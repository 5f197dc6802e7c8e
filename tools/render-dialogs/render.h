// Shared by the picture tool's files: the resource module, where the pictures go, and the
// steps of taking one.
#pragma once
#include <windows.h>

extern HMODULE Resources;
extern char DllPath[MAX_PATH];
extern int Failures;

// Dispatches this thread's messages for a while, so that windows paint.
void PumpFor(DWORD milliseconds);
// Saves a picture of `window` as OUT\name[suffix].png and prints its path.
void Save(HWND window, const char* name);
// Puts a window at a fixed place, lets it paint, and saves it.
void ShowAndSave(HWND window, const char* name);
// Counts a failure and says what failed.
void Fail(const char* what, int id);

// The alert window in each state a call takes it through, made by the plug-in's own code.
void RenderAlertStates();
