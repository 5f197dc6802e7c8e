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

// How the file's bytes are written; every edit keeps the file's own, a new file is Utf8Bom.
enum class CallersEncoding { Ansi, Utf8, Utf8Bom, Utf16Le };

// Why the file could not be read or changed, so that the user's message and the trace can say.
enum class CallersFault {
    None,
    System,          // the system refused: `error` holds its code (sharing, access, disk)
    ReadOnly,        // the file's read-only attribute is set
    TooLarge,        // more than CALLERS_FILE_LIMIT bytes
    UnknownEncoding, // neither UTF-8, UTF-16 LE with its mark, nor text of the ANSI code page
    NoEdit,          // the text cannot take the change (a zero byte, or it would outgrow the limit)
};
struct CallersFileStatus {
    CallersFault fault = CallersFault::None;
    unsigned long error = 0; // the system's error code, for CallersFault::System
};

// What the file at `path` says of `key`: no name and no rule when there is no file, when it
// cannot be read, or when it is larger than CALLERS_FILE_LIMIT; `status`, when given, says
// which (None for a missing file). Names are UTF-8, whatever the file's encoding.
CallerEntry ReadCaller(const char* path, const CallerKey& key, CallersFileStatus* status = nullptr);

// The file with `key`'s name (UTF-8; empty: none) or rule (None: none) changed, or with both
// gone. Created when missing. False, the file as it was and `status` saying why, when it cannot
// be read or written, or when its text cannot take the change (see PutCallerName).
bool WriteCallerName(const char* path, const CallerKey& key, const char* name, CallersFileStatus* status = nullptr);
bool WriteCallerRule(const char* path, const CallerKey& key, CallerRule rule, CallersFileStatus* status = nullptr);
bool ForgetCaller(const char* path, const CallerKey& key, CallersFileStatus* status = nullptr);
