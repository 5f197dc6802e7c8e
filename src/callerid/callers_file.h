// The callers file "callers.ini" beside the settings file: read at each use, so that a hand
// edit counts at once; rewritten whole beside itself and put in its place.
//
// The file may be UTF-8 with or without its mark, UTF-16 LE with its mark, or text of the ANSI
// code page (see DetectCallersEncoding); it is read as UTF-8 text and written back in the
// encoding it had. An edit that finds the file changed by another program since it read it
// makes the edit again on what that program saved.
#pragma once
#include "callers_plain.h"
#include "callers_encoding_plain.h"
#include <stddef.h>

// The file's path beside SettingsPath; false, and `out` empty, without a settings folder.
bool CallersFilePath(char* out, size_t capacity);

// The key of a caller record's number, with the texts that replaced the exchange's markers
// loaded from the resource module.
CallerKey CallerKeyOf(const char* number);

// Why the file could not be read or changed, so that the user's message and the trace can say.
enum class CallersFault {
    None,
    System,          // the system refused: `error` holds its code (sharing, access, disk); an
                     // edit that found the file changed by another program at each of its
                     // tries gives ERROR_SHARING_VIOLATION
    ReadOnly,        // the file's read-only attribute is set
    TooLarge,        // more than CALLERS_FILE_LIMIT bytes
    UnknownEncoding, // a UTF-16 BE or UTF-32 mark; a UTF-8 mark before bytes that are not
                     // UTF-8; a UTF-16 LE mark before an odd number of bytes or an unpaired
                     // surrogate; or bytes that are not UTF-8 and that the ANSI code page does
                     // not take, or does not give back unchanged
    NoEdit,          // the text cannot take the change: a zero byte in it; it would outgrow the
                     // limit; the name is not UTF-8; or the file is ANSI and its code page has
                     // no letter for one of the name's (it is not written as '?')
};
struct CallersFileStatus {
    CallersFault fault = CallersFault::None;
    unsigned long error = 0; // the system's error code, for CallersFault::System
};

// What the file at `path` says of `key`: no name and no rule when there is no file, when it
// cannot be read, when it is larger than CALLERS_FILE_LIMIT or of an unknown encoding;
// `status`, when given, says which (None for a missing file). Names are UTF-8, whatever the
// file's encoding. One try: a file held by another program is System, ERROR_SHARING_VIOLATION.
CallerEntry ReadCaller(const char* path, const CallerKey& key, CallersFileStatus* status = nullptr);

// The file with `key`'s name (UTF-8; empty: none) or rule (None: none) changed, or with both
// gone. Created when missing (UTF-8 with its mark). False, the file as it was and `status`
// saying why, when it cannot be read or written, or when its text cannot take the change (see
// PutCallerName). A file held or saved by another program meanwhile is tried again a few
// times, some 100 ms in all, before the edit gives up.
bool WriteCallerName(const char* path, const CallerKey& key, const char* name, CallersFileStatus* status = nullptr);
bool WriteCallerRule(const char* path, const CallerKey& key, CallerRule rule, CallersFileStatus* status = nullptr);
bool ForgetCaller(const char* path, const CallerKey& key, CallersFileStatus* status = nullptr);

// A failure in a few words for the trace: "held by another program", "unknown encoding" and
// the like; into `out` of `capacity` bytes, which it returns.
const char* DescribeCallersFault(const CallersFileStatus& status, char* out, size_t capacity);

// Called by each edit between writing its copy beside the file and checking that the file is
// still the one it read, with the file's path; the tests save the file there as another
// program would. Null in the plug-in.
extern void (*BeforeCallersFileMove)(const char* path);
