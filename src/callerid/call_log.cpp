// Appending the caller to the call log: a file of up to ten fixed-size records, newest first,
// never shortened. The new content is written to a file beside the log and replaces it in
// one step, so that a crash or a power loss leaves the old records or the new ones.
#include "call_log.h"
#include "call_log_viewer.h"
#include "../controller/call_state.h"
#include "../frame/file_replace.h"
#include "../frame/paths.h"
#include <windows.h>

// The new log: the composed records, then whatever the log holds past them unchanged, as it
// stays when the records are written over the old ones in place.
struct NewLog {
    HANDLE log;
    const unsigned char* composed;
    size_t length;
};

static bool WriteNewLog(HANDLE copy, const void* context)
{
    const NewLog& log = *static_cast<const NewLog*>(context);
    if (!WriteFileBytes(copy, log.composed, log.length) ||
        SetFilePointer(log.log, static_cast<LONG>(log.length), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return false;
    unsigned char chunk[4096];
    DWORD got = 0;
    while (ReadFile(log.log, chunk, sizeof chunk, &got, nullptr)) {
        if (got == 0)
            return true;
        if (!WriteFileBytes(copy, chunk, got))
            return false;
    }
    return false;
}

static void WriteCallLog()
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
    size_t length = ComposeCallLog(callState.currentCall, old, composed);

    char replacement[PATH_SIZE];
    unsigned long error = 0;
    NewLog newLog{log, composed, length};
    if (WriteBesideFile(paths.CallLogPath, WriteNewLog, &newLog, replacement, sizeof replacement, &error)) {
        // The log must be closed before it can be replaced.
        CloseHandle(log);
        if (PutFileInPlace(replacement, paths.CallLogPath, nullptr, &error) == FileMove::Done)
            return;
        log = CreateFileA(paths.CallLogPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (log == INVALID_HANDLE_VALUE)
            return;
    }
    // No file could be made beside the log, or it could not take the log's place: the records
    // are written over the old ones, as long as the log itself can be written, so the call is kept.
    SetFilePointer(log, 0, nullptr, FILE_BEGIN);
    WriteFileBytes(log, composed, length);
    CloseHandle(log);
}

void AppendCallLog()
{
    if (IsEmptyRecord(callState.currentCall))
        return;
    WriteCallLog();
    // A viewer open meanwhile (its modal loop lets the call be logged) shows the call at once.
    RefreshCallLogViewer();
}
