// The per-user settings file and the cached Settings record.
#pragma once
#include <stdint.h>
#include <stddef.h>

enum { SWITCH_BETWEEN_CALLS_SIZE = 64 };

// The keys read once, when the alert window starts; each field is named by its key (Key:: below).
struct Settings {
    int32_t SoundsEnable;         // ring and warning sounds play
    int32_t DisableMOH;           // modem on hold is off: the driver is told so and its events are ignored
    int32_t DisconnectAll;        // every waiting call drops the connection, unless the caller is let through
    int32_t AcceptAll;            // every waiting call is accepted without asking
    int32_t Timeout;              // the warning's seconds before the hold ends (the time-out sound plays from then on)
    int32_t EnableCallerID;       // the caller's name and number are read from the driver
    int32_t WarningBeforeTimeout; // the warning is shown when the hold has Timeout seconds left
    char SwitchBetweenCalls[SWITCH_BETWEEN_CALLS_SIZE]; // the user's free text on the settings page
    int32_t LoadAtStartup;        // the plug-in's Run entry is wanted
    int32_t ShowButton;           // the splash comes in the option dialog (read by CreateMOH, not LoadSettings)
};

extern Settings settings;

// A field of Settings that holds a number or a flag, and the one that holds a text.
typedef int32_t Settings::*SettingsNumber;
typedef char (Settings::*SettingsText)[SWITCH_BETWEEN_CALLS_SIZE];

// A key of the settings file with its one default: every reader and writer of the key names
// it through one of these.
struct IntSetting {
    const char* section;
    const char* key;
    int32_t defaultValue;
};
struct TextSetting {
    const char* section;
    const char* key;
    const char* defaultValue;
    size_t capacity; // the reader's buffer, terminator included
};

namespace Key {
// Cached in Settings by LoadSettings (ShowButton by CreateMOH).
constexpr IntSetting SoundsEnable{"Sounds", "Enable", 1};
constexpr IntSetting DisableMOH{"MOH", "DisableMOH", 0};
constexpr IntSetting DisconnectAll{"MOH", "DisconnectAll", 0};
constexpr IntSetting AcceptAll{"MOH", "AcceptAll", 0};
constexpr IntSetting Timeout{"MOH", "Timeout", 10};
constexpr IntSetting EnableCallerID{"MOH", "EnableCallerID", 1};
constexpr IntSetting WarningBeforeTimeout{"MOH", "WarningBeforeTimeout", 1};
constexpr IntSetting LoadAtStartup{"MOH", "LoadAtStartup", 0};
constexpr TextSetting SwitchBetweenCalls{"MOH", "SwitchBetweenCalls", "", SWITCH_BETWEEN_CALLS_SIZE};
constexpr IntSetting ShowButton{"Reserved", "ShowButton", 1};
// Read at each use, so that a hand edit takes effect at once.
constexpr IntSetting HandsetExclusion{"MOH", "HandsetExclusion", 2};
constexpr IntSetting AcceptV90{"MOH", "AcceptV90", 0};
constexpr IntSetting AutoRejectTimer{"MOH", "AutoRejectTimer", 0}; // default: the driver's time-out
constexpr IntSetting DelayHoldTimer{"MOH", "DelayHoldTimer", 0};
constexpr IntSetting HoldTimer{"MOH", "HoldTimer", 0};
constexpr IntSetting AskForOnHook{"MOH", "AskForOnHook", 0};
constexpr IntSetting SleepBeforeAcceptAll{"MOH", "SleepBeforeAcceptAll", 0};
constexpr IntSetting MissedCallBalloons{"MOH", "MissedCallBalloons", 1};
constexpr IntSetting RestoreWindows{"MOH", "RestoreWindows", 0};
constexpr TextSetting AlertHotKey{"MOH", "AlertHotKey", "", 64}; // "Ctrl+Alt+M"; empty: none
constexpr TextSetting HelpName{"MOH", "HelpName", "", 64};
constexpr TextSetting TitleTxt{"MOH", "TitleTxt", "", 64};
constexpr TextSetting RingSound{"Sounds", "Ring", "", 256};
constexpr TextSetting TimeoutSound{"Sounds", "Timeout", "", 64};
constexpr IntSetting WaitForRemoteResponse{"CallerId", "WaitForRemoteResponse", 1};
constexpr IntSetting LogonTime{"Reserved", "LogonTime", 0};
constexpr IntSetting LogonDisplay{"Reserved", "LogonDisplay", 0};
constexpr TextSetting LogonFile{"Reserved", "LogonFile", "logon.bmp", 260};
constexpr TextSetting Url{"Reserved", "URL", "", 256};
constexpr TextSetting UrlName{"Reserved", "URLName", "", 256};
constexpr IntSetting UrlX{"Reserved", "URLx", 0};
constexpr IntSetting UrlY{"Reserved", "URLy", 0};
constexpr IntSetting Red{"Reserved", "Red", 0};
constexpr IntSetting Green{"Reserved", "Green", 0};
constexpr IntSetting Blue{"Reserved", "Blue", 0};
} // namespace Key

int32_t ReadSetting(const IntSetting& key);
// The same with a default that is not fixed (AutoRejectTimer defaults to the driver's value).
int32_t ReadSetting(const IntSetting& key, int32_t defaultValue);
// Into `out`, which holds at least key.capacity bytes.
void ReadSetting(const TextSetting& key, char* out);
void WriteSetting(const IntSetting& key, int32_t value);
// Flags are written as "1" or "0".
void WriteSettingFlag(const IntSetting& key, bool value);
void WriteSetting(const TextSetting& key, const char* value);

// Integer value of a profile text: the default for an empty text, else its leading
// decimal integer (0 when it has none), clamped to the 32-bit range.
int32_t ParseProfileInt(const char* text, int32_t defaultValue);

// Reads and writes against any profile file. A null or empty path reads the defaults
// and writes nothing.
int32_t ReadProfileInt(const char* path, const char* section, const char* key, int32_t defaultValue);
void ReadProfileText(const char* path, const char* section, const char* key, const char* defaultValue,
                     char* out, size_t capacity);
void WriteProfileText(const char* path, const char* section, const char* key, const char* value);

// The fields cached in Settings, each with its key in one table: LoadSettings reads every key
// into its field, SaveSetting writes one field back to its key (a flag as "1" or "0", a number
// in decimal), so that those who change a field never name its key again. A field that
// LoadSettings does not read (ShowButton) is not written.
void LoadSettings();
void SaveSetting(SettingsNumber field);
void SaveSetting(SettingsText field);
