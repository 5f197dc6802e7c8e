// Timers on the alert window, asynchronous sounds and the ringing alert's flash.
#include "../controller/screen.h"
#include "alert_window.h"
#include "attention.h"
#include <mmsystem.h>

void StartAlertTimer(UINT_PTR timer, UINT milliseconds)
{
    if (AlertWindow)
        SetTimer(AlertWindow, timer, milliseconds, nullptr);
}

void StopAlertTimer(UINT_PTR timer)
{
    if (AlertWindow)
        KillTimer(AlertWindow, timer);
}

void PlayAlertSound(const char* name)
{
    if (!name || !*name)
        return;
    // SND_NODEFAULT: a name that does not resolve stays silent instead of beeping.
    PlaySoundA(name, nullptr, SND_ASYNC | SND_NODEFAULT);
}

void StopAlertSound()
{
    PlaySoundA(nullptr, nullptr, 0);
}

void StartAlertFlash()
{
    FlashAlertWindow(true);
}

void StopAlertFlash()
{
    FlashAlertWindow(false);
}
