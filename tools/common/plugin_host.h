// moh.dll as a host runs it, for moh-host and the benchmark: loaded by full path, CreateMOH on a
// thread of its own with a message-only host window there, which the plug-in's own loop serves,
// every driver event handed to AlertMOH on that thread through the window, and the alert window
// found among the thread's windows. The waits serve this thread's messages (pump.h) and give up
// after 10 s; a failure's reason goes to `error` when one is given.
#pragma once
#include "moh.h"
#include <windows.h>
#include <stdint.h>
#include <string>

bool LoadPluginFile(const std::string& path, std::string* error = nullptr);
bool PluginLoaded();
void UnloadPlugin();
HMODULE PluginModule();

// Ends each of the waits below early once it returns true (moh-host: a prompt of the plug-in
// waits for an answer, and answering it is the scenario's next step).
void SetHostWaitEnd(bool (*endsWait)());

// Runs on the plug-in's thread once CreateMOH has returned.
typedef void (*PluginReturnHandler)(int32_t result);
// CreateMOH(owner, 0, 0, driver) on a thread of its own. Returns once the alert window exists
// and the plug-in's loop serves its queue (its start-up is done), or once CreateMOH returned.
bool StartPluginThread(HWND owner, DriverControlProc driver, PluginReturnHandler onReturn,
                       std::string* error = nullptr);
bool PluginRunning();                 // CreateMOH has not returned yet
bool PluginReturned(int32_t* result); // CreateMOH returned, with what
HANDLE PluginThread();
DWORD PluginThreadId();
// Waits for CreateMOH to return and the thread to end; false after `timeoutMs`.
bool JoinPlugin(DWORD timeoutMs);

// AlertMOH(class, value) on the plug-in's thread, sent as a driver notification is: its loop
// takes it at its next look. `*sentAt` gets the moment of the send on the fine clock.
bool SendEvent(uint32_t eventClass, int32_t value, double* sentAt = nullptr, std::string* error = nullptr);
// Returns once AlertMOH has returned for the event sent last, or CreateMOH has returned.
bool WaitDelivered(std::string* error = nullptr);
double LastDeliveredAt(); // when AlertMOH returned for it
// Both: the event sent, and its delivery waited for.
bool DeliverEvent(uint32_t eventClass, int32_t value, std::string* error = nullptr);
// The records of events the plug-in has finished with are let go (each send does it too).
void ForgetDeliveries();
// AlertMOH straight from the calling thread, which must be the plug-in's.
void AlertMohHere(uint32_t eventClass, const int32_t* value);
// Runs `work(context)` on the plug-in's thread, inside a message its loop dispatches.
bool RunOnPluginThread(void (*work)(void*), void* context);

// Returns once the plug-in's own loop has taken a message posted now: whatever it was doing
// (also inside a send to another thread or process, where sent messages reach it) is done.
bool SettlePlugin(std::string* error = nullptr);
// WM_COMMAND posted to the alert window, as a button would; returns once the loop took it.
bool PostAlertCommand(int id, std::string* error = nullptr);
// The alert window: the dialog of the plug-in's thread owned by the host's window.
HWND FindAlertWindow();
