// The in-process test rig: one timeline that records trace lines, driver requests, prompts,
// timers and sounds in the order they happen; a simulated driver; a private settings file; and
// the real alert window created from the built resource module.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <stdint.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rig {

// Everything that happened, one entry each, e.g.
//   "trace Accept", "driver SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)",
//   "driver SET COMMAND CMD_FORCE_ON_HOOK" (driver lines as moh-host prints them),
//   "prompt Please pick up the handset", "timer start DecisionCountdownTimer 1000 ms",
//   "timer stop DecisionCountdownTimer" (timers by the names of their ids),
//   "sound play ring.wav", "sound stop".
// Driver reads are kept apart in Reads() ("PARAM_HOLD_TIMEOUT"), being questions, not actions.
extern std::vector<std::string> Timeline;
extern std::vector<std::string> Reads;

// Entries of the timeline that start with one of `prefixes` ("trace", "driver", "prompt", ...).
std::vector<std::string> Only(std::initializer_list<const char*> prefixes);
// The timeline joined one entry per line, for failure messages.
std::string Dump(const std::vector<std::string>& entries);
void ClearTimeline();

// The simulated driver. A parameter absent from `DriverParams` is left unwritten by a read.
extern std::map<int32_t, int32_t> DriverParams;
extern std::string DriverCallerId;     // copied into the caller's buffer, at most its length
extern bool DriverCallerIdUnterminated; // fill the whole buffer with 'N' and no zero
extern std::map<int32_t, int32_t> DriverResults; // by op
// Runs when the plug-in reads a parameter, before the answer: what a host might deliver while
// the plug-in's thread waits inside a call. Used once, then cleared.
extern std::function<void(int32_t id)> DuringRead;
int32_t __cdecl Driver(int32_t op, int32_t kind, int32_t id, void* buffer, int32_t length, int32_t* value);

// How a prompt is closed: IDOK for the single-button prompts, IDYES or IDNO for questions.
extern int PromptAnswer;
// What the last prompt looked like when it came up: caption, owner, its buttons, and whether
// its owner still took input while it was open.
struct PromptSeen {
    std::string caption;
    HWND owner = nullptr;
    bool yesNo = false; // Yes and No buttons, no OK
    std::string yesText, noText; // their captions
    bool ownerEnabled = false;
};
extern PromptSeen LastPrompt;

// Runs inside the next prompt's modal loop, before the prompt is answered, as a timer tick, a
// driver event or a command would arrive while the user reads the box. Used once, then cleared.
extern std::function<void()> DuringPrompt;

// Writes a key of the private settings file (SettingsPath); an empty `value` with `erase` deletes it.
void SetIni(const char* section, const char* key, const char* value);
void EraseIni(const char* section, const char* key);
std::string GetIni(const char* section, const char* key);

// The whole of the file at `path`, or "<no file>" when it cannot be opened.
std::string ReadWholeFile(const std::string& path);
// The file at `path` made afresh with exactly `bytes`; the test fails where it cannot be made.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// Puts an alert window control in a state before a step, so that the step's change shows.
void ShowAlertControl(int id, bool shown);
void EnableAlertControl(int id, bool enabled);

// Text, visibility and enabled state of an alert window control.
std::string ControlText(int id);
bool ControlVisible(int id);
bool ControlEnabled(int id);

// Lines of the timeline that are trace messages, without their "trace " prefix.
std::vector<std::string> TraceLines();

// Pumps the thread's messages for `milliseconds` (posted commands, prompts, real ticks).
void Pump(int milliseconds);
// Pumps them until `thread` ends, at most `milliseconds`. A thread still running then is
// ended, so that nothing it holds acts on a test that has moved on; the result is false.
bool PumpUntilThreadEnds(HANDLE thread, DWORD milliseconds);

// The resource module at `path` (one language's, loaded from the build's dist folder) is the
// plug-in's while the object lives; the one before it comes back afterwards.
class ResourceLanguage {
public:
    explicit ResourceLanguage(const char* path);
    ~ResourceLanguage();
    ResourceLanguage(const ResourceLanguage&) = delete;
    ResourceLanguage& operator=(const ResourceLanguage&) = delete;
    bool Loaded() const { return module != nullptr; }

private:
    HMODULE module = nullptr;
    HMODULE before = nullptr;
};

// The whole rig: a fresh settings file, every record at its state at load, the recorder as
// trace viewer, the simulated driver as DriverControl, the resource module, and (unless told
// not to) the alert window created as CreateMOH creates it, the plug-in marked running, with
// the timeline cleared afterwards.
class Rig : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the alert window (runs its initialisation against the driver and settings as
    // they are set now), then clears the timeline.
    void CreateAlert();
    bool createAlertInSetUp = true;
};

} // namespace rig

namespace rig {
// Whether `actual` is `expected`, entry by entry. An expected entry that starts with "?" is
// optional, as in Wine's message tables: between two required entries, the entries marked
// optional there may appear any number of times, in any order, or not at all. It is for steps
// that may repeat without meaning, such as stopping a ringing that has already stopped.
bool MatchesSequence(const std::vector<std::string>& expected, const std::vector<std::string>& actual);
} // namespace rig

// Compares the timeline (filtered) with the expected entries and prints both on failure.
#define EXPECT_SEQUENCE(actual, ...)                                                   \
    do {                                                                               \
        std::vector<std::string> expected_ = __VA_ARGS__;                              \
        std::vector<std::string> actual_ = (actual);                                   \
        EXPECT_TRUE(rig::MatchesSequence(expected_, actual_))                        \
            << "expected:\n"                                                           \
            << rig::Dump(expected_) << "actual:\n"                                   \
            << rig::Dump(actual_) << "whole timeline:\n"                             \
            << rig::Dump(rig::Timeline);                                           \
    } while (0)
