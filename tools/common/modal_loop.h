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
ModalRun RunModal(const std::function<void()>& open, const std::vector<std::function<void()>>& steps);
