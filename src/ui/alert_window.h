// The alert window: a modeless dialog that shows a waiting call and owns every timer.
#pragma once
#include <windows.h>

extern HWND AlertWindow;
extern HBRUSH CountdownBrush;

HWND CreateAlertWindow(HWND owner);
INT_PTR CALLBACK AlertWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OnAlertInit(HWND window);
void OnAlertCommand(HWND window, int id, HWND control, int code);
HBRUSH OnAlertStaticColor(HWND window, HDC context, HWND control);
