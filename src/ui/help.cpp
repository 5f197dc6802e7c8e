// Help, the about box and the run-at-startup registration.
#include "help.h"

HWND ShowHelp(HWND, int)
{
    return nullptr;
}

INT_PTR ShowAbout(HWND)
{
    return 0;
}

void CloseHelpWindow()
{
    if (HWND help = FindWindowA("HH Parent", nullptr))
        PostMessageA(help, WM_CLOSE, 0, 0);
}

void SetRunAtStartup(const char*, int) {}
