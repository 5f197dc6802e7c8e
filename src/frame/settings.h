// The per-user settings file and the cached Settings record.
#pragma once
#include <stdint.h>
#include <stddef.h>

struct Settings {
    int32_t SoundsEnable;
    int32_t DisableMOH;
    int32_t DisconnectAll;
    int32_t AcceptAll;
    int32_t Timeout;
    int32_t EnableCallerID;
    int32_t WarningBeforeTimeout;
    char SwitchBetweenCalls[64];
    int32_t LoadAtStartup;
    int32_t ShowButton;
};

extern Settings settings;

// Integer value of a profile text: the default for an empty text, else its leading
// decimal integer (0 when it has none), clamped to the 32-bit range.
int32_t ParseProfileInt(const char* text, int32_t defaultValue);

// Reads and writes against any profile file. A null or empty path reads the defaults
// and writes nothing.
int32_t ReadProfileInt(const char* path, const char* section, const char* key, int32_t defaultValue);
void ReadProfileText(const char* path, const char* section, const char* key, const char* defaultValue,
                     char* out, size_t capacity);
void WriteProfileText(const char* path, const char* section, const char* key, const char* value);

// The same against SettingsPath.
int32_t ReadSetting(const char* section, const char* key, int32_t defaultValue);
void ReadSettingText(const char* section, const char* key, const char* defaultValue, char* out,
                     size_t capacity);
void WriteSettingText(const char* section, const char* key, const char* value);
void WriteSettingFlag(const char* section, const char* key, bool value);
void WriteSettingInt(const char* section, const char* key, int32_t value);

void LoadSettings();
