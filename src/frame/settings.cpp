// Profile reads with this plug-in's rules (an empty value is the default, letters read
// as 0) and the Settings record loaded when the alert window starts.
#include "settings.h"
#include "paths.h"
#include <windows.h>
#include <stdio.h>

Settings settings{};

void ReadProfileText(const char* path, const char* section, const char* key, const char* defaultValue,
                     char* out, size_t capacity)
{
    if (capacity == 0)
        return;
    if (!path || !*path) {
        lstrcpynA(out, defaultValue, static_cast<int>(capacity));
        return;
    }
    GetPrivateProfileStringA(section, key, defaultValue, out, static_cast<DWORD>(capacity), path);
    out[capacity - 1] = '\0';
}

int32_t ReadProfileInt(const char* path, const char* section, const char* key, int32_t defaultValue)
{
    // A marker default tells a missing key from an empty one; both give the default.
    char text[64];
    ReadProfileText(path, section, key, "", text, sizeof text);
    return ParseProfileInt(text, defaultValue);
}

void WriteProfileText(const char* path, const char* section, const char* key, const char* value)
{
    if (!path || !*path)
        return;
    WritePrivateProfileStringA(section, key, value, path);
}

int32_t ReadSetting(const char* section, const char* key, int32_t defaultValue)
{
    return ReadProfileInt(paths.SettingsPath, section, key, defaultValue);
}

void ReadSettingText(const char* section, const char* key, const char* defaultValue, char* out,
                     size_t capacity)
{
    ReadProfileText(paths.SettingsPath, section, key, defaultValue, out, capacity);
}

void WriteSettingText(const char* section, const char* key, const char* value)
{
    WriteProfileText(paths.SettingsPath, section, key, value);
}

void WriteSettingFlag(const char* section, const char* key, bool value)
{
    WriteSettingText(section, key, value ? "1" : "0");
}

void WriteSettingInt(const char* section, const char* key, int32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "%d", static_cast<int>(value));
    WriteSettingText(section, key, text);
}

int32_t ReadSetting(const IntSetting& key) { return ReadSetting(key.section, key.key, key.defaultValue); }

int32_t ReadSetting(const IntSetting& key, int32_t defaultValue)
{
    return ReadSetting(key.section, key.key, defaultValue);
}

void ReadSetting(const TextSetting& key, char* out)
{
    ReadSettingText(key.section, key.key, key.defaultValue, out, key.capacity);
}

void WriteSetting(const IntSetting& key, int32_t value) { WriteSettingInt(key.section, key.key, value); }
void WriteSettingFlag(const IntSetting& key, bool value) { WriteSettingFlag(key.section, key.key, value); }
void WriteSetting(const TextSetting& key, const char* value) { WriteSettingText(key.section, key.key, value); }

void LoadSettings()
{
    static const struct {
        const IntSetting& key;
        int32_t Settings::*field;
    } cached[] = {
        {Key::SoundsEnable, &Settings::SoundsEnable},
        {Key::DisableMOH, &Settings::DisableMOH},
        {Key::DisconnectAll, &Settings::DisconnectAll},
        {Key::AcceptAll, &Settings::AcceptAll},
        {Key::Timeout, &Settings::Timeout},
        {Key::EnableCallerID, &Settings::EnableCallerID},
        {Key::WarningBeforeTimeout, &Settings::WarningBeforeTimeout},
        {Key::LoadAtStartup, &Settings::LoadAtStartup},
    };
    for (const auto& entry : cached)
        settings.*entry.field = ReadSetting(entry.key);
    static_assert(sizeof settings.SwitchBetweenCalls == Key::SwitchBetweenCalls.capacity, "the field holds the key");
    ReadSetting(Key::SwitchBetweenCalls, settings.SwitchBetweenCalls);
}
