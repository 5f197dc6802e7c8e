// Plays a scenario's steps against the plug-in and gives the verdict.
#pragma once
#include "scenario.h"
#include <windows.h>
#include <string>
#include <vector>

// False with `error` for a step whose command is unknown or has the wrong number of words.
bool CheckScenario(const std::vector<Step>& steps, std::string* error);
// Runs every step, shuts the plug-in down and unloads it; 0 when every expectation held.
int RunScenario(const std::vector<Step>& steps);

// ---- between the commands (runner.cpp) and the expectations (expectations.cpp)
typedef std::vector<std::string> Words;

struct Run {
    size_t cursor = 0;      // expectations look at the timeline from here on
    DWORD timeoutMs = 3000; // how long an expectation waits
    int expectations = 0;
    std::vector<std::string> failures;
};
extern Run run;

// Sets `error` to `text`; false, for a command's return.
bool Error(std::string* error, const std::string& text);
// A whole word as a number (decimal, or hex with 0x) from `low` to `high`.
bool ParseInt(const std::string& text, long long low, long long high, long long* value);

// ---- expectations.cpp: "expect" and "expect-no", the word after the verb being the form.
bool DoExpect(const Words& w, std::string* error);
bool DoExpectNo(const Words& w, std::string* error);
