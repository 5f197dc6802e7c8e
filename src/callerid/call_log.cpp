// Appending the caller to the call log: a file of up to ten fixed-size records, newest first,
// rewritten from its start and never shortened.
#include "call_log.h"
#include "../controller/call_state.h"
#include "../frame/paths.h"
#include <windows.h>
#include <string.h>

void AppendCallLog()
{
    if (IsEmptyRecord(callState.currentCall))
        return;
    // OPEN_ALWAYS: a log that exists but cannot be opened right now is never replaced by an empty one.
    HANDLE file = CreateFileA(CallLogPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    unsigned char old[CALL_LOG_SIZE] = {}, composed[CALL_LOG_SIZE];
    DWORD got = 0, total = 0;
    while (total < sizeof old && ReadFile(file, old + total, sizeof old - total, &got, nullptr) && got > 0)
        total += got;
    size_t length = ComposeCallLog(callState.currentCall, old, composed);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    DWORD written = 0;
    WriteFile(file, composed, static_cast<DWORD>(length), &written, nullptr);
    CloseHandle(file);
}
