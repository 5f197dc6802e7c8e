// Presenting and dismissing the alert window.
#include "foreground.h"

HWND SavedForeground;
bool SavedZoomed;
bool SavedIconic;

bool IsExcludedWindow(HWND)
{
    return false;
}

void PresentAlert(HWND alert)
{
    ShowWindow(alert, SW_RESTORE);
    ShowWindow(alert, SW_SHOWNORMAL);
    SetForegroundWindow(alert);
}

void DismissAlert(HWND alert)
{
    ShowWindow(alert, SW_HIDE);
}
