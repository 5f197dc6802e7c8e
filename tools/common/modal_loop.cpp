// Steps inside a modal loop on a thread timer's ticks (see modal_loop.h).
#include "modal_loop.h"
#include "thread_windows.h"
#include <algorithm>

namespace {
enum { TICK_MS = 40, CANCEL_AFTER_TICKS = 50, END_AFTER_TICKS = 75 };

struct Script {
    const std::vector<std::function<void()>>* steps;
    ModalRun* run;
    UINT_PTR timer;
    size_t ticksAfterLastStep;
    bool inStep; // a step that pumps messages must not see the next step start inside it
    std::vector<HWND> openBefore; // dialogs that were not the loop's
    std::vector<HWND> dialogsBefore; // the same, hidden ones too
    DWORD lastStepAt;
};
Script* Current;
int Running;

bool IsDialog(HWND window)
{
    return IsOfClass(window, "#32770");
}

bool DialogOnItsWay(const Script& script)
{
    return FirstThreadWindow([&](HWND window) {
               return IsDialog(window) && !IsWindowVisible(window) &&
                      std::find(script.dialogsBefore.begin(), script.dialogsBefore.end(), window) ==
                          script.dialogsBefore.end();
           }) != nullptr;
}

// What the loop opened: the popup menu, and the dialogs that were not open before it.
bool EndWhatIsOpen(const Script& script, bool cancel)
{
    bool found = false;
    if (OpenMenuWindow()) {
        EndMenu();
        found = true;
    }
    for (HWND dialog : OpenDialogs()) {
        if (std::find(script.openBefore.begin(), script.openBefore.end(), dialog) != script.openBefore.end())
            continue;
        found = true;
        if (cancel)
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        else
            EndDialog(dialog, 0);
    }
    return found;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD)
{
    Script* script = Current;
    if (!script || timer != script->timer || script->inStep)
        return;
    if (script->run->stepsRun < script->steps->size()) {
        if (GetTickCount() - script->lastStepAt < DIALOG_SHOW_WAIT_MS && DialogOnItsWay(*script))
            return;
        script->lastStepAt = GetTickCount();
        const size_t step = script->run->stepsRun++;
        script->inStep = true;
        (*script->steps)[step]();
        script->inStep = false;
        return;
    }
    ++script->ticksAfterLastStep;
    if (script->ticksAfterLastStep == CANCEL_AFTER_TICKS || script->ticksAfterLastStep == END_AFTER_TICKS)
        script->run->forced |= EndWhatIsOpen(*script, script->ticksAfterLastStep == CANCEL_AFTER_TICKS);
}
} // namespace

ModalRun RunModal(const std::function<void()>& open, const std::vector<std::function<void()>>& steps)
{
    ModalRun run;
    Script script{&steps, &run, 0, 0, false, OpenDialogs(), ThreadWindows(IsDialog), GetTickCount()};
    Script* outer = Current;
    Current = &script;
    ++Running;
    script.timer = SetTimer(nullptr, 0, TICK_MS, Tick);
    open();
    KillTimer(nullptr, script.timer);
    --Running;
    Current = outer;
    return run;
}

ModalProgress CurrentModalProgress()
{
    ModalProgress progress;
    progress.running = Running;
    if (const Script* script = Current) {
        progress.stepsRun = script->run->stepsRun;
        progress.steps = script->steps->size();
        progress.sinceLastStep = GetTickCount() - script->lastStepAt;
    }
    return progress;
}
