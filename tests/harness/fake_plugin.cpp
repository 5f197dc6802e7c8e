// A stand-in moh.dll for testing moh-host's prompt handling before the real plug-in has
// prompts: an alert window (a dialog with control 1005) whose CmdExit asks Yes/No in a
// message box and traces the answer.
#include <windows.h>
#include <stdint.h>
#include <stdio.h>
#include "../../resources/ids.h"

static HMODULE Module;
static HWND Alert;
static HWND TraceList;

static void TraceAnswer(int answer)
{
    char line[64];
    snprintf(line, sizeof line, "00:00:00,00 answer %d", answer);
    if (TraceList)
        SendMessageA(TraceList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
}

static INT_PTR CALLBACK AlertProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == CmdExit) {
            int answer = MessageBoxA(window, "Really quit?", "Fake", MB_YESNO | MB_ICONINFORMATION);
            TraceAnswer(answer);
            if (answer == IDYES)
                DestroyWindow(window);
        } else if (LOWORD(wParam) == CmdShutdown) {
            DestroyWindow(window);
        }
        return TRUE;
    case WM_DESTROY:
        Alert = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

#pragma pack(push, 4)
struct AlertTemplate {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
    DLGITEMTEMPLATE item;
    WORD itemClassMarker, itemClass, itemTitle, itemExtra;
};
#pragma pack(pop)

extern "C" int32_t __stdcall CreateMOH(HWND parent, uint32_t, uint32_t, void*)
{
    static AlertTemplate alert{};
    alert.dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    alert.dialog.cdit = 1;
    alert.dialog.cx = 100;
    alert.dialog.cy = 50;
    alert.item.style = WS_CHILD | WS_VISIBLE;
    alert.item.id = StatusText;
    alert.item.cx = 50;
    alert.item.cy = 10;
    alert.itemClassMarker = 0xFFFF;
    alert.itemClass = 0x0082; // static
    Alert = CreateDialogIndirectParamA(Module, &alert.dialog, parent, AlertProc, 0);
    while (Alert) {
        Sleep(10);
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) || IsDialogMessageA(Alert, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

extern "C" int32_t __stdcall AlertMOH(uint32_t, const void*)
{
    return 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        Module = instance;
        if (HWND viewer = FindWindowA("Dbs", nullptr))
            TraceList = GetDlgItem(viewer, 120);
    }
    return TRUE;
}
