// The optional splash shown when CreateMOH starts.
#pragma once
#include <windows.h>

void RegisterSplashClass();
void ShowStartupSplash(HWND owner);
