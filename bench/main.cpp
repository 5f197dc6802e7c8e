// moh-bench: runs a private copy of the dist folder's moh.dll in a host of its own and prints
// one table of figures, each against a floor measured in the same run; writes it as CSV and as
// a chart too. scripts/bench.sh sets up Wine and runs it.
//   moh-bench --dist DIR --floor-dll FILE --out DIR [--calls N] [--latency-calls N] [--idle S]
#include "figures.h"
#include <shlobj.h>
#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct Options {
    std::string dist, floorDll, out;
    int calls = 1000;
    int latencyCalls = 50;
    double idleSeconds = 10;
};

static bool ParseOptions(int argc, char** argv, Options* options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--dist")
            options->dist = value;
        else if (name == "--floor-dll")
            options->floorDll = value;
        else if (name == "--out")
            options->out = value;
        else if (name == "--calls")
            options->calls = atoi(value.c_str());
        else if (name == "--latency-calls")
            options->latencyCalls = atoi(value.c_str());
        else if (name == "--idle")
            options->idleSeconds = atof(value.c_str());
        else
            return false;
    }
    return !options->dist.empty() && !options->floorDll.empty() && !options->out.empty() && options->calls >= 100 &&
           options->latencyCalls > 0 && options->idleSeconds > 0;
}

static double FileKb(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return static_cast<double>(data.nFileSizeLow) / 1024.0;
}

// A ring of half a second, so that the ring sound's start is part of every call.
static bool WriteRingSound(const std::string& path)
{
    const uint32_t rate = 8000, samples = rate / 2;
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    auto put32 = [file](uint32_t v) { fwrite(&v, 4, 1, file); };
    auto put16 = [file](uint16_t v) { fwrite(&v, 2, 1, file); };
    fwrite("RIFF", 1, 4, file);
    put32(36 + samples);
    fwrite("WAVEfmt ", 1, 8, file);
    put32(16), put16(1), put16(1), put32(rate), put32(rate), put16(1), put16(8);
    fwrite("data", 1, 4, file);
    put32(samples);
    for (uint32_t i = 0; i < samples; ++i)
        fputc((i / 8) % 2 ? 160 : 96, file); // 500 Hz, square
    return fclose(file) == 0;
}

// The settings a user of an automatic handset has, in a folder of the bench's own.
static bool PrepareDist(const Options& options)
{
    std::string params = options.dist + "\\params.ini", ovira = options.dist + "\\ovira.ini";
    std::string ring = options.dist + "\\ring.wav";
    if (!WriteRingSound(ring))
        return false;
    WritePrivateProfileStringA("Names", "Company", "moh-bench", params.c_str());
    WritePrivateProfileStringA("MOH", "HandsetExclusion", "1", ovira.c_str());
    WritePrivateProfileStringA("Sounds", "Ring", ring.c_str(), ovira.c_str());
    // The per-user copy is made from the template at the first load; an older one would win.
    char local[MAX_PATH];
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local))) {
        std::string settings = std::string(local) + "\\moh-bench\\Ovira\\";
        DeleteFileA((settings + "ovira.ini").c_str());
        DeleteFileA((settings + "incoming.log").c_str());
    }
    return true;
}

static double MedianLoad(const std::string& path, bool plugin)
{
    std::vector<double> loads;
    for (int i = 0; i < 10; ++i) {
        if (plugin) {
            double spent = LoadPlugin(path);
            UnloadPlugin();
            if (spent < 0)
                return -1;
            loads.push_back(spent);
        } else {
            double start = NowMs();
            HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
            loads.push_back(NowMs() - start);
            if (!module)
                return -1;
            FreeLibrary(module);
        }
    }
    return Median(loads);
}

static bool Fail(const char* what)
{
    fprintf(stderr, "moh-bench: %s\n", what);
    return false;
}

static void AddLatency(std::vector<Figure>& figures, const char* what, const AlertLatency& latency, double pass,
                       double plainMedian, double plainP95)
{
    double median = Median(latency.samples), p95 = Percentile(latency.samples, 0.95);
    std::string name = std::string("alert in front ") + what;
    figures.push_back({name + " median", median, "ms", "one loop pass", pass, (pass + 5) / pass, 0});
    figures.push_back({name + " p95", p95, "ms", "one loop pass", pass, 2.0, 0});
    figures.push_back({name + " median / plain dialog", median, "ms", "plain dialog shown (median)", plainMedian, 0, 0});
    figures.push_back({name + " p95 / plain dialog", p95, "ms", "plain dialog shown (p95)", plainP95, 0, 0});
}

static bool Run(const Options& options, std::vector<Figure>& figures)
{
    const std::string plugin = options.dist + "\\moh.dll";
    if (!CreateHostWindows() || !PrepareDist(options))
        return Fail("cannot set up the host");
    // The system libraries the plug-in imports are loaded already, as in any host.
    for (const char* name : {"user32", "gdi32", "comctl32", "shell32", "advapi32", "winmm", "ole32", "msvcrt"})
        LoadLibraryA(name);

    printf("floors ...\n");
    fflush(stdout);
    double pass = MeasureLoopPass();
    std::vector<double> plain = MeasurePlainDialogShow(30);
    if (pass <= 0 || plain.empty())
        return Fail("cannot measure the floors");
    double plainMedian = Median(plain), plainP95 = Percentile(plain, 0.95);

    // ---- without a viewer, as users run it
    printf("load and size ...\n");
    fflush(stdout);
    double bareLoad = MedianLoad(options.floorDll, false);
    double load = MedianLoad(plugin, true);
    if (bareLoad < 0 || load < 0)
        return Fail("cannot load the DLLs");
    if (LoadPlugin(plugin) < 0)
        return Fail("cannot load moh.dll");
    HookPluginImports(PluginModule());
    if (!StartPlugin())
        return Fail("CreateMOH did not start");
    DeliverEvent(EVENT_CLASS_DIAG, 11); // DIAG_PROT_LAYER_CONNECT: online, V.92

    printf("traced events without a viewer ...\n");
    fflush(stdout);
    NoViewerCost quiet = MeasureTracedWithoutViewer();

    printf("%d calls without a viewer ...\n", options.latencyCalls);
    fflush(stdout);
    AlertLatency latency = MeasureAlertLatency(options.latencyCalls, false);
    if (latency.failed)
        return Fail("a call did not bring the alert up");

    printf("idle for %g s ...\n", options.idleSeconds);
    fflush(stdout);
    IdleCpu idle = MeasureIdleCpu(options.idleSeconds);

    printf("%d calls ...\n", options.calls);
    fflush(stdout);
    Leftovers left = MeasureLeftovers(100, options.calls);
    if (left.failed)
        return Fail("a call failed");
    if (!StopPlugin())
        return Fail("CreateMOH did not return");
    UnloadPlugin();

    // ---- with a viewer, whose lines also tell where a call's time goes
    printf("with a trace viewer ...\n");
    fflush(stdout);
    if (!StartViewer() || LoadPlugin(plugin) < 0)
        return Fail("cannot load with a viewer");
    HookPluginImports(PluginModule());
    if (!StartPlugin())
        return Fail("CreateMOH did not start with a viewer");
    DeliverEvent(EVENT_CLASS_DIAG, 11);
    TracedCost traced = MeasureTracedWithViewer();
    AlertLatency profiled = MeasureAlertLatency(options.latencyCalls, true);
    if (profiled.failed)
        return Fail("a call with the viewer did not bring the alert up");
    StopPlugin();
    UnloadPlugin();

    AddLatency(figures, "(no viewer)", latency, pass, plainMedian, plainP95);
    AddLatency(figures, "(viewer)", profiled, pass, plainMedian, plainP95);
    figures.push_back({"traced event with a viewer", traced.tracedMs * 1000, "us", "bare LB_ADDSTRING round trip",
                       traced.bareMs * 1000, 1.1, 0});
    figures.push_back({"traced event without a viewer", quiet.ns, "ns", "", 0, 0, 100});
    figures.push_back({"file calls of those events", static_cast<double>(quiet.fileCalls), "calls", "", 0, 0, 0});
    char seconds[32];
    snprintf(seconds, sizeof seconds, " over %g s", options.idleSeconds);
    figures.push_back({"idle loop awake" + std::string(seconds), idle.pluginAwakeMs, "ms", "bare loop beside it", idle.bareAwakeMs,
                       1.2, 0});
    // The kernel's own account, for comparison: a tick more or less moves it by a quarter.
    figures.push_back({"idle thread CPU" + std::string(seconds) + " (10 ms ticks)", idle.pluginMs, "ms", "bare loop beside it",
                       idle.bareMs, 0, 0});
    figures.push_back({"load of moh.dll", load, "ms", "load of an empty DLL", bareLoad, 0, 20});
    figures.push_back({"size of moh.dll as shipped", FileKb(plugin), "KB", "an empty DLL of the same build",
                       FileKb(options.floorDll), 0, 100});
    std::string after = " after " + std::to_string(options.calls) + " calls";
    // No growth: what one allocation a call would add is more than the allowance (8 bytes a call
    // on the heap, 16 in private bytes, which move by a page or two between readings).
    double later = options.calls - 100;
    figures.push_back({"private bytes" + after, left.late.privateBytes / 1024, "KB", "after 100 calls",
                       left.early.privateBytes / 1024, 1 + 16 * later / left.early.privateBytes, 0});
    figures.push_back({"heap bytes in use" + after, left.late.heapBytes / 1024, "KB", "after 100 calls",
                       left.early.heapBytes / 1024, 1 + 8 * later / left.early.heapBytes, 0});
    figures.push_back({"windows of the plug-in" + after, static_cast<double>(left.late.windows), "",
                       "after 100 calls", static_cast<double>(left.early.windows), 1.0, 0});

    printf("\nwhere a call's time goes (medians, with the viewer; loop pass %.2f ms; plain dialog %.2f ms from "
           "sent to painted, of which ShowWindow %.2f ms):\n",
           pass, plainMedian, PlainShowWindowMedian());
    for (const ProfileStep& step : profiled.steps)
        printf("  %-58s %7.2f ms\n", step.what.c_str(), step.ms);
    printf("  no viewer: in front after %.2f ms, painted after %.2f ms (medians)\n", Median(latency.frontSamples),
           Median(latency.samples));
    printf("  heap KB in use after every 100 calls:");
    for (double kb : left.series)
        printf(" %.0f", kb);
    printf("\n");
    printf("  idle: the plug-in's loop made %ld passes and took %ld messages in the second after\n", idle.passes,
           idle.messages);
    std::vector<AlertLatency::Import> imports = profiled.imports;
    std::sort(imports.begin(), imports.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
    printf("  moh.dll's system calls in that time, per call (inclusive):\n");
    for (const AlertLatency::Import& import : imports)
        printf("    %-28s %6.1f calls %8.3f ms\n", import.name.c_str(), import.calls, import.ms);
    printf("  trace lines of the agreement, first call:");
    for (const std::string& line : profiled.lines)
        printf(" [%s]", line.c_str());
    printf("\n\n");
    return true;
}

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        fprintf(stderr, "usage: moh-bench --dist DIR --floor-dll FILE --out DIR [--calls N>=100] "
                        "[--latency-calls N] [--idle SECONDS]\n");
        return 2;
    }
    std::vector<Figure> figures;
    if (!Run(options, figures))
        return 1;
    std::string csv = options.out + "\\bench.csv", previous = options.out + "\\bench-previous.csv";
    DeleteFileA(previous.c_str());
    MoveFileA(csv.c_str(), previous.c_str());
    PrintTable(figures, previous);
    bool written = WriteCsv(figures, csv) && WriteChart(figures, previous, options.out + "\\bench.png");
    printf("\n%s %s\\bench.csv and bench.png (the last run's in bench-previous.csv)\n",
           written ? "written:" : "could not write", options.out.c_str());
    return written ? 0 : 1;
}
