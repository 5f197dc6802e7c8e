// Real input for scenarios: pointer and keys through SendInput, so that the shell and the
// window manager deliver them as they do for a user, and what the plug-in's thread made of it.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>
#include "user_input.h"

// ---- real_input.cpp: hooks on the plug-in's thread that see the input (user_input.h) arrive.
// From here on the plug-in's current thread is watched (again after a new CreateMOH).
bool WatchPluginThread(std::string* error);
// What the watched thread took off its queue or was sent, counted since it was first watched.
struct Taken {
    LONG buttonUps; // WM_LBUTTONUP and WM_RBUTTONUP removed from its queue
    // WM_KEYDOWN and WM_SYSKEYDOWN: a key that closes a window sends its release elsewhere.
    LONG keyDowns;
};
Taken TakenSoFar();
// Waits until the thread has taken `count` more button releases (or key presses) than `before`, then
// until it has finished with them; false when it has not taken them within `timeoutMs`.
bool WaitUntilTaken(const Taken& before, bool keys, LONG count, DWORD timeoutMs);

// WM_TRAYNOTIFY as the plug-in's windows received it, with how it came (InSendMessageEx).
struct TrayNote {
    HWND window;
    UINT iconId; // the first parameter: the icon's id, as icons of version 3 are told
    UINT mouseMessage;
    DWORD how; // ISMEX_NOSEND, or ISMEX_SEND / ISMEX_NOTIFY / ISMEX_CALLBACK with ISMEX_REPLIED
};
std::vector<TrayNote> TrayNotesSince(size_t first);
size_t TrayNoteCount();
std::string MouseMessageName(UINT message); // also the shell's NIN_* notices
std::string DeliveryName(DWORD how);

// An image request of the UI library ("MenuXP::GetImage") as the owner left the record.
struct ImageAnswer {
    uint32_t commandId, kind, source, index;
};
std::vector<ImageAnswer> ImageAnswers();
void ForgetImageAnswers();

// The plug-in's icon in the notification area: found by moving the pointer over the icons
// from the right end until the alert window hears of it. `cell` is the icon's rectangle.
bool FindTrayIcon(RECT* cell, DWORD timeoutMs, std::string* error);
// The rectangle of the icon the last search found (empty before any).
RECT LastTrayIcon();

// ---- desktop_windows.cpp: the plug-in's windows by name (alert, settings, log, about, splash,
// prompt, menu; front for whatever is in front), their controls and the open menu's items.
extern const char* const WindowNames; // the names, joined by '|'
bool KnownWindowName(const std::string& name);
HWND FindNamedWindow(const std::string& name); // the shown window of that name, or null
// Waits as long as a step waits for the window to be shown.
bool WaitForWindow(const std::string& name, HWND* window, std::string* error);
std::string Describe(HWND window); // "caption" (class)
// A window's text without a message to its thread, which may be busy.
std::string TextOf(HWND window);
// A shown control anywhere in `window` by number, by name (resources/ids.h, IDOK, ...) or by
// its caption as it reads (no '&'; wildcards), or null.
HWND FindControl(HWND window, const std::string& word);
struct MenuItem {
    UINT id = 0;
    std::string caption; // as it reads
    RECT rect{};         // on the screen
    bool grayed = false;
};
// An item of the open menu by its caption as it reads or its command number.
bool FindMenuItem(HWND menuWindow, const std::string& word, MenuItem* item, std::string* error);

// ---- desktop.cpp: the scenario verbs and expectations built on it.
bool DoTray(const std::vector<std::string>& w, std::string* error);
bool DoClick(const std::vector<std::string>& w, std::string* error);
bool DoKeys(const std::vector<std::string>& w, std::string* error);
bool DoType(const std::vector<std::string>& w, std::string* error);
bool DoScreen(const std::vector<std::string>& w, std::string* error);
bool ExpectWindow(const std::vector<std::string>& w, std::string* error);
bool ExpectNoWindow(const std::vector<std::string>& w, std::string* error);
bool ExpectMenuImage(const std::vector<std::string>& w, std::string* error);

// ---- runner.cpp: how long a step waits for what it needs.
DWORD StepTimeoutMs();
