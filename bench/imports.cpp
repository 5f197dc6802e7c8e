// moh.dll's imports pointed at stand-ins that count and time each call before passing it on:
// the file calls (a traced event must make none), and the calls a profile of a call wants.
#include "bench.h"
#include <mmsystem.h>
#include <shellapi.h>

enum { IMPORT_COUNT = 35, SHOW_CONTROL = 32, SHOW_RESTORE = 33 };

struct ImportStats {
    volatile LONG calls;
    double ms; // written by the plug-in's thread only
};

static volatile LONG Timing;
static ImportStats Stats[IMPORT_COUNT];

// Each stand-in knows its row; calls are counted and timed only while asked.
#define TIMED(index, name, result, params, args)                                                              \
    static result(WINAPI* Real##name) params;                                                                 \
    static result WINAPI Timed##name params                                                                   \
    {                                                                                                         \
        if (!Timing)                                                                                          \
            return Real##name args;                                                                           \
        InterlockedIncrement(&Stats[index].calls);                                                            \
        double start = NowMs();                                                                               \
        result value = Real##name args;                                                                       \
        Stats[index].ms += NowMs() - start;                                                                   \
        return value;                                                                                         \
    }

TIMED(0, CreateFileA, HANDLE, (LPCSTR a, DWORD b, DWORD c, LPSECURITY_ATTRIBUTES d, DWORD e, DWORD f, HANDLE g),
      (a, b, c, d, e, f, g))
TIMED(1, ReadFile, BOOL, (HANDLE a, LPVOID b, DWORD c, LPDWORD d, LPOVERLAPPED e), (a, b, c, d, e))
TIMED(2, WriteFile, BOOL, (HANDLE a, LPCVOID b, DWORD c, LPDWORD d, LPOVERLAPPED e), (a, b, c, d, e))
TIMED(3, GetFileAttributesA, DWORD, (LPCSTR a), (a))
TIMED(4, SetFileAttributesA, BOOL, (LPCSTR a, DWORD b), (a, b))
TIMED(5, CopyFileA, BOOL, (LPCSTR a, LPCSTR b, BOOL c), (a, b, c))
TIMED(6, CreateDirectoryA, BOOL, (LPCSTR a, LPSECURITY_ATTRIBUTES b), (a, b))
TIMED(7, GetPrivateProfileStringA, DWORD, (LPCSTR a, LPCSTR b, LPCSTR c, LPSTR d, DWORD e, LPCSTR f),
      (a, b, c, d, e, f))
TIMED(8, WritePrivateProfileStringA, BOOL, (LPCSTR a, LPCSTR b, LPCSTR c, LPCSTR d), (a, b, c, d))
TIMED(9, LoadLibraryExA, HMODULE, (LPCSTR a, HANDLE b, DWORD c), (a, b, c))
TIMED(10, PlaySoundA, BOOL, (LPCSTR a, HMODULE b, DWORD c), (a, b, c))
TIMED(11, SetTimer, UINT_PTR, (HWND a, UINT_PTR b, UINT c, TIMERPROC d), (a, b, c, d))
TIMED(12, KillTimer, BOOL, (HWND a, UINT_PTR b), (a, b))
// Split in two: the alert window itself, and its controls (the layouts).
static BOOL(WINAPI* RealShowWindow)(HWND, int);
static BOOL WINAPI TimedShowWindow(HWND a, int b)
{
    if (!Timing)
        return RealShowWindow(a, b);
    int row = GetWindowLongA(a, GWL_STYLE) & WS_CHILD ? SHOW_CONTROL : b == SW_RESTORE ? SHOW_RESTORE : 13;
    InterlockedIncrement(&Stats[row].calls);
    double start = NowMs();
    BOOL shown = RealShowWindow(a, b);
    Stats[row].ms += NowMs() - start;
    return shown;
}
TIMED(14, ShowWindowAsync, BOOL, (HWND a, int b), (a, b))
TIMED(15, SetForegroundWindow, BOOL, (HWND a), (a))
TIMED(16, SetDlgItemTextA, BOOL, (HWND a, int b, LPCSTR c), (a, b, c))
TIMED(17, EnumWindows, BOOL, (WNDENUMPROC a, LPARAM b), (a, b))
TIMED(18, Shell_NotifyIconA, BOOL, (DWORD a, PNOTIFYICONDATAA b), (a, b))
TIMED(19, LoadStringA, int, (HINSTANCE a, UINT b, LPSTR c, int d), (a, b, c, d))
TIMED(20, GetDateFormatA, int, (LCID a, DWORD b, const SYSTEMTIME* c, LPCSTR d, LPSTR e, int f),
      (a, b, c, d, e, f))
TIMED(21, GetTimeFormatA, int, (LCID a, DWORD b, const SYSTEMTIME* c, LPCSTR d, LPSTR e, int f),
      (a, b, c, d, e, f))
TIMED(22, SendMessageA, LRESULT, (HWND a, UINT b, WPARAM c, LPARAM d), (a, b, c, d))
TIMED(23, SendDlgItemMessageA, LRESULT, (HWND a, int b, UINT c, WPARAM d, LPARAM e), (a, b, c, d, e))
TIMED(24, SetWindowPos, BOOL, (HWND a, HWND b, int c, int d, int e, int f, UINT g), (a, b, c, d, e, f, g))
TIMED(25, GetWindowTextA, int, (HWND a, LPSTR b, int c), (a, b, c))
TIMED(26, InternalGetWindowText, int, (HWND a, LPWSTR b, int c), (a, b, c))
TIMED(27, GetClassNameA, int, (HWND a, LPSTR b, int c), (a, b, c))
TIMED(28, PeekMessageA, BOOL, (LPMSG a, HWND b, UINT c, UINT d, UINT e), (a, b, c, d, e))
TIMED(29, DispatchMessageA, LRESULT, (const MSG* a), (a))
TIMED(34, RedrawWindow, BOOL, (HWND a, const RECT* b, HRGN c, UINT d), (a, b, c, d))
TIMED(30, IsDialogMessageA, BOOL, (HWND a, LPMSG b), (a, b))
static VOID(WINAPI* RealSleep)(DWORD);
static VOID WINAPI TimedSleep(DWORD a)
{
    if (!Timing)
        return SleepCounted(&PluginAwake, a, RealSleep);
    InterlockedIncrement(&Stats[31].calls);
    double start = NowMs();
    RealSleep(a);
    Stats[31].ms += NowMs() - start;
}

struct Import {
    const char* name;
    bool file;
    void* timed;
    void** real;
};

#define ROW(name, file) {#name, file, reinterpret_cast<void*>(Timed##name), reinterpret_cast<void**>(&Real##name)}
static const Import Imports[IMPORT_COUNT] = {
    ROW(CreateFileA, true),         ROW(ReadFile, true),
    ROW(WriteFile, true),           ROW(GetFileAttributesA, true),
    ROW(SetFileAttributesA, true),  ROW(CopyFileA, true),
    ROW(CreateDirectoryA, true),    ROW(GetPrivateProfileStringA, true),
    ROW(WritePrivateProfileStringA, true), ROW(LoadLibraryExA, true),
    ROW(PlaySoundA, false),         ROW(SetTimer, false),
    ROW(KillTimer, false),          ROW(ShowWindow, false),
    ROW(ShowWindowAsync, false),    ROW(SetForegroundWindow, false),
    ROW(SetDlgItemTextA, false),    ROW(EnumWindows, false),
    ROW(Shell_NotifyIconA, false),  ROW(LoadStringA, false),
    ROW(GetDateFormatA, false),     ROW(GetTimeFormatA, false),
    ROW(SendMessageA, false),       ROW(SendDlgItemMessageA, false),
    ROW(SetWindowPos, false),       ROW(GetWindowTextA, false),
    ROW(InternalGetWindowText, false), ROW(GetClassNameA, false),
    ROW(PeekMessageA, false),       ROW(DispatchMessageA, false),
    ROW(IsDialogMessageA, false),   ROW(Sleep, false),
    {"ShowWindow (controls)", false, nullptr, nullptr},
    {"ShowWindow (SW_RESTORE)", false, nullptr, nullptr},
    ROW(RedrawWindow, false),
};

void HookPluginImports(HMODULE plugin)
{
    auto base = reinterpret_cast<BYTE*>(plugin);
    if (!base)
        return;
    auto dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress)
        return;
    for (auto import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name;
         ++import) {
        if (!import->OriginalFirstThunk)
            continue;
        auto names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (const Import& entry : Imports) {
                if (!entry.timed || lstrcmpA(reinterpret_cast<const char*>(byName->Name), entry.name) != 0)
                    continue;
                DWORD old;
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
                *entry.real = reinterpret_cast<void*>(slots->u1.Function);
                slots->u1.Function = reinterpret_cast<DWORD_PTR>(entry.timed);
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            }
        }
    }
}

void ResetImportStats()
{
    for (ImportStats& stats : Stats) {
        InterlockedExchange(&stats.calls, 0);
        stats.ms = 0;
    }
}

long PluginFileCalls()
{
    long calls = 0;
    for (int i = 0; i < IMPORT_COUNT; ++i)
        if (Imports[i].file)
            calls += Stats[i].calls;
    return calls;
}

void TimeImports(bool on) { InterlockedExchange(&Timing, on ? 1 : 0); }

std::vector<ImportCost> ImportCosts()
{
    std::vector<ImportCost> costs;
    for (int i = 0; i < IMPORT_COUNT; ++i)
        if (Stats[i].calls)
            costs.push_back({Imports[i].name, Stats[i].calls, Stats[i].ms});
    return costs;
}
