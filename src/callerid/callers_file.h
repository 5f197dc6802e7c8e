// The callers file "callers.ini" beside the settings file: read at each use, so that a hand
// edit counts at once; rewritten whole beside itself and put in its place.
#pragma once
#include "callers.h"
#include <stddef.h>

// The file's path beside SettingsPath; false, and `out` empty, without a settings folder.
bool CallersFilePath(char* out, size_t capacity);

// The key of a caller record's number, with the texts that replaced the exchange's markers
// loaded from the resource module.
CallerKey CallerKeyOf(const char* number);

// What the file at `path` says of `key`: no name and no rule when there is no file, when it
// cannot be read, or when it is larger than CALLERS_FILE_LIMIT.
CallerEntry ReadCaller(const char* path, const CallerKey& key);

// The file with `key`'s name (empty: none) or rule (None: none) changed, or with both gone.
// Created when missing. False, and the file as it was, when it cannot be read or written, or
// when its text cannot take the change (see PutCallerName).
bool WriteCallerName(const char* path, const CallerKey& key, const char* name);
bool WriteCallerRule(const char* path, const CallerKey& key, CallerRule rule);
bool ForgetCaller(const char* path, const CallerKey& key);
