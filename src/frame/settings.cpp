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

// Every key of the settings file is read and written through its Key entry.
int32_t ReadSetting(const IntSetting& key) { return ReadSetting(key, key.defaultValue); }

int32_t ReadSetting(const IntSetting& key, int32_t defaultValue)
{
    return ReadProfileInt(paths.SettingsPath, key.section, key.key, defaultValue);
}

void ReadSetting(const TextSetting& key, char* out)
{
    ReadProfileText(paths.SettingsPath, key.section, key.key, key.defaultValue, out, key.capacity);
}

void WriteSetting(const IntSetting& key, int32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "%d", static_cast<int>(value));
    WriteProfileText(paths.SettingsPath, key.section, key.key, text);
}

void WriteSettingFlag(const IntSetting& key, bool value)
{
    WriteProfileText(paths.SettingsPath, key.section, key.key, value ? "1" : "0");
}

void WriteSetting(const TextSetting& key, const char* value)
{
    WriteProfileText(paths.SettingsPath, key.section, key.key, value);
}

namespace {

enum class Kind : unsigned char { Flag, Number, Text };

struct CachedSetting {
    Kind kind;
    const IntSetting* numberKey;
    SettingsNumber number;
    const TextSetting* textKey;
    SettingsText text;
};

constexpr CachedSetting Flag(const IntSetting& key, SettingsNumber field)
{
    return {Kind::Flag, &key, field, nullptr, nullptr};
}
constexpr CachedSetting Number(const IntSetting& key, SettingsNumber field)
{
    return {Kind::Number, &key, field, nullptr, nullptr};
}
constexpr CachedSetting Text(const TextSetting& key, SettingsText field)
{
    return {Kind::Text, nullptr, nullptr, &key, field};
}

static_assert(Key::SwitchBetweenCalls.capacity == sizeof Settings::SwitchBetweenCalls, "the field holds the key");

const CachedSetting CachedSettings[] = {
    Flag(Key::SoundsEnable, &Settings::SoundsEnable),
    Flag(Key::DisableMOH, &Settings::DisableMOH),
    Flag(Key::DisconnectAll, &Settings::DisconnectAll),
    Flag(Key::AcceptAll, &Settings::AcceptAll),
    Number(Key::Timeout, &Settings::Timeout),
    Flag(Key::EnableCallerID, &Settings::EnableCallerID),
    Flag(Key::WarningBeforeTimeout, &Settings::WarningBeforeTimeout),
    Text(Key::SwitchBetweenCalls, &Settings::SwitchBetweenCalls),
    Flag(Key::LoadAtStartup, &Settings::LoadAtStartup),
};

} // namespace

void LoadSettings()
{
    for (const CachedSetting& row : CachedSettings) {
        if (row.kind == Kind::Text)
            ReadSetting(*row.textKey, settings.*row.text);
        else
            settings.*row.number = ReadSetting(*row.numberKey);
    }
}

void SaveSetting(SettingsNumber field)
{
    for (const CachedSetting& row : CachedSettings) {
        if (row.kind == Kind::Text || row.number != field)
            continue;
        if (row.kind == Kind::Flag)
            WriteSettingFlag(*row.numberKey, settings.*field != 0);
        else
            WriteSetting(*row.numberKey, settings.*field);
        return;
    }
}

void SaveSetting(SettingsText field)
{
    for (const CachedSetting& row : CachedSettings)
        if (row.kind == Kind::Text && row.text == field) {
            WriteSetting(*row.textKey, settings.*field);
            return;
        }
}
