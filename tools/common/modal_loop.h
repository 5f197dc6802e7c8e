// Acting inside a modal loop (a popup menu, a modal dialog, a message box): such a loop
// dispatches a thread timer's ticks, so steps run there, one per tick.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>

struct ModalRun {
    bool forced = false; // the loop was still open well after the last step and was ended
    size_t stepsRun = 0;
};

// Runs `open`, which returns only once its modal loop has ended, while `steps` run one per tick
// of a thread timer inside that loop. A step that runs a loop of its own finishes before the
// next one starts; a step may itself call RunModal. A loop still open well after the last step
// is ended (a popup menu closed, then the dialogs it opened cancelled, then ended), so nothing
// waits on a window that stays.
// A modal dialog shows itself only once its loop first finds the queue empty, so a tick that
// comes first (the dialog took longer than a tick to set up) would find nothing: a step waits,
// at most DIALOG_SHOW_WAIT_MS, while a dialog the loop made is still hidden.
ModalRun RunModal(const std::function<void()>& open, const std::vector<std::function<void()>>& steps);
enum { DIALOG_SHOW_WAIT_MS = 1000 };

// How far the innermost RunModal has got, for a watchdog's report: how many run (nested), its
// steps run of its steps, and the milliseconds since its last step began (or since it started).
struct ModalProgress {
    int running = 0;
    size_t stepsRun = 0, steps = 0;
    DWORD sinceLastStep = 0;
};
ModalProgress CurrentModalProgress();
