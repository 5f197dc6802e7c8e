// The benchmark's parts: the host that runs moh.dll, the bare floors measured beside it, the
// figures, and the report (table, CSV, chart).
#pragma once
#include "heap_figures.h"
#include "plugin_host.h"
#include "pump.h"
#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

// ---- probes.cpp: the statistics over samples, and what the figures are read from. The one
// clock for every figure is NowMs (pump.h).
double Median(std::vector<double> samples);
double Percentile(std::vector<double> samples, double fraction);

// ---- host.cpp: moh.dll as a host runs it, with a quiet simulated V.92 modem, on the tools'
// common host (plugin_host.h); PumpFor and WaitUntil keep this thread's queue served.
extern HWND MainWindow; // the host's main window (hidden), owner of the alert window
extern HWND WorkWindow; // the user's work: in front before every call
bool CreateHostWindows();
// Loads moh.dll by full path; the time the load took, or a negative value on failure.
double LoadPlugin(const std::string& path);
bool StartPlugin(); // CreateMOH on a thread of its own; waits for the loop to serve its queue
bool StopPlugin();  // CmdShutdown, then waits for CreateMOH to return
// The whole of one ordinary call: tone, the far modem's agreement, ignore, connection back.
// `onAck`, when given, runs instead of a plain delivery of the agreement.
bool PlayCall(bool (*onAck)(void*) = nullptr, void* context = nullptr);

// ---- imports.cpp: moh.dll's calls into the system, counted and (while asked) timed.
void HookPluginImports(HMODULE plugin);
void ResetImportStats();
long PluginFileCalls(); // file and profile calls since the last reset
void TimeImports(bool on);
struct ImportCost {
    std::string name;
    long calls;
    double ms; // inclusive: EnumWindows holds what its callback called
};
std::vector<ImportCost> ImportCosts(); // since the last reset, the functions called at all

// ---- viewer.cpp: the trace viewer ("Dbs") on a thread of its own, every line time-stamped.
bool StartViewer();
HWND ViewerList();
struct ViewerLine {
    double at;
    char text[96];
};
size_t ViewerLineCount();                 // lines received so far
ViewerLine ViewerLineAt(size_t index);    // the last 4096 lines are kept
void ClearViewer();                       // empties the list box (not the record)

// ---- floors.cpp: the same operations done bare, in the same run.
double MeasureLoopPass();                              // one pass: 10 ms sleep, one look
std::vector<double> MeasurePlainDialogShow(int count); // send to visible, in front, painted
double PlainShowWindowMedian();                        // its ShowWindow call alone
// A thread running a loop of CreateMOH's shape with a hidden plain dialog, until stopped.
HANDLE StartBareLoop();
void StopBareLoop(HANDLE thread);

// True once `window` is visible, the foreground window and has nothing left to paint, itself
// or any visible child; `visibleAt`/`frontAt` get the first time each held (0 until then).
struct ShowProbe {
    HWND window;
    double sentAt, visibleAt, frontAt, paintedAt;
};
bool CheckShown(ShowProbe* probe);
int CountThreadWindows(DWORD threadId);
double PrivateBytes();
double ThreadCpuMs(HANDLE thread);
// The time a loop spends awake between its sleeps, read with the fine clock: the kernel's
// thread times come in 10 ms ticks, a coarse grain for the 50 ms an idle loop spends in 10 s.
// Each loop keeps its own; they count while counting is on.
struct AwakeClock {
    double lastWake, awakeMs;
};
void CountAwake(bool on);
void ResetAwake(AwakeClock* clock);
void SleepCounted(AwakeClock* clock, DWORD ms, VOID(WINAPI* sleep)(DWORD));
extern AwakeClock PluginAwake, BareAwake;

// ---- report.cpp
struct Figure {
    std::string name;  // what was measured (no commas: it is a CSV field)
    double value;      // in `unit`
    std::string unit;
    std::string floor; // what it is set against ("" when it stands alone)
    double floorValue; // in `unit`
    double goalRatio;  // the ratio value / floorValue should not exceed (0: none)
    double goalValue;  // the value itself should not exceed (0: none)
    double Ratio() const { return floorValue > 0 ? value / floorValue : 0; }
    bool Met() const;
};
// The table with the last run's figure beside each (from `previousCsv`, when it exists), the
// CSV of this run, and a bar chart of the ratios against their goals and the last run's.
void PrintTable(const std::vector<Figure>& figures, const std::string& previousCsv);
bool WriteCsv(const std::vector<Figure>& figures, const std::string& path);
bool WriteChart(const std::vector<Figure>& figures, const std::string& previousCsv, const std::string& path);
