// The optional splash shown when CreateMOH starts.
#include "splash.h"

void RegisterSplashClass() {}
void ShowStartupSplash(HWND) {}
