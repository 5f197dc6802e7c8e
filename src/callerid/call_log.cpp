// Appending the caller to the call log: a file of up to ten fixed-size records, newest first,
// never shortened. The new content is written to a file beside the log and replaces it in
// one step, so that a crash or a power loss leaves the old records or the new ones.
#include "call_log.h"
#include "call_record.h"
#include "../frame/paths.h"
#include <windows.h>
#include <stdio.h>

static const char TemporarySuffix[] = ".new";

static bool WriteAll(HANDLE file, const unsigned char* bytes, size_t length)
{
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(length), &written, nullptr) && written == length;
}

// Whatever the log holds from `offset` on goes behind the new records unchanged, as it
// stays when the records are written over the old ones in place.
static bool CopyTail(HANDLE log, size_t offset, HANDLE copy)
{
    if (SetFilePointer(log, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return false;
    unsigned char chunk[4096];
    DWORD got = 0;
    while (ReadFile(log, chunk, sizeof chunk, &got, nullptr)) {
        if (got == 0)
            return true;
        if (!WriteAll(copy, chunk, got))
            return false;
    }
    return false;
}

// The new content in the file beside the log, flushed; false, and no such file, when any step fails.
static bool WriteReplacement(HANDLE log, const unsigned char* composed, size_t length, const char* path)
{
    HANDLE copy = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE)
        return false;
    bool complete = WriteAll(copy, composed, length) && CopyTail(log, length, copy) && FlushFileBuffers(copy);
    CloseHandle(copy);
    if (!complete)
        DeleteFileA(path);
    return complete;
}

static void WriteCallLog(const IncomingCallRecord& call)
{
    // OPEN_ALWAYS: a log that exists but cannot be opened right now is never replaced by an empty one.
    HANDLE log = CreateFileA(paths.CallLogPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return;
    unsigned char old[CALL_LOG_SIZE] = {}, composed[CALL_LOG_SIZE];
    DWORD got = 0, total = 0;
    while (total < sizeof old && ReadFile(log, old + total, sizeof old - total, &got, nullptr) && got > 0)
        total += got;
    size_t length = ComposeCallLog(call, old, composed);

    char replacement[PATH_SIZE];
    int fits = snprintf(replacement, sizeof replacement, "%s%s", paths.CallLogPath, TemporarySuffix);
    if (fits > 0 && static_cast<size_t>(fits) < sizeof replacement &&
        WriteReplacement(log, composed, length, replacement)) {
        // The log must be closed before it can be replaced.
        CloseHandle(log);
        if (MoveFileExA(replacement, paths.CallLogPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return;
        DeleteFileA(replacement);
        log = CreateFileA(paths.CallLogPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (log == INVALID_HANDLE_VALUE)
            return;
    }
    // No file could be made beside the log, or it could not take the log's place: the records
    // are written over the old ones, as long as the log itself can be written, so the call is kept.
    SetFilePointer(log, 0, nullptr, FILE_BEGIN);
    WriteAll(log, composed, length);
    CloseHandle(log);
}

bool AppendCallLog(const IncomingCallRecord& call)
{
    if (IsEmptyRecord(call))
        return false;
    WriteCallLog(call);
    return true;
}
