// The figures taken from the running plug-in.
#pragma once
#include "bench.h"
#include "moh.h"

struct TracedCost {
    double tracedMs; // per event
    double bareMs;   // per bare LB_ADDSTRING round trip to the same viewer
};
TracedCost MeasureTracedWithViewer();

struct NoViewerCost {
    double ns; // per event
    long fileCalls;
};
NoViewerCost MeasureTracedWithoutViewer();

struct ProfileStep {
    std::string what;
    double ms;
};
struct AlertLatency {
    std::vector<double> samples;      // sent to visible, in front and painted, per call
    std::vector<double> frontSamples; // sent to visible and in front, painted or not
    std::vector<ProfileStep> steps;
    std::vector<std::string> lines; // the first call's trace lines of the agreement
    std::string lastLine;
    struct Import {
        std::string name;
        double calls, ms; // per call, from the agreement's sending until the alert was painted
    };
    std::vector<Import> imports;
    bool failed = false;
};
// `calls` whole calls from the user's work in front; with `profile`, the viewer's lines split
// each call's time into steps.
AlertLatency MeasureAlertLatency(int calls, bool profile);

struct IdleCpu {
    double pluginMs, bareMs;           // the kernel's thread times
    double pluginAwakeMs, bareAwakeMs; // awake between sleeps, by the fine clock
    long passes, messages;             // of the plug-in's loop in a second after
};
IdleCpu MeasureIdleCpu(double seconds);

struct Leftovers {
    struct Reading {
        double privateBytes, heapBytes;
        int windows;
    };
    Reading early, late;
    bool failed;
    std::vector<double> series; // heap KB in use after every `early` calls
};
// Private bytes and the plug-in's windows after `early` and after `late` calls.
Leftovers MeasureLeftovers(int early, int late);
