// Names and paths built once at load: product names, the per-user settings file, the call log,
// the custom image folder, and the resource module; files and libraries beside a module.
#pragma once
#include <windows.h>
#include <stddef.h>

enum { PATH_SIZE = 260 };

// What the plug-in knows of where it lives: all zero and empty before the load, fixed after it.
struct Paths {
    char ProductTitle[PATH_SIZE];
    char ApplicationName[PATH_SIZE];
    char CompanyName[PATH_SIZE];
    char SettingsPath[PATH_SIZE];
    char CallLogPath[PATH_SIZE];
    char CustomImageDir[PATH_SIZE];
    // The plug-in library itself, recorded at process attach before anything else runs.
    HMODULE ModuleHandle;
    HMODULE ResourceModule;
    bool MenuLibraryPresent;
};

extern Paths paths;

// The path of the file `name` in the folder of `path`: `path` with everything after its last
// backslash replaced by `name` (all of `path` when it has no backslash). False, and `out`
// empty, when the result would not fit in `capacity`.
bool SiblingPath(char* out, size_t capacity, const char* path, const char* name);

// `folder` + "\" + `name`, with no doubled backslash. False, and `out` empty, when it does not fit.
bool JoinPath(char* out, size_t capacity, const char* folder, const char* name);

// A file or folder exists under `path`.
bool PathExists(const char* path);

// Full path of a file beside a module (the plug-in, or the host with a null module).
bool PathBesideModule(char* out, size_t capacity, HMODULE module, const char* name);

// Libraries are loaded by full path only: the system's search order would also try the current
// folder, where anyone could have put a library of the same name.
// The library at `path`, which must name its folder; null when it does not, or when nothing
// loads from there.
HMODULE LoadLibraryByPath(const char* path);
// The library `name` from the folder of `module` (as PathBesideModule); null when nothing loads
// from there.
HMODULE LoadLibraryBeside(HMODULE module, const char* name);

// Everything above, once at load. The start-up images come right after it.
void SetUpPaths();

// String `id` of the resource module into a 256-byte buffer; empty when it is missing.
enum { STRING_SIZE = 256 };
void LoadResString(int id, char* out, int capacity = STRING_SIZE);
