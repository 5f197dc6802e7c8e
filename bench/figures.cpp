// The figures taken from the plug-in: a call's alert latency (with the profile of where the
// time went), the cost of a traced event, the idle loop's CPU, and what 1000 calls leave behind.
#include "figures.h"
#include <stdio.h>
#include <string.h>

enum { DIAG_DIALING = 4 };

// ---- a traced event
struct Burst {
    int count;
    double spentMs;
    bool bare; // LB_ADDSTRING of a line of the same shape instead of AlertMOH
};

static void RunBurst(void* context)
{
    auto* burst = static_cast<Burst*>(context);
    static const int32_t value = DIAG_DIALING;
    static const char line[] = "12:34:56,78 DIAG_DIALING";
    HWND list = ViewerList();
    double start = NowMs();
    if (burst->bare) {
        for (int i = 0; i < burst->count; ++i)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    } else {
        for (int i = 0; i < burst->count; ++i)
            AlertMohHere(EVENT_CLASS_DIAG, &value);
    }
    burst->spentMs = NowMs() - start;
}

double TimeTracedEvents(int count, bool bare)
{
    Burst burst{count, 0, bare};
    if (!RunOnPluginThread(RunBurst, &burst))
        return -1;
    return burst.spentMs;
}

TracedCost MeasureTracedWithViewer()
{
    // In turns, so that a drift of the machine's speed falls on both alike.
    const int block = 500;
    double traced = 0, bare = 0;
    for (int round = 0; round < 6; ++round) {
        ClearViewer();
        bare += TimeTracedEvents(block, true);
        ClearViewer();
        traced += TimeTracedEvents(block, false);
    }
    ClearViewer();
    return {traced / (6.0 * block), bare / (6.0 * block)};
}

NoViewerCost MeasureTracedWithoutViewer()
{
    const int count = 200000;
    TimeTracedEvents(count / 10, false); // warm
    ResetImportStats();
    TimeImports(true); // counts the file calls; the event itself makes no other call that is timed
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        double spent = TimeTracedEvents(count, false);
        if (spent < best)
            best = spent;
    }
    TimeImports(false);
    return {best * 1e6 / count, PluginFileCalls()};
}

// ---- a call's alert
struct AckProbe {
    ShowProbe show;
    size_t firstLine;   // the viewer's line count when the agreement was sent
    double returnedAt;  // AlertMOH returned
    bool timeImports;
    unsigned phase;     // how long to wait after the tone, in tenths of a millisecond
};

static bool DeliverProbedAck(void* context)
{
    auto* probe = static_cast<AckProbe*>(context);
    // The far modem answers at any moment of the plug-in's loop, not just after it took the tone.
    PumpFor(probe->phase / 10.0);
    probe->firstLine = ViewerLineCount();
    probe->show = ShowProbe{FindAlertWindow(), 0, 0, 0, 0};
    TimeImports(probe->timeImports);
    bool shown = SendEvent(EVENT_CLASS_REMOTE_RESPONSE, 500, &probe->show.sentAt) &&
                 WaitUntil([probe] { return CheckShown(&probe->show); }, 10000, 1);
    TimeImports(false);
    if (!shown || !WaitDelivered())
        return false;
    probe->returnedAt = LastDeliveredAt();
    return true;
}

static const char* Message(const ViewerLine& line)
{
    return strlen(line.text) > 12 ? line.text + 12 : line.text;
}

AlertLatency MeasureAlertLatency(int calls, bool profile)
{
    AlertLatency result;
    std::vector<double> delivery, handling, afterTrace, shown, painting;
    ResetImportStats();
    unsigned seed = 12345;
    for (int call = 0; call < calls; ++call) {
        SetForegroundWindow(WorkWindow);
        PumpFor(40);
        AckProbe probe{};
        probe.timeImports = profile;
        seed = seed * 1103515245u + 12345u;
        probe.phase = (seed >> 16) % 120;
        if (!PlayCall(DeliverProbedAck, &probe) || !probe.show.paintedAt) {
            result.failed = true;
            return result;
        }
        result.samples.push_back(probe.show.paintedAt - probe.show.sentAt);
        result.frontSamples.push_back(probe.show.frontAt - probe.show.sentAt);
        if (!profile)
            continue;
        // The trace lines of the agreement: from the first to the last before the alert was in front.
        double first = 0, last = 0;
        for (size_t i = probe.firstLine; i < ViewerLineCount(); ++i) {
            ViewerLine line = ViewerLineAt(i);
            if (line.at < probe.show.sentAt || line.at > probe.show.frontAt)
                continue;
            if (!first)
                first = line.at;
            last = line.at;
            if (call == 0)
                result.lines.push_back(Message(line));
        }
        if (call == 0 && !result.lines.empty())
            result.lastLine = result.lines.back();
        double returned = probe.returnedAt;
        if (!first)
            continue;
        delivery.push_back(first - probe.show.sentAt);
        handling.push_back(last - first);
        afterTrace.push_back(returned - last);
        shown.push_back(probe.show.frontAt > returned ? probe.show.frontAt - returned : 0);
        painting.push_back(probe.show.paintedAt - probe.show.frontAt);
    }
    if (profile) {
        result.steps = {
            {"sent to the first trace line (the loop takes the event)", Median(delivery)},
            {"first to last trace line of the agreement", Median(handling)},
            {"last trace line to AlertMOH's return (show, front)", Median(afterTrace)},
            {"AlertMOH's return to the alert seen in front", Median(shown)},
            {"in front to painted", Median(painting)},
        };
        for (const ImportCost& cost : ImportCosts())
            result.imports.push_back({cost.name, static_cast<double>(cost.calls) / calls, cost.ms / calls});
    }
    return result;
}

// ---- the idle loop
IdleCpu MeasureIdleCpu(double seconds)
{
    HANDLE bare = StartBareLoop();
    PumpFor(500);
    ResetImportStats();
    ResetAwake(&PluginAwake);
    ResetAwake(&BareAwake);
    CountAwake(true);
    double pluginStart = ThreadCpuMs(PluginThread());
    double bareStart = ThreadCpuMs(bare);
    PumpFor(seconds * 1000);
    IdleCpu cpu{ThreadCpuMs(PluginThread()) - pluginStart, ThreadCpuMs(bare) - bareStart, 0, 0, 0, 0};
    CountAwake(false);
    cpu.pluginAwakeMs = PluginAwake.awakeMs;
    cpu.bareAwakeMs = BareAwake.awakeMs;
    StopBareLoop(bare);
    // What the plug-in's loop took meanwhile, counted without timing it.
    TimeImports(true);
    PumpFor(1000);
    TimeImports(false);
    for (const ImportCost& cost : ImportCosts()) {
        if (cost.name == "PeekMessageA")
            cpu.passes = cost.calls;
        else if (cost.name == "IsDialogMessageA")
            cpu.messages = cost.calls;
    }
    return cpu;
}

// ---- what calls leave behind
Leftovers MeasureLeftovers(int early, int late)
{
    Leftovers left{};
    for (int call = 1; call <= late; ++call) {
        if (!PlayCall()) {
            left.failed = true;
            return left;
        }
        if (call % early && call != late)
            continue;
        PumpFor(200); // the last call's paints and restores
        double bytes = PrivateBytes();
        double heap = HeapBytesInUse();
        int windows = CountThreadWindows(PluginThreadId());
        left.series.push_back(heap / 1024);
        if (call == early)
            left.early = {bytes, heap, windows};
        if (call == late)
            left.late = {bytes, heap, windows};
    }
    return left;
}
