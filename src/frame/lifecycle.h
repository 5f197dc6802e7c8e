// Load and unload, CreateMOH with its polling message loop, and the shut-down.
#pragma once
#include <windows.h>
#include "moh.h"

extern HMODULE ModuleHandle;
extern DriverControlProc DriverControl;
extern UINT MenuImageMessage;

void ShutDown();

// Runs when the library is loaded (process attach), after ModuleHandle is set.
void OnProcessAttach(HMODULE module);
void OnProcessDetach();
