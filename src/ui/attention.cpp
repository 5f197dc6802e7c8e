// The flashing alert and the high-contrast colour choice.
#include "attention.h"
#include "alert_window.h"

AttentionSeams attention;

bool AttentionSeams::SystemHighContrast()
{
    HIGHCONTRASTA state{};
    state.cbSize = sizeof state;
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof state, &state, 0) && (state.dwFlags & HCF_HIGHCONTRASTON);
}

void FlashAlertWindow(bool on)
{
    if (!AlertWindow)
        return;
    // In front, the user sees the alert already; FLASHW_TIMERNOFG stops it once it gets there.
    if (on && GetForegroundWindow() == AlertWindow)
        return;
    FLASHWINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = AlertWindow;
    info.dwFlags = on ? FLASHW_ALL | FLASHW_TIMERNOFG : FLASHW_STOP;
    attention.Flash(&info);
}

bool HighContrastOn()
{
    return attention.HighContrast && attention.HighContrast();
}

COLORREF ContrastColor(COLORREF own, int systemIndex)
{
    return HighContrastOn() ? GetSysColor(systemIndex) : own;
}

static BOOL CALLBACK HandOnColorChange(HWND child, LPARAM)
{
    SendMessageA(child, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

void ForwardColorChange(HWND window)
{
    EnumChildWindows(window, HandOnColorChange, 0); // every descendant, the page's controls too
}
