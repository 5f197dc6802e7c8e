// Waiting while this thread keeps serving its messages: its windows are sent to from other
// threads (a trace line, a completion callback) and have painting to do.
#pragma once
#include <windows.h>
#include <functional>

// A fine clock in milliseconds, for figures and for the waits below.
double NowMs();
// Runs after each batch of messages a wait serves (moh-host looks for the plug-in's prompts).
void SetPumpHook(void (*hook)());
// Serves messages until `done` holds, looked at after each batch and at least every `lookMs`;
// false once `timeoutMs` has passed without it.
bool WaitUntil(const std::function<bool()>& done, double timeoutMs, DWORD lookMs = 10);
// Serves messages for `ms`.
void PumpFor(double ms);
