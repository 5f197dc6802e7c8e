// moh-host's side of hosting the plug-in: its main window, the folder moh.dll is loaded from,
// CreateMOH with the simulated driver, and what the scenarios look at in the plug-in's windows.
// Loading, the plug-in's thread, event delivery and the queue are the tools' common host.
#include "host.h"
#include "driver_sim.h"
#include "list_view.h"
#include "thread_windows.h"
#include "timeline.h"
#include "../../resources/ids.h"
#include <commctrl.h>

enum : DWORD { ANSWER_TIMEOUT_MS = 10000 };

HWND MainWindow;

static bool EverLoaded;

static LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

bool CreateMainWindow()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA mainClass{};
    mainClass.lpfnWndProc = MainWindowProc;
    mainClass.hInstance = instance;
    mainClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    mainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    mainClass.lpszClassName = "MohHostMain";
    if (!RegisterClassA(&mainClass))
        return false;
    MainWindow = CreateWindowExA(0, "MohHostMain", "Dial-up host (moh-host)", WS_OVERLAPPEDWINDOW, 40, 40,
                                 480, 320, nullptr, nullptr, instance, nullptr);
    if (!MainWindow)
        return false;
    ShowWindow(MainWindow, SW_SHOWNOACTIVATE);
    // Every wait keeps an eye on the plug-in's prompts, and a prompt waiting for the scenario's
    // answer ends the host's waits for the plug-in.
    SetPumpHook(PollPrompts);
    SetHostWaitEnd(PromptWaiting);
    return true;
}

bool LoadPlugin(const std::string& folder, std::string* error)
{
    if (!LoadPluginFile(folder + "\\moh.dll", error))
        return false;
    EverLoaded = true;
    return true;
}

bool PluginEverLoaded()
{
    return EverLoaded;
}

static void NoteReturn(int32_t result)
{
    Record(EntryKind::Exit, "CreateMOH returned " + std::to_string(result));
}

bool StartPlugin(std::string* error)
{
    return StartPluginThread(MainWindow, SimulatedDriverControl, NoteReturn, error);
}

static void CALLBACK MessageDone(HWND, UINT, ULONG_PTR context, LRESULT)
{
    InterlockedExchange(reinterpret_cast<volatile LONG*>(context), 1);
}

bool SendAlertMessage(UINT message, WPARAM wParam, LPARAM lParam, std::string* error)
{
    HWND alert = FindAlertWindow();
    if (!alert) {
        *error = "no alert window";
        return false;
    }
    static volatile LONG done;
    done = 0;
    if (!SendMessageCallbackA(alert, message, wParam, lParam, MessageDone,
                              reinterpret_cast<ULONG_PTR>(&done))) {
        *error = "cannot send to the alert window";
        return false;
    }
    if (!WaitUntil([] { return done || PromptWaiting(); }, ANSWER_TIMEOUT_MS)) {
        *error = "the alert window did not answer within 10 s";
        return false;
    }
    return true;
}

HWND FindCallLogWindow()
{
    DWORD thread = PluginThreadId();
    return thread && PluginRunning() ? DialogHolding(CallLogList, thread) : nullptr;
}

// The list belongs to the plug-in's thread, which serves these messages from its modal loop;
// the buffers are in this process, so the list can fill them.
int CallLogRowCount()
{
    HWND list = GetDlgItem(FindCallLogWindow(), CallLogList);
    return list ? static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : -1;
}

std::string CallLogRowText(int row)
{
    HWND list = GetDlgItem(FindCallLogWindow(), CallLogList);
    std::string joined;
    for (int column = 0; list && column < 4; ++column)
        joined += (column ? " | " : "") + ListViewCellText(list, row, column);
    return joined;
}
