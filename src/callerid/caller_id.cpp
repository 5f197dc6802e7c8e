// Caller identification: the driver's text block parsed into the current caller record,
// with the exchange's markers for a withheld or unavailable caller made readable.
#include "caller_id.h"
#include "../../resources/ids.h"
#include "../controller/call_state.h"
#include "../driver/driver_control.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include "../frame/paths.h"
#include <windows.h>
#include <string.h>

enum { NAME_SIZE = sizeof(IncomingCallRecord::name), NUMBER_SIZE = sizeof(IncomingCallRecord::number),
       STAMP_SIZE = sizeof(IncomingCallRecord::date) };
static_assert(sizeof(IncomingCallRecord::time) == STAMP_SIZE, "date and time share one size");

static const char* FindLabel(const char* text, size_t length, const char* label)
{
    size_t labelLength = strlen(label);
    for (size_t at = 0; at + labelLength <= length; ++at)
        if (memcmp(text + at, label, labelLength) == 0)
            return text + at + labelLength;
    return nullptr;
}

// The value after `label`, past further spaces, up to the line's end; cut to fit `out`.
static void CopyValue(const char* text, size_t length, const char* label, char* out, size_t capacity)
{
    out[0] = '\0';
    const char* end = text + length;
    const char* p = FindLabel(text, length, label);
    if (!p)
        return;
    while (p < end && *p == ' ')
        ++p;
    size_t n = 0;
    while (p < end && *p != '\r' && *p != '\n' && n + 1 < capacity)
        out[n++] = *p++;
    out[n] = '\0';
}

void ParseCallerId(const char* text, size_t length, char* name, char* number)
{
    // The text ends at its zero or at the end of the block, whichever comes first.
    length = text ? strnlen(text, length) : 0;
    CopyValue(text, length, "NMBR = ", number, NUMBER_SIZE);
    CopyValue(text, length, "NAME = ", name, NAME_SIZE);
}

static bool IsMarker(const char* value, char marker)
{
    return (value[0] == marker || value[0] == marker - 'A' + 'a') && value[1] == '\0';
}

static void ReplaceMarker(char* field, int capacity)
{
    if (IsMarker(field, 'P'))
        LoadResString(IDS_CALLER_PRIVATE, field, capacity);
    else if (IsMarker(field, 'O'))
        LoadResString(IDS_CALLER_OUT_OF_AREA, field, capacity);
}

void StampCallerRecord(IncomingCallRecord& call, const SYSTEMTIME& now)
{
    // Formatted into room of their own: the user's formats may need more than a field holds.
    char text[80];
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, text, sizeof text) <= 0)
        text[0] = '\0';
    lstrcpynA(call.time, text, STAMP_SIZE);
    if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, text, sizeof text) <= 0)
        text[0] = '\0';
    lstrcpynA(call.date, text, STAMP_SIZE);
}

void GetCallerId()
{
    if (!settings.EnableCallerID)
        return;
    Trace.Write("GetCallerId");
    char block[CALLER_ID_BUFFER_SIZE] = {};
    ReadCallerId(block);
    IncomingCallRecord& call = callState.currentCall;
    ParseCallerId(block, sizeof block, call.name, call.number);
    if (call.name[0] == '\0' && call.number[0] == '\0') {
        LoadResString(IDS_CALLER_UNIDENTIFIED, call.name, NAME_SIZE);
    } else {
        ReplaceMarker(call.number, NUMBER_SIZE);
        ReplaceMarker(call.name, NAME_SIZE);
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    StampCallerRecord(call, now);
    Trace.Write("CallerId Name: %s", call.name);
    Trace.Write("CallerId Number: %s", call.number);
}
