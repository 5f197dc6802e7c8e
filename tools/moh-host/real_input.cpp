// Pointer and keyboard input through SendInput, hooks on the plug-in's thread that see what it
// took of it and what the shell sent its windows, and the plug-in's icon in the notification
// area found the way a user finds it: by pointing at it.
#include "real_input.h"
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
        Notes.push_back({sent->hwnd, static_cast<UINT>(LOWORD(sent->lParam)), InSendMessageEx(nullptr)});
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

// ---- input

POINT ScreenSize()
{
    return POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool Send(INPUT* inputs, UINT count, std::string* error)
{
    if (SendInput(count, inputs, sizeof(INPUT)) != count)
        return Error(error, "SendInput refused the input (error " + std::to_string(GetLastError()) + ")");
    return true;
}

// Every mouse event carries the position it is meant for. Wine's desktop now and then puts
// the pointer back where an earlier move had put it, a moment after a later move (seen: back
// on the tray icon after a move to a dialog's button); a button event without a position
// would land there.
POINT PointerTarget;

INPUT MouseInput(DWORD flags)
{
    POINT screen = ScreenSize();
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute positions are in 65536ths of the screen; rounded up, they land on the pixel.
    input.mi.dx = (PointerTarget.x * 65536 + screen.x - 1) / screen.x;
    input.mi.dy = (PointerTarget.y * 65536 + screen.y - 1) / screen.y;
    return input;
}

INPUT KeyInput(UINT vk, bool up)
{
    static const UINT extended[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END,
                                    VK_PRIOR, VK_NEXT, VK_INSERT, VK_DELETE};
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(vk);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    for (UINT key : extended)
        if (key == vk)
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}

} // namespace

bool MovePointer(POINT at, std::string* error)
{
    PointerTarget = at;
    INPUT move = MouseInput(0);
    // The pointer counts as there once it has stayed there a moment; put back by the desktop,
    // or left where it was, it is moved again.
    POINT now{};
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!Send(&move, 1, error))
            return false;
        auto there = [&] { return GetCursorPos(&now) && now.x == at.x && now.y == at.y; };
        if (WaitUntil(there, 200)) {
            PumpFor(30);
            if (there())
                return true;
        }
    }
    return Error(error, "the pointer went to (" + std::to_string(now.x) + ", " + std::to_string(now.y) +
                            ") instead of (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
}

// Two presses of a button within the double-click time make a double-click wherever they are
// (the notification area relays WM_RBUTTONDBLCLK, to which the plug-in says nothing): a single
// click waits that time out, as a hand would. The first one waits too: the scenario played
// just before, in another process, may have pressed the same button at the same place.
void AwaitSingleClick(bool right)
{
    static DWORD lastPress[2] = {GetTickCount(), GetTickCount()};
    DWORD since = GetTickCount() - lastPress[right];
    DWORD needed = GetDoubleClickTime() + 50;
    if (since < needed)
        PumpFor(needed - since);
    lastPress[right] = GetTickCount();
}

bool PressButton(bool right, bool down, std::string* error)
{
    if (down)
        AwaitSingleClick(right);
    INPUT button = MouseInput(right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                                    : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
    return Send(&button, 1, error);
}

bool ClickAt(POINT at, bool right, std::string* error)
{
    return MovePointer(at, error) && PressButton(right, true, error) && PressButton(right, false, error);
}

bool DoubleClickAt(POINT at, std::string* error)
{
    if (!MovePointer(at, error))
        return false;
    AwaitSingleClick(false);
    INPUT buttons[4] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP),
                        MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    return Send(buttons, 4, error);
}

bool PressKey(UINT vk, UINT modifiers, std::string* error)
{
    static const struct {
        UINT modifier, vk;
    } held[] = {{MOD_CONTROL, VK_CONTROL}, {MOD_ALT, VK_MENU}, {MOD_SHIFT, VK_SHIFT}};
    std::vector<INPUT> inputs;
    for (const auto& m : held)
        if (modifiers & m.modifier)
            inputs.push_back(KeyInput(m.vk, false));
    inputs.push_back(KeyInput(vk, false));
    inputs.push_back(KeyInput(vk, true));
    for (const auto& m : held)
        if (modifiers & m.modifier)
            inputs.push_back(KeyInput(m.vk, true));
    return Send(inputs.data(), static_cast<UINT>(inputs.size()), error);
}

bool TypeCharacter(char c, LONG* presses, std::string* error)
{
    SHORT key = VkKeyScanA(c);
    if (key != -1) {
        UINT shift = HIBYTE(key);
        UINT modifiers = (shift & 1 ? MOD_SHIFT : 0) | (shift & 2 ? MOD_CONTROL : 0) | (shift & 4 ? MOD_ALT : 0);
        *presses += 1 + ((shift & 1) != 0) + ((shift & 2) != 0) + ((shift & 4) != 0);
        return PressKey(LOBYTE(key), modifiers, error);
    }
    // No key of the layout makes it: as a character of its own.
    INPUT typed[2] = {};
    for (int i = 0; i < 2; ++i) {
        typed[i].type = INPUT_KEYBOARD;
        typed[i].ki.wScan = static_cast<unsigned char>(c);
        typed[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
    }
    *presses += 1;
    return Send(typed, 2, error);
}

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
