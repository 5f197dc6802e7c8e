// Libraries are loaded by full path only: the system's search order would also try the current
// folder, where anyone could have put a library of the same name.
#pragma once
#include <windows.h>

// The library at `path`, which must name its folder; null when it does not, or when nothing
// loads from there.
HMODULE LoadLibraryByPath(const char* path);

// The library `name` from the folder of `module` (the plug-in, or the host with a null module);
// null when nothing loads from there.
HMODULE LoadLibraryBeside(HMODULE module, const char* name);
