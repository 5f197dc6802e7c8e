// The plug-in's own dialogs beside the alert window: the hidden window that owns them, over the
// work area they open centred on, and the alert window's keys inside their modal loops.
#pragma once
#include <windows.h>

// The hidden owner and the hooks around the dialogs. The alert window's destruction takes the
// owner and the keys' hook; the placement hook goes when the outermost dialog has closed.
struct OwnDialogsState {
    HWND DialogOwner;
    HHOOK AlertKeysHook;
    HHOOK PlacementHook;
    int OwnDialogsRunning; // dialogs open one inside another's loop
    bool InsideAlertKeys;  // the keys' hook is handing a key to the alert window's dialog handling
};
extern OwnDialogsState ownDialogs;

// Runs one of the plug-in's own modal dialogs (`show` returns once it has closed) over the
// hidden owner, made on first use on the calling thread, which is the alert window's. The
// dialog opens centred on the work area of the alert window's monitor.
void RunOwnDialog(void (*show)(HWND owner));
// Whether `window` is one of those dialogs, or a window of theirs: the hidden owner is up its
// chain of owners.
bool IsOwnDialog(HWND window);
// The hidden owner goes, and any dialog still open with it; the alert window's end calls this.
void DestroyDialogOwner();

// While another modal loop runs on the alert window's thread, the alert window's keys still
// go through its dialog handling (mnemonics, Tab, Esc), as in CreateMOH's loop.
void HookAlertKeys();
void UnhookAlertKeys();
