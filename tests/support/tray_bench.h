// Helpers for the tray, image and viewer tests: a recorder in place of the shell's icon calls,
// icons compared by their pixels, and folders with files that the plug-in looks for.
#pragma once
#include "harness.h"
#include <shellapi.h>
#include <string>
#include <vector>

namespace bench {

// Each Shell_NotifyIcon call, with a copy of the record it was given. NIM_ADD fails while
// `ShellRefusesAdd` is set, as when there is no notification area.
struct ShellCall {
    DWORD message;
    NOTIFYICONDATAA data;
};
extern std::vector<ShellCall> ShellCalls;
extern bool ShellRefusesAdd;
BOOL WINAPI RecordShell(DWORD message, PNOTIFYICONDATAA data);
// "NIM_ADD", "NIM_SETVERSION", ... in call order.
std::vector<std::string> ShellMessages();

// The colour pixels of an icon (BGRA, top-down) with its size in front; empty for null.
std::vector<uint32_t> IconPixels(HICON icon);
HICON LoadIconFile(const std::string& path, int cx, int cy);

// A fresh folder under the bench folder (removed with its files first).
std::string FreshFolder(const char* name);
bool CopyInto(const std::string& folder, const char* from, const char* name);
void RemoveFolder(const std::string& folder);
// Every file and folder this process made in the temporary folder ("moh-bench-PID",
// "moh-bench-PID-NAME", "moh-plugin-PID-N", "moh-include-PID", "moh-capture-PID-NAME.png"),
// folders with what is in them.
void RemoveTemporaryFiles();

// The built stand-in of the UI library, and a resource-only module that tests load from a
// folder to make it "the plug-in's folder".
extern const char* const MenuLibraryBuilt;
extern const char* const ResourceModuleBuilt;
extern const char* const SampleImagesDir; // icons and the menu strip drawn for the custom folder
extern const char* const ProductIconsDir; // the resource module's icon files

} // namespace bench
