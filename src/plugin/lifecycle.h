// Load and unload, CreateMOH with its polling message loop, and the shut-down.
#pragma once
#include <windows.h>

extern UINT MenuImageMessage;

void ShutDown();

// The loader's notifications. At process exit (`processExit`) the process is going away with
// everything it holds, and nothing is released.
void OnProcessAttach(HMODULE module);
void OnProcessDetach(bool processExit);
