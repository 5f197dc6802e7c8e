// Whether the plug-in runs, for every floor to ask: CreateMOH's loop sets it and clears it.
#pragma once

// From the start of CreateMOH's loop, once the alert window has loaded the settings, to its end.
// Code that must know whether CreateMOH has set things up asks here rather than whether there
// is an alert window, which comes before the settings and goes before the loop has ended.
struct Lifecycle {
    bool Running;
};
extern Lifecycle lifecycle;
