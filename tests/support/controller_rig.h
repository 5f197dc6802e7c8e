// Helpers for the call-waiting controller's tests: resource texts as the code formats them,
// driver events through AlertMOH, and the timeline without the desktop-dependent lines.
#pragma once
#include "rig.h"
#include <stdint.h>
#include <string>
#include <vector>

namespace rig {

std::string Res(int id);
std::string ResInt(int id, int value);
std::string ResText(int id, const char* value);
// The timeline entry of a prompt with string `id`.
std::string PromptOf(int id);

// One driver notification, as the host delivers it.
void SendEvent(uint32_t eventClass, int32_t value);

// The timeline entries with one of `prefixes`, without the foreground handling's
// "Minimize ..." lines: which windows get minimized depends on the desktop, not on us.
std::vector<std::string> Steps(std::initializer_list<const char*> prefixes);
// Every entry of the timeline, likewise.
std::vector<std::string> AllSteps();

// Appends `more` to `base`: rows of a table share their opening steps.
std::vector<std::string> Join(std::vector<std::string> base, const std::vector<std::string>& more);

// What GetCallerId traces for a caller without identification.
std::vector<std::string> UnidentifiedCallerTrace();

// A visible window of class "MohTestApp", standing for another program the user works in,
// away from where the plug-in's windows open. The caller destroys it.
HWND OtherProgramWindow(const char* title);

} // namespace rig
