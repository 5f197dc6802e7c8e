// The unit program's watchdog (see watchdog.h). The main thread may be the one that hangs, so
// nothing here sends it a message; while it is suspended, only raw memory is copied (its
// registers, its stack, the timeline's last entries) and no heap is touched, since the thread
// may have stopped inside the heap's lock.
#include "watchdog.h"
#include "harness.h"
#include "modal.h"
#include "tray_bench.h"
#include "controller/call_state.h"
#include "ui/alert_window.h"
#include <gtest/gtest.h>
#include <cxxabi.h>
#include <stdarg.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

namespace bench {

namespace {

CRITICAL_SECTION progressLock;
char runningTest[256]; // "Suite.Name" while a test runs
char lastEnded[256];   // the test that ended last
DWORD lastProgressAt;  // when a test last started or ended
DWORD limitMs;
DWORD mainThreadId;
HANDLE mainThread;
const BYTE* mainStackBase;
const BYTE* programBase;
char programName[MAX_PATH];

void Copy(char* to, size_t capacity, const char* from)
{
    lstrcpynA(to, from, static_cast<int>(capacity));
}

class Progress : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        EnterCriticalSection(&progressLock);
        snprintf(runningTest, sizeof runningTest, "%s.%s", test.test_suite_name(), test.name());
        lastProgressAt = GetTickCount();
        LeaveCriticalSection(&progressLock);
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        EnterCriticalSection(&progressLock);
        Copy(lastEnded, sizeof lastEnded, runningTest);
        runningTest[0] = '\0';
        lastProgressAt = GetTickCount();
        LeaveCriticalSection(&progressLock);
    }
    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        EnterCriticalSection(&progressLock);
        limitMs = 0; // what follows is the process's exit, CTest's to time
        LeaveCriticalSection(&progressLock);
    }
};

// ---- the report, built in a fixed buffer

char report[48 * 1024];
size_t reportLength;

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...)
{
    if (reportLength >= sizeof report - 1)
        return;
    va_list args;
    va_start(args, format);
    int written = vsnprintf(report + reportLength, sizeof report - reportLength, format, args);
    va_end(args);
    if (written > 0)
        reportLength += static_cast<size_t>(written) < sizeof report - reportLength ? written : sizeof report - 1 - reportLength;
}

// ---- what is copied while the main thread is suspended

CONTEXT registers;
bool haveRegisters;
DWORD stackCopy[64 * 1024];
size_t stackWords;
enum { TIMELINE_TAIL = 10, ENTRY_CHARS = 240 };
char timelineTail[TIMELINE_TAIL][ENTRY_CHARS];
size_t timelineTailCount, timelineSize;
char lastTrace[ENTRY_CHARS];
AlertMode alertModeSeen;
HWND alertWindowSeen;
ModalProgress modalSeen;

// Copies an entry of the timeline, unless the thread stopped while changing it.
bool CopyEntry(size_t index, char* to)
{
    const std::string* entry = &Timeline[index];
    if (IsBadReadPtr(entry, sizeof *entry))
        return false;
    const size_t length = entry->size();
    const char* text = entry->data();
    const size_t take = length < ENTRY_CHARS - 1 ? length : ENTRY_CHARS - 1;
    if (IsBadReadPtr(text, take + 1))
        return false;
    memcpy(to, text, take);
    to[take] = '\0';
    return true;
}

void CopyTimeline()
{
    timelineSize = timelineTailCount = 0;
    lastTrace[0] = '\0';
    if (IsBadReadPtr(&Timeline, sizeof Timeline))
        return;
    const size_t size = Timeline.size();
    timelineSize = size;
    for (size_t i = size > TIMELINE_TAIL ? size - TIMELINE_TAIL : 0; i < size; ++i)
        if (CopyEntry(i, timelineTail[timelineTailCount]))
            ++timelineTailCount;
    for (size_t i = size; i-- > 0;)
        if (CopyEntry(i, lastTrace) && strncmp(lastTrace, "trace ", 6) == 0)
            return;
    lastTrace[0] = '\0';
}

void CaptureMainThread()
{
    haveRegisters = false;
    stackWords = 0;
    if (SuspendThread(mainThread) == static_cast<DWORD>(-1))
        return;
    registers.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
    if (GetThreadContext(mainThread, &registers)) {
        haveRegisters = true;
        const BYTE* top = reinterpret_cast<const BYTE*>(registers.Esp);
        if (top < mainStackBase) {
            size_t bytes = mainStackBase - top;
            if (bytes > sizeof stackCopy)
                bytes = sizeof stackCopy;
            if (!IsBadReadPtr(top, bytes)) {
                memcpy(stackCopy, top, bytes);
                stackWords = bytes / sizeof(DWORD);
            }
        }
    }
    CopyTimeline();
    alertModeSeen = callState.alertMode;
    alertWindowSeen = AlertWindow;
    modalSeen = CurrentModalProgress();
    ResumeThread(mainThread);
}

// ---- code addresses: which module, and the nearest export before them

bool IsCode(DWORD address, MEMORY_BASIC_INFORMATION* region)
{
    if (!VirtualQuery(reinterpret_cast<const void*>(address), region, sizeof *region))
        return false;
    const DWORD executable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return region->State == MEM_COMMIT && region->Type == MEM_IMAGE && (region->Protect & executable);
}

// A value on the stack that points just behind a call instruction: most likely a return address.
bool FollowsACall(DWORD address, const MEMORY_BASIC_INFORMATION& region)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(address);
    if (p - 7 < static_cast<const BYTE*>(region.BaseAddress))
        return false;
    if (p[-5] == 0xE8)
        return true; // call rel32
    // call r/m32 (FF /2) with a ModRM and 0, 1, 4 or 5 bytes of SIB and displacement
    for (int length : {2, 3, 4, 6, 7})
        if (p[-length] == 0xFF && (p[1 - length] & 0x38) == 0x10)
            return true;
    return false;
}

const IMAGE_EXPORT_DIRECTORY* Exports(const BYTE* base, DWORD* size)
{
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (IsBadReadPtr(dos, sizeof *dos) || dos->e_magic != IMAGE_DOS_SIGNATURE)
        return nullptr;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    if (IsBadReadPtr(nt, sizeof *nt) || nt->Signature != IMAGE_NT_SIGNATURE)
        return nullptr;
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (!directory.VirtualAddress || !directory.Size)
        return nullptr;
    *size = directory.Size;
    return reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
}

// The program's own functions, from the COFF symbol table of its file (the linker keeps it;
// it is not mapped into memory). Read only once the main thread runs again.
struct Symbol {
    DWORD address;
    std::string name;
    bool operator<(const Symbol& other) const { return address < other.address; }
};
std::vector<Symbol> programSymbols;

template <typename T> T Read(const std::vector<char>& file, size_t at)
{
    T value{};
    if (at + sizeof value <= file.size())
        memcpy(&value, file.data() + at, sizeof value);
    return value;
}

void LoadProgramSymbols()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    std::vector<char> file(GetFileSize(handle, nullptr));
    DWORD got = 0;
    ReadFile(handle, file.data(), static_cast<DWORD>(file.size()), &got, nullptr);
    CloseHandle(handle);
    file.resize(got);
    const size_t header = Read<LONG>(file, offsetof(IMAGE_DOS_HEADER, e_lfanew)) + 4;
    const auto fileHeader = Read<IMAGE_FILE_HEADER>(file, header);
    const size_t sections = header + sizeof(IMAGE_FILE_HEADER) + fileHeader.SizeOfOptionalHeader;
    const size_t symbols = fileHeader.PointerToSymbolTable;
    const size_t strings = symbols + 18 * static_cast<size_t>(fileHeader.NumberOfSymbols);
    if (!symbols || strings > file.size())
        return;
    for (DWORD i = 0; i < fileHeader.NumberOfSymbols; ++i) {
        const size_t at = symbols + 18 * i;
        const DWORD value = Read<DWORD>(file, at + 8);
        const SHORT section = Read<SHORT>(file, at + 12);
        const BYTE storage = Read<BYTE>(file, at + 16);
        i += Read<BYTE>(file, at + 17); // auxiliary records
        if (section <= 0 || section > fileHeader.NumberOfSections ||
            (storage != IMAGE_SYM_CLASS_EXTERNAL && storage != IMAGE_SYM_CLASS_STATIC))
            continue;
        const auto sectionHeader = Read<IMAGE_SECTION_HEADER>(file, sections + sizeof(IMAGE_SECTION_HEADER) * (section - 1));
        if (!(sectionHeader.Characteristics & IMAGE_SCN_CNT_CODE))
            continue;
        std::string name;
        if (Read<DWORD>(file, at) == 0) {
            const size_t from = strings + Read<DWORD>(file, at + 4);
            if (from < file.size())
                name.assign(file.data() + from, strnlen(file.data() + from, file.size() - from));
        } else {
            name.assign(file.data() + at, strnlen(file.data() + at, 8));
        }
        if (name.empty() || name[0] == '.')
            continue; // a section's own symbol
        programSymbols.push_back(
            Symbol{reinterpret_cast<DWORD>(programBase) + sectionHeader.VirtualAddress + value, name});
    }
    std::sort(programSymbols.begin(), programSymbols.end());
}

std::string Demangled(const std::string& name)
{
    // 32-bit symbols carry an extra leading underscore.
    std::string bare = name[0] == '_' ? name.substr(1) : name;
    // A __stdcall function's "@bytes" of arguments.
    const size_t at = bare.rfind('@');
    if (at != std::string::npos && at > 0 && at + 1 < bare.size() &&
        bare.find_first_not_of("0123456789", at + 1) == std::string::npos)
        bare.erase(at);
    int status = 0;
    char* readable = abi::__cxa_demangle(bare.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !readable)
        return bare;
    std::string out = readable;
    free(readable);
    return out;
}

void DescribeCode(DWORD address, const MEMORY_BASIC_INFORMATION& region)
{
    const BYTE* base = static_cast<const BYTE*>(region.AllocationBase);
    const DWORD offset = address - reinterpret_cast<DWORD>(base);
    if (base == programBase) {
        auto after = std::upper_bound(programSymbols.begin(), programSymbols.end(), Symbol{address, ""});
        if (after == programSymbols.begin())
            Say("    0x%08lx  %s\n", address, programName);
        else
            Say("    0x%08lx  %s +0x%lx\n", address, Demangled(std::prev(after)->name).c_str(), address - std::prev(after)->address);
        return;
    }
    DWORD directorySize = 0;
    const IMAGE_EXPORT_DIRECTORY* exports = Exports(base, &directorySize);
    if (!exports) {
        Say("    0x%08lx  image at %p +0x%lx\n", address, static_cast<const void*>(base), offset);
        return;
    }
    const char* module = reinterpret_cast<const char*>(base + exports->Name);
    const DWORD* functions = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
    const DWORD* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    const WORD* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    const DWORD directoryStart = reinterpret_cast<const BYTE*>(exports) - base;
    const char* nearest = nullptr;
    DWORD nearestRva = 0;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        DWORD rva = functions[ordinals[i]];
        bool forwarded = rva >= directoryStart && rva < directoryStart + directorySize;
        if (!forwarded && rva <= offset && rva > nearestRva) {
            nearestRva = rva;
            nearest = reinterpret_cast<const char*>(base + names[i]);
        }
    }
    // An internal function shows as the export before it: a hint, not a name.
    if (nearest)
        Say("    0x%08lx  %s, after %s +0x%lx\n", address, module, nearest, offset - nearestRva);
    else
        Say("    0x%08lx  %s +0x%lx\n", address, module, offset);
}

void ReportStack()
{
    if (!haveRegisters) {
        Say("  the main thread's registers could not be read\n");
        return;
    }
    Say("  the main thread's code addresses, innermost first (the instruction pointer, then the\n"
        "  values on its stack that follow a call, each named after the function or export at or\n"
        "  before it; stale ones among them):\n");
    MEMORY_BASIC_INFORMATION region;
    if (IsCode(registers.Eip, &region))
        DescribeCode(registers.Eip, region);
    else
        Say("    0x%08lx  (outside every image)\n", registers.Eip);
    LoadProgramSymbols();
    // The innermost system frames say what the thread waits in; the program's own, further
    // down, say which test step got it there.
    enum { INNERMOST = 16, OWN = 40 };
    int shown = 0, own = 0;
    DWORD previous = 0;
    for (size_t i = 0; i < stackWords && own < OWN; ++i) {
        const DWORD value = stackCopy[i];
        if (value == previous || !IsCode(value, &region) || !FollowsACall(value, region))
            continue;
        previous = value;
        const bool ours = region.AllocationBase == programBase;
        if (shown < INNERMOST || ours) {
            if (shown == INNERMOST)
                Say("    ... (the program's own only from here)\n");
            DescribeCode(value, region);
            ++shown;
            own += ours;
        }
    }
}

// ---- windows, read without a message to their thread

void WindowText(HWND window, char* text, int capacity)
{
    wchar_t wide[256] = L"";
    text[0] = '\0';
    if (InternalGetWindowText(window, wide, 256) > 0 &&
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, capacity, nullptr, nullptr) <= 0)
        text[0] = '\0';
    text[capacity - 1] = '\0';
}

void DescribeWindow(const char* role, HWND window)
{
    if (!window) {
        Say("  %s: none\n", role);
        return;
    }
    char className[64] = "", title[160];
    GetClassNameA(window, className, sizeof className);
    WindowText(window, title, sizeof title);
    Say("  %s: %p %s \"%s\"%s%s", role, static_cast<void*>(window), className, title,
        IsWindowVisible(window) ? "" : " hidden", IsWindowEnabled(window) ? "" : " disabled");
    if (HWND owner = GetWindow(window, GW_OWNER))
        Say(" owner %p", static_cast<void*>(owner));
    if (window == alertWindowSeen)
        Say(" (the alert window)");
    // A message box: its text is in static 0xFFFF.
    if (HWND text = strcmp(className, "#32770") == 0 ? GetDlgItem(window, 0xFFFF) : nullptr) {
        char prompt[200];
        WindowText(text, prompt, sizeof prompt);
        Say(" says \"%s\"", prompt);
    }
    Say("\n");
}

BOOL CALLBACK DescribeThreadWindow(HWND window, LPARAM)
{
    DescribeWindow("window", window);
    return TRUE;
}

struct ClassCount {
    char name[64];
    int count;
};
ClassCount desktopClasses[64];
int desktopClassCount, desktopWindows;

BOOL CALLBACK CountDesktopWindow(HWND window, LPARAM)
{
    ++desktopWindows;
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    for (int i = 0; i < desktopClassCount; ++i)
        if (strcmp(desktopClasses[i].name, name) == 0) {
            ++desktopClasses[i].count;
            return TRUE;
        }
    if (desktopClassCount < 64) {
        Copy(desktopClasses[desktopClassCount].name, sizeof desktopClasses[0].name, name);
        desktopClasses[desktopClassCount++].count = 1;
    }
    return TRUE;
}

void ReportWindows()
{
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    if (GetGUIThreadInfo(mainThreadId, &gui)) {
        Say("  input state:%s%s%s%s%s\n", gui.flags & GUI_INMENUMODE ? " in a menu" : "",
            gui.flags & GUI_POPUPMENUMODE ? " (popup menu)" : "", gui.flags & GUI_SYSTEMMENUMODE ? " (system menu)" : "",
            gui.flags & GUI_INMOVESIZE ? " moving or sizing" : "", gui.flags ? "" : " no menu, no move or size");
        DescribeWindow("active", gui.hwndActive);
        DescribeWindow("focus", gui.hwndFocus);
        if (gui.hwndCapture)
            DescribeWindow("capture", gui.hwndCapture);
        if (gui.hwndMenuOwner)
            DescribeWindow("menu owner", gui.hwndMenuOwner);
    }
    DescribeWindow("foreground", GetForegroundWindow());
    Say("  the main thread's top-level windows:\n");
    EnumThreadWindows(mainThreadId, DescribeThreadWindow, 0);
    // Wine keeps a popup menu's window among the desktop's.
    for (HWND menu = FindWindowExA(nullptr, nullptr, "#32768", nullptr); menu;
         menu = FindWindowExA(nullptr, menu, "#32768", nullptr))
        if (IsWindowVisible(menu) && GetWindowThreadProcessId(menu, nullptr) == mainThreadId)
            DescribeWindow("open popup menu", menu);
    desktopClassCount = desktopWindows = 0;
    EnumWindows(CountDesktopWindow, 0);
    Say("  the desktop's top-level windows: %d:", desktopWindows);
    for (int i = 0; i < desktopClassCount; ++i)
        Say(" %s %d", desktopClasses[i].name, desktopClasses[i].count);
    Say("\n");
}

void ReportBench()
{
    static const char* const modes[] = {"Idle", "Deciding", "OnHold"};
    const unsigned mode = static_cast<unsigned>(alertModeSeen);
    Say("  alert window %p, call state %s\n", static_cast<void*>(alertWindowSeen), mode < 3 ? modes[mode] : "?");
    if (modalSeen.running)
        Say("  RunModal runs (%d deep): %u of %u steps run, the last %lu ms ago\n", modalSeen.running,
            static_cast<unsigned>(modalSeen.stepsRun), static_cast<unsigned>(modalSeen.steps), modalSeen.sinceLastStep);
    else
        Say("  RunModal does not run\n");
    Say("  the last trace line: %s\n", lastTrace[0] ? lastTrace + 6 : "(none in this test)");
    Say("  the timeline's last entries (of %u):\n", static_cast<unsigned>(timelineSize));
    for (size_t i = 0; i < timelineTailCount; ++i)
        Say("    %s\n", timelineTail[i]);
}

DWORD WINAPI EndAnyway(void*)
{
    // The report itself must not become the next hang.
    Sleep(15000);
    TerminateProcess(GetCurrentProcess(), WATCHDOG_EXIT_CODE);
    return 0;
}

void ReportAndFail(DWORD silentMs)
{
    CloseHandle(CreateThread(nullptr, 0, EndAnyway, nullptr, 0, nullptr));
    char test[256], ended[256];
    EnterCriticalSection(&progressLock);
    Copy(test, sizeof test, runningTest);
    Copy(ended, sizeof ended, lastEnded);
    LeaveCriticalSection(&progressLock);
    CaptureMainThread();
    Say("\nwatchdog: no test started or ended for %lu s\n", silentMs / 1000);
    if (test[0])
        Say("  the running test: %s\n", test);
    else
        Say("  between tests, after %s\n", ended[0] ? ended : "(none)");
    ReportBench();
    ReportWindows();
    ReportStack();
    Say("watchdog: the unit program fails\n");
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), report, static_cast<DWORD>(reportLength), &written, nullptr);
    fflush(stdout);
    RemoveTemporaryFiles();
    TerminateProcess(GetCurrentProcess(), WATCHDOG_EXIT_CODE);
}

DWORD WINAPI Watch(void*)
{
    for (;;) {
        Sleep(500);
        EnterCriticalSection(&progressLock);
        const DWORD limit = limitMs;
        const DWORD silent = GetTickCount() - lastProgressAt;
        LeaveCriticalSection(&progressLock);
        if (limit && silent > limit)
            ReportAndFail(silent);
    }
}

} // namespace

void StartWatchdog(DWORD seconds)
{
    if (!seconds)
        return;
    InitializeCriticalSection(&progressLock);
    limitMs = seconds * 1000;
    lastProgressAt = GetTickCount();
    mainThreadId = GetCurrentThreadId();
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread,
                    THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, 0);
    // The committed part of a stack is one region that ends at the stack's base.
    MEMORY_BASIC_INFORMATION stack{};
    VirtualQuery(&stack, &stack, sizeof stack);
    mainStackBase = static_cast<const BYTE*>(stack.BaseAddress) + stack.RegionSize;
    programBase = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    const char* name = strrchr(path, '\\');
    Copy(programName, sizeof programName, name ? name + 1 : path);
    testing::UnitTest::GetInstance()->listeners().Append(new Progress);
    CloseHandle(CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr));
}

} // namespace bench
