// Presenting the alert in front of the user's work and giving the foreground back afterwards.
#include "foreground.h"
#include "accessible.h"
#include "alert_window.h"
#include "alert_focus.h"
#include "attention.h"
#include "own_dialogs.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include <string.h>

ForegroundSlots foreground{};
WalkedWindows walked{};

bool IsExcludedClass(const char* className)
{
    return _stricmp(className, "Internet Explorer_Server") == 0 ||
           _stricmp(className, "SideBar_AppBarWindow") == 0 ||
           _stricmp(className, "SideBar_AppBarBullet") == 0;
}

bool IsExcludedWindow(HWND window)
{
    if (!window)
        return false;
    char className[WINDOW_TEXT_SIZE] = "";
    GetClassNameA(window, className, sizeof className);
    if (IsExcludedClass(className))
        return true;
    // For a top-level pop-up this is its owner: a sidebar gadget's flyout counts as the sidebar.
    HWND parent = GetParent(window);
    if (!parent)
        return false;
    char parentClass[WINDOW_TEXT_SIZE] = "";
    GetClassNameA(parent, parentClass, sizeof parentClass);
    return _stricmp(parentClass, "SideBar_AppBarWindow") == 0;
}

bool ShouldMinimize(const char* title, const char* className, bool visible, bool excluded,
                    const char* productTitle)
{
    if (title[0] == '\0' || !visible)
        return false;
    // "Program Manager" is the desktop itself.
    if (_strnicmp(title, "Program", 7) == 0)
        return false;
    if (_stricmp(className, "Button") == 0 || excluded)
        return false;
    // Another copy of ourselves keeps its place; only the exact title is ours.
    return strcmp(title, productTitle) != 0;
}

static bool OfOtherThread(HWND window)
{
    return GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId();
}

// A hung program must not stop the alert: another thread's title is read without sending its
// window a message, and its windows are shown and hidden without waiting for it.
static void ReadTitle(HWND window, char* title, int capacity)
{
    title[0] = '\0';
    if (!OfOtherThread(window)) {
        GetWindowTextA(window, title, capacity);
        return;
    }
    wchar_t wide[WINDOW_TEXT_SIZE];
    if (InternalGetWindowText(window, wide, WINDOW_TEXT_SIZE) <= 0)
        return;
    if (WideCharToMultiByte(CP_ACP, 0, wide, -1, title, capacity, nullptr, nullptr) <= 0)
        title[0] = '\0';
    title[capacity - 1] = '\0';
}

static void Show(HWND window, int how)
{
    if (OfOtherThread(window))
        ShowWindowAsync(window, how);
    else
        ShowWindow(window, how);
}

// A window the user had minimized already stays so after the call.
static void RememberWalked(HWND window)
{
    if (IsIconic(window) || walked.Count >= WALKED_WINDOWS_SIZE)
        return;
    walked.Windows[walked.Count++] = window;
}

static BOOL CALLBACK MinimizeIfApplication(HWND window, LPARAM)
{
    // A desktop holds many hidden or untitled top-level windows, most of other processes, where
    // every look at one is a trip to the window server: the cheap tests go first, and a window
    // they rule out is looked at no further. The outcome is ShouldMinimize's. A top-level
    // window's parent is the desktop, so its own style bit says whether it is visible.
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE))
        return TRUE;
    char title[WINDOW_TEXT_SIZE] = "";
    ReadTitle(window, title, sizeof title);
    if (title[0] == '\0')
        return TRUE;
    char className[WINDOW_TEXT_SIZE] = "";
    GetClassNameA(window, className, sizeof className);
    // The plug-in's own dialogs stay where they are: the alert comes in front of them, and the
    // one the user had in front gets the foreground back afterwards.
    if (ShouldMinimize(title, className, true, false, paths.ProductTitle) && !IsExcludedWindow(window) &&
        !IsOwnDialog(window)) {
        Trace.Write("Minimize window %s,%s", title, className);
        RememberWalked(window);
        Show(window, SW_MINIMIZE);
    }
    return TRUE;
}

// SetForegroundWindow is refused unless this process received the last input event, is the
// foreground process already, or the foreground lock has timed out; Windows then only flashes
// the taskbar button. A minimized or hidden window comes up restored either way.
// A screen reader is told of the alert before the activation moves the focus onto its
// button, so that it reads the call first and then the button; for that the window shows
// before it is activated. Wine raises no focus event when the activation puts the focus back
// on a control, nor does anything when the window was active already: the focus is told
// after the alert either way (Windows' own event for it names the same button).
// A window activated while it was hidden (at its creation, or as the tray menu's owner, so that
// the menu closes on a click elsewhere) is its thread's active window already, told to draw its
// caption inactive (Wine activates it before it is the foreground), and the taskbar stays on the
// window before: asking again changes nothing for the active window. So it gives the activation
// up while still hidden, and is made the foreground before the showing activates it, so that
// the activation comes as the foreground's.
static void BringToFront(HWND alert)
{
    if (!IsWindowVisible(alert)) {
        if (GetActiveWindow() == alert)
            SetActiveWindow(nullptr);
        ShowWindow(alert, SW_SHOWNA);
    }
    AnnounceAlert();
    SetForegroundWindow(alert);
    ShowWindow(alert, SW_RESTORE);
    ShowWindow(alert, SW_SHOWNORMAL);
    ShowAlertKeyboardCues(alert);
    AnnounceFocus();
    // Painted at once, every control: left to the loop, which takes one message a pass, the
    // controls would come up one by one over a tenth of a second.
    RedrawWindow(alert, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void RevealAlert()
{
    HWND alert = AlertWindow;
    if (!alert)
        return;
    ShowWindow(alert, SW_SHOW);
    BringToFront(alert);
}

void ShowAlertNormal()
{
    if (AlertWindow)
        ShowWindow(AlertWindow, SW_SHOWNORMAL);
}

void PresentAlert()
{
    HWND alert = AlertWindow;
    foreground.SavedForeground = GetForegroundWindow();
    // Over the sidebar or over ourselves there is nothing to clear and nothing to give back.
    if (IsExcludedWindow(foreground.SavedForeground) || foreground.SavedForeground == alert) {
        foreground.SavedForeground = nullptr;
        BringToFront(alert);
        return;
    }
    foreground.SavedZoomed = foreground.SavedForeground && IsZoomed(foreground.SavedForeground);
    foreground.SavedIconic = foreground.SavedForeground && IsIconic(foreground.SavedForeground);
    EnumWindows(MinimizeIfApplication, 0);
    // One of the plug-in's own dialogs was not minimized; it only gets the foreground back.
    if (foreground.SavedForeground && !IsOwnDialog(foreground.SavedForeground)) {
        char title[WINDOW_TEXT_SIZE] = "";
        ReadTitle(foreground.SavedForeground, title, sizeof title);
        if (strcmp(title, paths.ProductTitle) == 0)
            foreground.SavedForeground = nullptr;
        else
            Trace.Write("Minimize foreground window %s", title);
    }
    BringToFront(alert);
}

// How long the windows given back may take together to come up, before the rest are sent on
// without waiting; a program that stopped taking messages never comes up.
enum { GIVE_BACK_WAIT_MS = 300 };

// A window of another thread comes up once its thread takes the request. The next waits for it,
// or its own activation could land before this one's; meanwhile messages sent to this thread
// are answered, as the activation sends some here.
static void WaitUntilShown(HWND window, DWORD deadline)
{
    while (IsWindow(window) && IsIconic(window) && static_cast<LONG>(deadline - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// Back to front, one after the other: each is activated as it comes up, so it lands over those
// that were behind it, and a maximized one comes back maximized. The remembered window, first
// in the walk, comes up last and ends in front, also when a later alert has forgotten it. One
// the user has brought back meanwhile, or closed, is left as it is.
static void GiveBackWalkedWindows()
{
    const DWORD deadline = GetTickCount() + GIVE_BACK_WAIT_MS;
    for (int i = walked.Count - 1; i >= 0; --i) {
        HWND window = walked.Windows[i];
        if (!IsWindow(window) || !IsIconic(window))
            continue;
        char title[WINDOW_TEXT_SIZE] = "";
        char className[WINDOW_TEXT_SIZE] = "";
        ReadTitle(window, title, sizeof title);
        GetClassNameA(window, className, sizeof className);
        Trace.Write("Restore window %s,%s", title, className);
        Show(window, SW_RESTORE);
        WaitUntilShown(window, deadline);
    }
}

void DismissAlert()
{
    FlashAlertWindow(false);
    ShowWindow(AlertWindow, SW_HIDE);
    if (walked.Count > 0 && ReadSetting(Key::RestoreWindows) != 0)
        GiveBackWalkedWindows();
    walked.Count = 0;
    // A minimized window is still visible; a closed one is not, and is left alone.
    if (foreground.SavedForeground && IsWindowVisible(foreground.SavedForeground)) {
        if (foreground.SavedIconic) {
            Show(foreground.SavedForeground, SW_MINIMIZE);
        } else if (foreground.SavedZoomed) {
            Show(foreground.SavedForeground, SW_SHOWMAXIMIZED);
            SetForegroundWindow(foreground.SavedForeground);
        } else {
            Show(foreground.SavedForeground, SW_RESTORE);
            Show(foreground.SavedForeground, SW_SHOWNORMAL);
            SetForegroundWindow(foreground.SavedForeground);
        }
    }
    foreground.SavedForeground = nullptr;
}
