// Pointer and keyboard input through SendInput, hooks on the plug-in's thread that see what it
// took of it and what the shell sent its windows, and the plug-in's icon in the notification
// area found the way a user finds it: by pointing at it.
#include "real_input.h"
#include "user_input.h"
#include "host.h"
#include "../../resources/ids.h"
#include <shellapi.h>

namespace {

CRITICAL_SECTION Lock;
bool LockReady;
DWORD WatchedThread;
HHOOK Hooks[3];
UINT ImageMessage;
volatile LONG ButtonUps, KeyDowns;
std::vector<TrayNote> Notes;
std::vector<ImageAnswer> Answers;
RECT IconCell;

struct Locked {
    Locked() { EnterCriticalSection(&Lock); }
    ~Locked() { LeaveCriticalSection(&Lock); }
};

bool Error(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

// ---- hooks; they run on the plug-in's thread

LRESULT CALLBACK SeeTaken(int code, WPARAM removal, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && (removal & PM_REMOVE)) {
        if (msg->message == WM_LBUTTONUP || msg->message == WM_RBUTTONUP)
            InterlockedIncrement(&ButtonUps);
        else if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
            InterlockedIncrement(&KeyDowns);
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

LRESULT CALLBACK SeeSent(int code, WPARAM fromThisThread, LPARAM lParam)
{
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_TRAYNOTIFY) {
        Locked locked;
        Notes.push_back({sent->hwnd, static_cast<UINT>(sent->wParam), static_cast<UINT>(LOWORD(sent->lParam)),
                         InSendMessageEx(nullptr)});
    }
    return CallNextHookEx(nullptr, code, fromThisThread, lParam);
}

// After the owner's procedure: the record as the owner left it. The address comes with the
// message; it is read without trusting it.
LRESULT CALLBACK SeeAnswered(int code, WPARAM fromThisThread, LPARAM lParam)
{
    const CWPRETSTRUCT* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && ImageMessage && sent->message == ImageMessage) {
        ImageAnswer answer{};
        SIZE_T read = 0;
        if (ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(sent->lParam), &answer,
                              sizeof answer, &read) && read == sizeof answer) {
            Locked locked;
            Answers.push_back(answer);
        }
    }
    return CallNextHookEx(nullptr, code, fromThisThread, lParam);
}

void Unwatch()
{
    for (HHOOK& hook : Hooks)
        if (hook) {
            UnhookWindowsHookEx(hook);
            hook = nullptr;
        }
    WatchedThread = 0;
}

} // namespace

bool WatchPluginThread(std::string* error)
{
    if (!LockReady) {
        InitializeCriticalSection(&Lock);
        ImageMessage = RegisterWindowMessageA("MenuXP::GetImage");
        LockReady = true;
    }
    DWORD thread = PluginThreadId();
    if (!thread)
        return Error(error, "CreateMOH is not running");
    if (thread == WatchedThread)
        return true;
    Unwatch();
    Hooks[0] = SetWindowsHookExA(WH_GETMESSAGE, SeeTaken, nullptr, thread);
    Hooks[1] = SetWindowsHookExA(WH_CALLWNDPROC, SeeSent, nullptr, thread);
    Hooks[2] = SetWindowsHookExA(WH_CALLWNDPROCRET, SeeAnswered, nullptr, thread);
    if (!Hooks[0] || !Hooks[1] || !Hooks[2]) {
        Unwatch();
        return Error(error, "cannot watch the plug-in's thread (error " + std::to_string(GetLastError()) + ")");
    }
    WatchedThread = thread;
    return true;
}

Taken TakenSoFar()
{
    return Taken{ButtonUps, KeyDowns};
}

bool WaitUntilTaken(const Taken& before, bool keys, LONG count, DWORD timeoutMs)
{
    bool taken = WaitUntil([&] {
        return keys ? KeyDowns - before.keyDowns >= count : ButtonUps - before.buttonUps >= count;
    }, timeoutMs);
    // Whatever the input set off (a command, a dialog closing) is done once the thread takes
    // messages again.
    std::string ignored;
    if (PluginRunning())
        SettlePlugin(&ignored);
    return taken;
}

size_t TrayNoteCount()
{
    Locked locked;
    return Notes.size();
}

std::vector<TrayNote> TrayNotesSince(size_t first)
{
    Locked locked;
    return first < Notes.size() ? std::vector<TrayNote>(Notes.begin() + static_cast<long>(first), Notes.end())
                                : std::vector<TrayNote>();
}

std::string MouseMessageName(UINT message)
{
    switch (message) {
    case NIN_SELECT: return "NIN_SELECT";
    case NIN_KEYSELECT: return "NIN_KEYSELECT";
    case NIN_POPUPOPEN: return "NIN_POPUPOPEN";
    case NIN_POPUPCLOSE: return "NIN_POPUPCLOSE";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
    case WM_CONTEXTMENU: return "WM_CONTEXTMENU";
    default: return "message " + std::to_string(message);
    }
}

std::string DeliveryName(DWORD how)
{
    switch (how & ~ISMEX_REPLIED) {
    case ISMEX_NOSEND: return "posted or sent from this thread";
    case ISMEX_SEND: return "sent from another thread";
    case ISMEX_NOTIFY: return "sent as a notification";
    case ISMEX_CALLBACK: return "sent with a callback";
    default: return "sent (" + std::to_string(how) + ")";
    }
}

std::vector<ImageAnswer> ImageAnswers()
{
    Locked locked;
    return Answers;
}

void ForgetImageAnswers()
{
    Locked locked;
    Answers.clear();
}

RECT LastTrayIcon()
{
    return IconCell;
}

// Windows keeps its icons in a child "TrayNotifyWnd"; Wine 8 draws them on the taskbar itself,
// from its right end leftwards in the order they were added, each in a cell as high as the
// taskbar and as wide as a small icon plus two pixels either side. A move over an icon makes
// the shell tell its owner (WM_MOUSEMOVE); the first cell the alert window hears about is ours.
// The shell drops the icon of a window that has gone when it finds it, and the icons right of
// ours move over: a second pass from the right end finds ours where it went.
bool FindTrayIcon(RECT* cell, DWORD timeoutMs, std::string* error)
{
    enum { MOST_ICONS = 16, HEARING_MS = 250, PASSES = 2 };
    HWND tray = nullptr;
    WaitUntil([&] { return (tray = FindWindowA("Shell_TrayWnd", nullptr)) != nullptr; }, timeoutMs);
    if (!tray)
        return Error(error, "no taskbar (\"Shell_TrayWnd\") on the desktop");
    HWND area = FindWindowExA(tray, nullptr, "TrayNotifyWnd", nullptr);
    RECT bounds;
    GetWindowRect(area ? area : tray, &bounds);
    HWND alert = FindAlertWindow();
    if (!alert)
        return Error(error, "no alert window");
    const int width = GetSystemMetrics(SM_CXSMICON) + 4;
    const int middle = (bounds.top + bounds.bottom) / 2;
    for (int pass = 0; pass < PASSES; ++pass)
        for (int k = 0; k < MOST_ICONS && bounds.right - (k + 1) * width >= bounds.left; ++k) {
            RECT candidate{bounds.right - (k + 1) * width, bounds.top, bounds.right - k * width, bounds.bottom};
            POINT at{(candidate.left + candidate.right) / 2, middle};
            size_t first = TrayNoteCount();
            // From a pixel beside it: a move to where the pointer already is may tell nobody.
            if (!MovePointer(POINT{at.x, at.y - 2}, error) || !MovePointer(at, error))
                return false;
            bool heard = WaitUntil([&] {
                for (const TrayNote& note : TrayNotesSince(first))
                    if (note.window == alert && note.mouseMessage == WM_MOUSEMOVE)
                        return true;
                return false;
            }, HEARING_MS);
            if (heard) {
                *cell = IconCell = candidate;
                return true;
            }
        }
    return Error(error, "the alert window heard of no icon in the notification area (" +
                            std::to_string(MOST_ICONS) + " places from its right end pointed at, twice)");
}
