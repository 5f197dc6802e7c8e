// Parsing the driver's caller ID block and cutting the stamp texts into the record.
#include "caller_id_parse_plain.h"
#include "../controller/call_state.h"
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

static void CutInto(char (&field)[STAMP_SIZE], const char* text)
{
    size_t length = text ? strnlen(text, STAMP_SIZE - 1) : 0;
    memcpy(field, text ? text : "", length);
    field[length] = '\0';
}

void PutCallerStamp(IncomingCallRecord& call, const char* date, const char* time)
{
    CutInto(call.date, date);
    CutInto(call.time, time);
}
