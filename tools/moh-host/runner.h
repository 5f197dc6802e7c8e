// Plays a scenario's steps against the plug-in and gives the verdict.
#pragma once
#include "scenario.h"
#include <string>
#include <vector>

// False with `error` for a step whose command is unknown or has the wrong number of words.
bool CheckScenario(const std::vector<Step>& steps, std::string* error);
// Runs every step, shuts the plug-in down and unloads it; 0 when every expectation held.
int RunScenario(const std::vector<Step>& steps);
