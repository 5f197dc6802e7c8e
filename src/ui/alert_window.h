// The alert window: a modeless dialog that shows a waiting call and owns every timer.
#pragma once
#include <windows.h>

extern HWND AlertWindow;

// A driver event handed over from another thread: wParam the event class, lParam the value.
enum { WM_DRIVER_EVENT = WM_APP + 1 };
extern HBRUSH CountdownBrush;

HWND CreateAlertWindow(HWND owner);
// The black brush of the two clocks: made by the window's initialisation, deleted by ShutDown.
void CreateCountdownBrush();
void DeleteCountdownBrush();
INT_PTR CALLBACK AlertWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OnAlertInit(HWND window);
void OnAlertCommand(HWND window, int id, HWND control, int code);
HBRUSH OnAlertStaticColor(HWND window, HDC context, HWND control);

// What a command to the alert window does, decided without the window: the answer button
// means three different things depending on the call under way.
enum class AlertAction {
    None,
    Resume,
    Accept,
    Disconnect,
    RequestOutgoing,
    Configure,
    Ignore,
    Shutdown,
    ShowLog,
    ToggleStartup,
    StartOutgoing,
    Help,
    About,
    ConfirmExit,
};
// `outgoingRefused`: the far modem answered the user's outgoing request without a hold.
AlertAction AlertActionFor(int id, bool outgoingCall, bool disconnectAll, bool outgoingRefused);

// The startup toggle and the exit question, as the tray menu reaches them.
void ToggleLoadAtStartup();
void ConfirmExit(HWND window);
