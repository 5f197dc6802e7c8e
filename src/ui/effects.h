// The alert window's timers and the sounds: the controller's effects on the world besides the
// controls and the driver. The tests link their own recording version of these.
#pragma once
#include <windows.h>

void StartAlertTimer(UINT_PTR timer, UINT milliseconds);
void StopAlertTimer(UINT_PTR timer);

// Plays a sound file or system sound name asynchronously, once, replacing the one playing.
// An empty name plays nothing (and never the default beep).
void PlayAlertSound(const char* name);
void StopAlertSound();
