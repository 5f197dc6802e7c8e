// Putting a file's new content in its place in one step: written beside it ("<file>.new"),
// flushed, then moved over it, so that a crash or a power loss leaves the old content or the new.
#pragma once
#include <windows.h>
#include <stddef.h>

// All of `bytes` into `file`; false when the system writes less (GetLastError says why).
bool WriteFileBytes(HANDLE file, const void* bytes, size_t length);

// Writes the new content into the file beside; false when a write fails, with the system's
// error left for GetLastError.
typedef bool (*FileContentWriter)(HANDLE copy, const void* context);

// The file beside `path` made afresh, filled by `write` and flushed; its path into
// `replacement` (PATH_SIZE bytes will do). False, nothing left beside the file and `*error`
// the system's code, when any step fails (a path too long for the suffix included).
bool WriteBesideFile(const char* path, FileContentWriter write, const void* context, char* replacement, size_t capacity,
                     unsigned long* error);

// What `path` must still hold for the move to go ahead: the bytes an edit read, or no file at
// all (`existed` false). Another program's save made meanwhile is kept that way.
struct FileAsRead {
    const void* bytes;
    size_t length;
    bool existed;
};

enum class FileMove {
    Done,
    FileChanged, // not as read: another program saved it, removed it or made it meanwhile, or
                 // is writing it right now (then `*error` is its sharing or lock violation)
    Failed,      // the system refused: `*error` holds its code
};

// The replacement moved over `path`; with `asRead`, only while the file is still as read.
// Unless Done, the replacement is deleted. `*error` is 0 unless said above.
FileMove PutFileInPlace(const char* replacement, const char* path, const FileAsRead* asRead, unsigned long* error);
