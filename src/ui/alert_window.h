// The alert window: a modeless dialog that shows a waiting call and owns every timer; and the
// shut-down, which destroys it with everything around it.
#pragma once
#include <windows.h>

// Set by the window's initialisation, cleared when it is destroyed, both through one operation
// of alert_window.cpp; read-only everywhere else. What acts on the alert window (its controls,
// layouts and timers, showing and hiding it, the prompts over it) finds it here; no caller
// hands it in. What it merely owns (the settings sheet, the call-log viewer, help, the about
// box) takes its owner as an argument. Whether the plug-in runs is lifecycle.Running's to say.
extern HWND const& AlertWindow;

// The alert window's own GDI objects. A template gives one font to every control: the caller's
// name and the two clocks get larger ones, made by the window's initialisation and deleted
// with the window. CountdownBrush, the black behind both clocks (the system's window colour
// under high contrast), is made by the initialisation
// and deleted by ShutDown.
struct AlertDrawing {
    HBRUSH CountdownBrush;
    HFONT CallerNameFont;
    HFONT CountdownFont;
};
extern AlertDrawing alertDrawing;

// On a log-off or shut-down notice, CmdShutdown and a confirmed CmdExit: removes the tray icon,
// closes the help window and the splash, unregisters the splash's class, destroys the alert
// window (which ends CreateMOH's loop), deletes the countdown brush and the menu images, and
// stops the ringing.
void ShutDown();
// The brush behind the two clocks: made by the window's initialisation, deleted by ShutDown.
void CreateCountdownBrush();
void DeleteCountdownBrush();
INT_PTR CALLBACK AlertWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// `procedure` is AlertWindowProc, or one that hands it every message it does not take itself.
HWND CreateAlertWindow(HWND owner, DLGPROC procedure = AlertWindowProc);
BOOL OnAlertInit(HWND window);
void OnAlertCommand(HWND window, int id, HWND control, int code);
HBRUSH OnAlertStaticColor(HWND window, HDC context, HWND control);
// The system's colours or high contrast changed: the brush made again, the window repainted.
void OnAlertColorsChanged(HWND window);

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

// The exit question, as the tray menu reaches it.
void ConfirmExit(HWND window);
