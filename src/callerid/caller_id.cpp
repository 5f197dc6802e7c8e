// Caller identification: the driver's text block parsed into the current caller record,
// with the exchange's markers for a withheld or unavailable caller made readable.
#include "caller_id.h"
#include "../../resources/ids.h"
#include "call_record.h"
#include "../driver/driver_control.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include "../frame/paths.h"
#include <windows.h>

enum { NAME_SIZE = sizeof(IncomingCallRecord::name), NUMBER_SIZE = sizeof(IncomingCallRecord::number) };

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
    char date[80], time[80];
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, time, sizeof time) <= 0)
        time[0] = '\0';
    if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, sizeof date) <= 0)
        date[0] = '\0';
    PutCallerStamp(call, date, time);
}

void GetCallerId(IncomingCallRecord& call)
{
    if (!settings.EnableCallerID)
        return;
    Trace.Write("GetCallerId");
    char block[CALLER_ID_BUFFER_SIZE] = {};
    ReadCallerId(block);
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
