// The host's own parts, shared by the scenario runner: its side of hosting the plug-in (the
// rest is the tools' common host), the plug-in's message boxes and the files around it.
#pragma once
#include "plugin_host.h"
#include "pump.h"
#include <windows.h>
#include <stdint.h>
#include <functional>
#include <string>

// ---- the tools' common host (plugin_host.h) and waiting (pump.h): the main thread keeps
// serving messages (trace lines arrive as sent LB_ADDSTRING from the plug-in's thread) while
// it waits, and looks at the plug-in's prompts.

// ---- plugin.cpp
extern HWND MainWindow; // the host's main window, owner of the alert window
bool CreateMainWindow(); // also sets the waits to look at prompts
// moh.dll of `folder`.
bool LoadPlugin(const std::string& folder, std::string* error);
bool PluginEverLoaded(); // in this run, unloaded since or not
// CreateMOH with the simulated driver, on a thread of its own; its return goes in the timeline.
bool StartPlugin(std::string* error);
bool SendAlertMessage(UINT message, WPARAM wParam, LPARAM lParam, std::string* error);
// The call-log viewer while it is open, and the texts of its row `row` ("a | b | c | d").
HWND FindCallLogWindow();
int CallLogRowCount();
std::string CallLogRowText(int row);

// ---- viewer.cpp: the trace viewer on a thread of its own.
bool OpenViewer(std::string* error);
bool HangViewer(std::string* error); // its thread stops taking messages until woken or closed
bool WakeViewer(std::string* error);
bool CloseViewer(std::string* error);
// The viewer's list emptied, so that it does not grow with a soak's thousands of lines.
void ClearViewer();

// ---- callers_verbs.cpp: `write PATH "TEXT"`, `expect text WINDOW CONTROL "TEXT"` and
// `expect balloon "TEXT"` / `expect-no balloon "TEXT"` (the shell's balloon shown now).
bool DoWriteFile(const std::vector<std::string>& w, std::string* error);
// `write-as ENCODING PATH "TEXT"` (TEXT as it stands, no ${...}), `write-bytes PATH HEX...` and
// `expect file-text PATH ENCODING "TEXT"`.
bool DoWriteAs(const std::vector<std::string>& w, std::string* error);
bool DoWriteBytes(const std::vector<std::string>& w, std::string* error);
bool ExpectFileText(const std::vector<std::string>& w, std::string* error);
bool ExpectText(const std::vector<std::string>& w, std::string* error);
bool ExpectBalloon(const std::vector<std::string>& w, std::string* error);
bool ExpectNoBalloon(const std::vector<std::string>& w, std::string* error);

// ---- app_windows.cpp: the user's own program windows, `app TITLE open|front|minimize|close`
// (minimize: a real click on its minimize button) and `expect app TITLE minimized|restored|front`.
bool DoApp(const std::vector<std::string>& w, std::string* error);
bool ExpectApp(const std::vector<std::string>& w, std::string* error);

// ---- accessible_verbs.cpp: what an accessibility tool reads and hears of the plug-in's windows.
// The WinEvent hook on the host's main thread, set once before the scenario plays.
void StartHearing();
// "mark": later "expect winevent" lines look only at the events heard after it.
void MarkHeard();
bool ExpectAccessible(const std::vector<std::string>& w, std::string* error);
bool ExpectWinEvent(const std::vector<std::string>& w, std::string* error);
bool ExpectNoWinEvent(const std::vector<std::string>& w, std::string* error);

// ---- soak.cpp: many calls of every outcome in turn, with the figures.
bool RunSoak(int calls, std::string* error);

// ---- prompts.cpp: the plug-in's message boxes.
enum class PromptMode { Auto, Manual };
void SetPromptMode(PromptMode mode);
void PollPrompts();
bool PromptWaiting(); // a prompt seen in manual mode and not answered yet
// Presses the default button, or No; fails when no prompt comes or its text lacks `text`.
bool AnswerPrompt(bool no, const std::string& text, DWORD timeoutMs, std::string* error);

// ---- files.cpp: the dist folder, its private copy, and the per-user settings.
void SetDistFolder(const std::string& folder);
void SetWorkFolder(const std::string& folder);
const std::string& EffectiveDist();
bool MakePrivateDist(std::string* error); // once; later calls keep the copy
bool WriteParam(const std::string& key, const std::string& value, std::string* error);
bool RemoveParams(std::string* error);
bool WriteTemplate(const std::string& section, const std::string& key, const std::string& value,
                   std::string* error);
bool RemoveDistFile(const std::string& name, std::string* error);
bool PlantFile(const std::string& name, std::string* error);
// A sample picture from the samples folder beside the host into the private copy's "custom".
bool AddCustomPicture(const std::string& name, std::string* error);
// A file from the samples folder beside the host (the UI library) beside the private copy's moh.dll.
bool AddBesidePlugin(const std::string& name, std::string* error);
void RemovePlantedFiles();
bool CleanSettings(std::string* error);
bool MakeReadOnly(const std::string& path, std::string* error);
bool MakeFolder(const std::string& path, std::string* error);
// Another process (this program, started with --hold-file) opens `path` with no sharing at all
// and keeps it open until it is released; at the end every held file is released.
bool HoldFileElsewhere(const std::string& path, std::string* error);
bool ReleaseFile(const std::string& path, std::string* error);
void ReleaseAllFiles();
// The other process's side: holds `path` until the event named after `name` is set.
int HoldFile(const char* path, const char* name);
std::string SettingsPath();
// Replaces ${DIST}, ${SETTINGS}, ${SETTINGS_DIR}, ${COMPANY_DIR}, ${LOCALAPPDATA}, ${CWD},
// ${HOST_DIR}; false for an unknown name.
bool ExpandVariables(const std::string& text, std::string* out, std::string* error);
bool ModuleLoaded(const std::string& path);
// Windows form of a path given on a Unix command line ("/work/x" -> "Z:\work\x").
std::string WindowsPath(const std::string& path);
std::string HostFolder();
