// Load and unload: what the loader's notifications set up and release.
#pragma once
#include <windows.h>

// The loader's notifications. At process exit (`processExit`) the process is going away with
// everything it holds, and nothing is released.
void OnProcessAttach(HMODULE module);
void OnProcessDetach(bool processExit);
