// The soak: many calls through the real plug-in, every outcome in turn, each checked on its
// way (the driver requests it must cause, the alert put away), then the call log, one more
// call, and the process's private bytes, heap and windows between a tenth of the calls and
// the end. Only each call's own lines are kept, in the timeline and in the viewer, so that the
// host's own memory stays flat and any growth is the plug-in's.
#include "host.h"
#include "heap_figures.h"
#include "driver_sim.h"
#include "timeline.h"
#include "vocabulary.h"
#include "moh.h"
#include "../../resources/ids.h"
#include <psapi.h>
#include <stdio.h>
#include <deque>

namespace {

enum Outcome { Ignore, Disconnect, AcceptResume, DecisionTimeout, HoldTimeout, Outgoing, NoName, Private, Unavailable,
               OUTCOMES };
const char* const OutcomeNames[OUTCOMES] = {"ignore",  "disconnect", "accept and resume", "decision time-out",
                                            "hold time-out", "outgoing call", "caller without a name",
                                            "private caller", "unavailable caller"};
enum : DWORD { STEP_MS = 3000, TIMEOUT_MS = 5000 };

struct Logged {
    std::string name, number;
};

struct Figures {
    SIZE_T privateBytes = 0;
    SIZE_T heapInUse = 0;
    int windows = 0;
};

struct Soak {
    int call = 0;
    Outcome outcome = Ignore;
    std::string* error = nullptr;
    std::deque<Logged> expected; // newest first, as the log holds them
    std::string privateText, unavailableText;
};

Soak soak;

bool Fail(const std::string& what)
{
    *soak.error = "call " + std::to_string(soak.call) + " (" + OutcomeNames[soak.outcome] + "): " + what;
    return false;
}

// Each event only once the plug-in is back in its own loop: an event sent while it waits inside
// a call to another process (Shell_NotifyIcon) would be handled in the middle of what it does.
bool Event(const char* name)
{
    uint32_t eventClass;
    int32_t value;
    std::string error;
    if (!LookUpEvent(name, &eventClass, &value))
        return Fail(std::string("unknown event ") + name);
    if (!SettlePlugin(&error))
        return Fail(error);
    return DeliverEvent(eventClass, value, &error) || Fail(name + std::string(": ") + error);
}

bool Command(int id, const char* name)
{
    std::string error;
    return PostAlertCommand(id, &error) || Fail(name + std::string(": ") + error);
}

bool Expect(EntryKind kind, const std::string& pattern, DWORD timeoutMs = STEP_MS)
{
    if (WaitUntil([&] { return FindEntry(kind, pattern, 0) >= 0; }, timeoutMs))
        return true;
    return Fail(std::string("no ") + KindPrefix(kind) + " line \"" + pattern + "\"");
}

bool ExpectAlert(bool visible)
{
    HWND alert = FindAlertWindow();
    if (!alert)
        return Fail("no alert window");
    if (WaitUntil([&] { return (IsWindowVisible(alert) != FALSE) == visible; }, STEP_MS))
        return true;
    return Fail(visible ? "the alert window is hidden" : "the alert window is still shown");
}

void SetParam(const char* name, int32_t value)
{
    int32_t id;
    if (ParseParam(name, &id))
        DriverSetParam(id, value);
}

void SetParam(const char* name, const char* value)
{
    int32_t number;
    if (ParseValue(value, &number))
        SetParam(name, number);
}

std::string Number(int call)
{
    char number[16];
    snprintf(number, sizeof number, "555%07d", call);
    return number;
}

// The far modem agrees to hold and the caller rings; `name` is what the plug-in shows.
bool Presented(const std::string& name)
{
    return Event("DIAG_CALL_WAITING_TONE_DETECTED") && Event("MOH_REMOTE_RESPONSE_ACK") &&
           Expect(EntryKind::Trace, "CallerId Name: " + name) && ExpectAlert(true);
}

bool IgnoredAndOnline()
{
    return Command(CmdIgnore, "CmdIgnore") &&
           Expect(EntryKind::Driver, "SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)") &&
           Event("DIAG_PROT_LAYER_CONNECT");
}

// After the data connection was dropped: the line goes idle and the host dials again.
bool Reconnected()
{
    return Event("DIAG_IDLE") && Event("DIAG_PROT_LAYER_CONNECT");
}

bool OnHoldThenResumed()
{
    SetParam("PARAM_MOH_STATE", "MOH_STATE_WAIT_FOR_CALL_RESUME");
    bool held = Event("MOH_STATE_WAIT_FOR_CALL_RESUME") && Command(CmdResume, "CmdResume") &&
                Expect(EntryKind::Driver, "SET DWORD PARAM_MOH_ACTION = 4 (MOH_ACTION_RESUME)");
    SetParam("PARAM_MOH_STATE", "MOH_STATE_NONE");
    return held && Event("DIAG_PROT_LAYER_CONNECT");
}

// One call of `outcome`; adds what it should leave in the log to the expected records.
bool PlayCall(Outcome outcome)
{
    soak.outcome = outcome;
    const std::string name = "Caller " + std::to_string(soak.call), number = Number(soak.call);
    SetParam("PARAM_DECISION_TIMEOUT", outcome == DecisionTimeout ? 1 : 30);
    SetParam("PARAM_HOLD_TIMEOUT", outcome == HoldTimeout ? 1 : 120);
    DriverSetCallerId("NMBR = " + number + "\r\nNAME = " + name + "\r\n");
    Logged logged{name, number};
    bool played = false;
    switch (outcome) {
    case Ignore:
        played = Presented(name) && IgnoredAndOnline();
        break;
    case Disconnect:
        played = Presented(name) && Command(CmdDisconnect, "CmdDisconnect") &&
                 Expect(EntryKind::Driver, "SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)") && Reconnected();
        break;
    case AcceptResume:
        played = Presented(name) && Command(CmdAnswer, "CmdAnswer") &&
                 Expect(EntryKind::Driver, "SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)") && OnHoldThenResumed();
        break;
    case DecisionTimeout:
        played = Presented(name) && Expect(EntryKind::Trace, "Ignore incoming call", TIMEOUT_MS) &&
                 Expect(EntryKind::Driver, "SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)") &&
                 Event("DIAG_PROT_LAYER_CONNECT");
        break;
    case HoldTimeout:
        played = Presented(name) && Command(CmdAnswer, "CmdAnswer") && Event("MOH_STATE_WAIT_FOR_CALL_RESUME") &&
                 Expect(EntryKind::Driver, "SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)", TIMEOUT_MS) &&
                 Reconnected();
        break;
    case Outgoing:
        played = Command(CmdOutgoingCall, "CmdOutgoingCall") && ExpectAlert(true) && Command(CmdAnswer, "CmdAnswer") &&
                 Expect(EntryKind::Driver, "SET COMMAND CMD_OUTGOING_CALL") && Event("MOH_REMOTE_RESPONSE_ACK") &&
                 OnHoldThenResumed();
        break;
    case NoName:
        DriverSetCallerId("NMBR = " + number + "\r\n");
        logged = {"", number};
        played = Presented("") && IgnoredAndOnline();
        break;
    case Private:
    case Unavailable: {
        const std::string& text = outcome == Private ? soak.privateText : soak.unavailableText;
        DriverSetCallerId(outcome == Private ? "NMBR = P\r\nNAME = P\r\n" : "NMBR = O\r\nNAME = o\r\n");
        logged = {text, text.substr(0, 63)};
        played = Presented(text) && IgnoredAndOnline();
        break;
    }
    case OUTCOMES:
        break;
    }
    if (!played || !ExpectAlert(false))
        return false;
    if (outcome != Outgoing) {
        soak.expected.push_front(logged);
        if (soak.expected.size() > 10)
            soak.expected.pop_back();
    }
    return true;
}

std::string ResourceText(HMODULE resources, int id)
{
    char text[256] = "";
    if (resources)
        LoadStringA(resources, id, text, sizeof text);
    return text;
}

BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(count);
        EnumChildWindows(window, CountChild, count);
    }
    return TRUE;
}


Figures Measure()
{
    Figures figures;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
        // Wine leaves PrivateUsage at 0; its PagefileUsage is the same commit charge.
        figures.privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    figures.heapInUse = HeapBytesInUse();
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&figures.windows));
    return figures;
}

std::string Describe(const Figures& f)
{
    char text[160];
    snprintf(text, sizeof text, "private bytes %lu KB, heap in use %lu KB, %d windows",
             static_cast<unsigned long>(f.privateBytes / 1024), static_cast<unsigned long>(f.heapInUse / 1024),
             f.windows);
    return text;
}

// The log holds exactly the expected records, newest first, and nothing else.
bool CheckLog()
{
    std::string path = SettingsPath();
    path = path.substr(0, path.rfind('\\')) + "\\incoming.log";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Fail("no call log at " + path);
    char bytes[3420 + 1];
    DWORD got = 0;
    ReadFile(file, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(file);
    if (got != soak.expected.size() * 342)
        return Fail("the call log holds " + std::to_string(got) + " bytes, not " +
                    std::to_string(soak.expected.size()) + " records");
    for (size_t i = 0; i < soak.expected.size(); ++i) {
        std::string name(bytes + i * 342, strnlen(bytes + i * 342, 256));
        std::string number(bytes + i * 342 + 256, strnlen(bytes + i * 342 + 256, 64));
        if (name != soak.expected[i].name || number != soak.expected[i].number)
            return Fail("record " + std::to_string(i) + " of the call log is \"" + name + "\" " + number + ", not \"" +
                        soak.expected[i].name + "\" " + soak.expected[i].number);
    }
    return true;
}

} // namespace

bool RunSoak(int calls, std::string* error)
{
    soak = Soak{};
    soak.error = error;
    HMODULE resources = LoadLibraryExA((EffectiveDist() + "\\mohrc.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    soak.privateText = ResourceText(resources, IDS_CALLER_PRIVATE);
    soak.unavailableText = ResourceText(resources, IDS_CALLER_OUT_OF_AREA);
    if (resources)
        FreeLibrary(resources);
    if (!PluginRunning())
        return Fail("CreateMOH is not running");

    const int baselineCall = calls >= 10 ? calls / 10 : 1;
    Figures baseline;
    DWORD start = GetTickCount();
    SetTimelineEcho(false);
    bool ok = true;
    for (soak.call = 1; ok && soak.call <= calls; ++soak.call) {
        DropTimeline();
        ClearViewer();
        ForgetDeliveries();
        ok = PlayCall(static_cast<Outcome>((soak.call - 1) % OUTCOMES));
        if (!ok)
            break;
        if (soak.call == baselineCall)
            baseline = Measure();
        if (soak.call % 100 == 0 || soak.call == calls)
            Say("soak: %d calls in %lu s; %s", soak.call, static_cast<unsigned long>((GetTickCount() - start) / 1000),
                Describe(Measure()).c_str());
    }
    if (ok) {
        // Still answers: one more call, presented and put away like the first.
        soak.call = calls + 1;
        DropTimeline();
        ok = PlayCall(Ignore) && CheckLog();
    }
    SetTimelineEcho(true);
    if (!ok) {
        Say("soak: stopped at %s; the lines of that call:", error->c_str());
        DumpTimeline(0);
        return false;
    }
    Figures end = Measure();
    Say("soak: %d calls and one more in %lu s, every outcome in turn; the call log holds the ten latest callers",
        calls, static_cast<unsigned long>((GetTickCount() - start) / 1000));
    Say("soak: after call %d: %s", baselineCall, Describe(baseline).c_str());
    Say("soak: at the end:    %s", Describe(end).c_str());
    // The heap is counted to the byte and must not grow at all beyond a little slack for the
    // allocator's own bookkeeping; private bytes move in whole pages and chunks, so they get more.
    if (end.windows > baseline.windows)
        return Fail("the windows grew from " + std::to_string(baseline.windows) + " to " + std::to_string(end.windows));
    if (end.heapInUse > baseline.heapInUse + 16 * 1024)
        return Fail("the heap in use grew by " + std::to_string((end.heapInUse - baseline.heapInUse) / 1024) + " KB");
    if (end.privateBytes > baseline.privateBytes + 256 * 1024)
        return Fail("the private bytes grew by " + std::to_string((end.privateBytes - baseline.privateBytes) / 1024) +
                    " KB");
    return true;
}
