// The Run value written and deleted, and the setting that it follows.
#include "startup.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "run_value_plain.h"
#include <string.h>

static const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

void SetRunAtStartup(const char* name, int enable)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, RunKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS &&
        RegCreateKeyExA(HKEY_CURRENT_USER, RunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
        return;
    if (enable) {
        // The host's executable, not this library: it is the host that is to start at logon.
        char host[PATH_SIZE];
        const DWORD length = GetModuleFileNameA(nullptr, host, sizeof host);
        if (length > 0 && length < sizeof host) {
            char value[PATH_SIZE + 2];
            FormatRunValue(host, value, sizeof value);
            RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                           static_cast<DWORD>(strlen(value) + 1));
        }
    } else {
        RegDeleteValueA(key, name);
    }
    RegCloseKey(key);
}

void ToggleLoadAtStartup()
{
    settings.LoadAtStartup = settings.LoadAtStartup ? 0 : 1;
    SaveSetting(&Settings::LoadAtStartup);
    SetRunAtStartup(RunValueName, settings.LoadAtStartup);
}
