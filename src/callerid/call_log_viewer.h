// The viewer of the last ten callers, opened from the tray menu.
#pragma once
#include <windows.h>

void ShowCallLog(HWND owner);
