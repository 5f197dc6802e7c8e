// Help, the about box and the run-at-startup registration.
#pragma once
#include <windows.h>

void CloseHelpWindow();
void SetRunAtStartup(const char* name, int enable);
