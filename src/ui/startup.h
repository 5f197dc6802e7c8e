// The run-at-startup registration: the host under the current user's Run key, in step with
// the setting LoadAtStartup.
#pragma once

// The plug-in's value under the Run key.
constexpr char RunValueName[] = "ModemOnHold";

// Writes the Run value `name` with the host's path when `enable` is non-zero, else deletes it.
void SetRunAtStartup(const char* name, int enable);

// The tray menu's toggle: LoadAtStartup flipped in the record and the file, and the Run value
// written or deleted to match.
void ToggleLoadAtStartup();
