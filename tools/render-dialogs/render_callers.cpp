// The windows of the callers file and the missed calls: the viewer's row menu for a caller with
// a number and for withheld callers, the naming dialog, and the notification area's balloon for
// a missed call, which the desktop's shell draws.
#include "render.h"
#include "capture.h"
#include "modal_loop.h"
#include "thread_windows.h"
#include "../../resources/ids.h"
#include "ui/caller_menu.h"
#include "ui/call_log_viewer.h"
#include "callerid/callers_file.h"
#include "controller/call_state.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include "ui/tray.h"
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>

enum { NAMED_ROW = 0, NEVER_ROW = 8 };

// The sample's own name for the caller of the log's first row, in the module's language, as
// the callers file holds names: UTF-8.
static const char* OwnName()
{
    return PRIMARYLANGID(images.ResourceLanguage) == LANG_GERMAN ? "Erika (B\xc3\xbcro)" : "Jane (work)";
}

// The number of the call log's row `row`, as RenderCallLog wrote it for this language.
static std::string LoggedNumber(int row)
{
    IncomingCallRecord record{};
    HANDLE file = CreateFileA(paths.CallLogPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD got = 0;
    if (file != INVALID_HANDLE_VALUE) {
        SetFilePointer(file, row * static_cast<LONG>(sizeof record), nullptr, FILE_BEGIN);
        ReadFile(file, &record, sizeof record, &got, nullptr);
        CloseHandle(file);
    }
    record.number[sizeof record.number - 1] = '\0';
    return got == sizeof record ? record.number : "";
}

static void WriteSampleCallers()
{
    char path[PATH_SIZE];
    if (!CallersFilePath(path, sizeof path))
        return;
    const std::string named = LoggedNumber(NAMED_ROW);
    WriteCallerName(path, CallerKeyOf(named.c_str()), OwnName());
    WriteCallerRule(path, CallerKeyOf(named.c_str()), CallerRule::LetThrough);
    WriteCallerRule(path, CallerKeyOf(LoggedNumber(NEVER_ROW).c_str()), CallerRule::NeverRing);
}

static void FocusRow(HWND viewer, int row)
{
    HWND list = GetDlgItem(viewer, CallLogList);
    LVITEMA focus{};
    focus.stateMask = LVIS_FOCUSED;
    focus.state = LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&focus));
    SetFocus(list);
}

// The row menu of row `row`, opened from the keyboard as the menu key opens it; its own loop
// runs inside the viewer's, and the picture is taken there.
static void SaveRowMenu(int row, const char* name)
{
    std::vector<std::function<void()>> steps(10, [] {});
    steps.push_back([row, name] {
        HWND viewer = DialogHolding(CallLogList);
        if (!viewer) {
            Fail(name);
            return;
        }
        FocusRow(viewer, row);
        HWND list = GetDlgItem(viewer, CallLogList);
        SaveModal([viewer, list] { SendMessageA(viewer, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1); },
                  OpenMenuWindow, name);
        PostMessageA(viewer, WM_COMMAND, IDCANCEL, 0);
    });
    RunModal([] { ShowCallLog(AlertWindow); }, steps);
}

static BOOL CALLBACK FindShellBalloon(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() || !IsWindowVisible(window) || !IsOfClass(window, "tooltips_class32"))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The shell's balloon: a visible tooltip of another process.
static HWND ShellBalloon()
{
    HWND found = nullptr;
    EnumWindows(FindShellBalloon, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A visible tooltip of the shell (the balloon, or the icon's tip), once it has come and painted.
static HWND AwaitShellTooltip()
{
    HWND tooltip = nullptr;
    for (int i = 0; i < 60 && !(tooltip = ShellBalloon()); ++i)
        PumpFor(50);
    PumpFor(400);
    return tooltip;
}

static void SaveBalloonAndTip()
{
    // The desktop's own notification area draws them: the icon goes there for these pictures.
    TrayShellProc noShell = tray.TrayShell;
    RemoveTrayIcon();
    tray.TrayShell = Shell_NotifyIconA;
    RegisterTrayIcon(AlertWindow);
    PumpFor(500);
    tray.Missed = MissedCalls{};
    ReportMissedCall(1, LoggedNumber(NAMED_ROW).c_str(), OwnName(), "");
    Save(AwaitShellTooltip(), "missed-call-balloon");

    // The tip, without a balloon over it: the pointer rests on the icon, bottom right.
    RemoveTrayIcon();
    RegisterTrayIcon(AlertWindow);
    WriteSettingFlag(Key::MissedCallBalloons, false);
    ReportMissedCall(2, LoggedNumber(NEVER_ROW).c_str(), "", "");
    const int right = GetSystemMetrics(SM_CXSCREEN), bottom = GetSystemMetrics(SM_CYSCREEN);
    SetCursorPos(right - 13, bottom - 10);
    PumpFor(200);
    SetCursorPos(right - 12, bottom - 9);
    Save(AwaitShellTooltip(), "missed-calls-tip");
    SetCursorPos(right / 2, bottom / 2);

    ClearMissedCallsTip();
    FreshSettings();
    RemoveTrayIcon();
    tray.TrayShell = noShell;
    RegisterTrayIcon(AlertWindow);
}

void RenderCallers()
{
    WriteSampleCallers();
    SaveModal([] { ShowCallLog(AlertWindow); }, [] { return DialogHolding(CallLogList); }, "call-log-names",
              [](HWND viewer) { FocusRow(viewer, NAMED_ROW); });
    SaveRowMenu(NAMED_ROW, "caller-menu");
    SaveRowMenu(2, "caller-menu-withheld");
    static std::string named;
    named = LoggedNumber(NAMED_ROW);
    SaveModal([] {
                  wchar_t current[64];
                  MultiByteToWideChar(CP_UTF8, 0, OwnName(), -1, current, 64);
                  ShowNameCallerDialog(AlertWindow, named.c_str(), current);
              }, [] { return DialogHolding(NameCallerEdit); },
              "name-caller");
    SaveBalloonAndTip();
}
