// The call log's records as texts: whatever the file holds, no field is read past its end.
#include "call_log_reader_plain.h"
#include "call_log.h"
#include "../controller/call_state.h"
#include <string.h>

static void FieldText(const char* field, size_t fieldSize, char* out)
{
    const void* zero = memchr(field, '\0', fieldSize);
    size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - field) : fieldSize;
    memcpy(out, field, length);
    out[length] = '\0';
}

bool ReadCallLogRecord(const unsigned char* data, size_t available, CallLogRow* row)
{
    if (available < CALL_LOG_RECORD_SIZE)
        return false;
    IncomingCallRecord record;
    memcpy(&record, data, sizeof record);
    static_assert(sizeof row->date == sizeof record.date + 1 && sizeof row->time == sizeof record.time + 1 &&
                      sizeof row->number == sizeof record.number + 1 && sizeof row->name == sizeof record.name + 1,
                  "each text holds its whole field and a terminator");
    FieldText(record.date, sizeof record.date, row->date);
    FieldText(record.time, sizeof record.time, row->time);
    FieldText(record.number, sizeof record.number, row->number);
    FieldText(record.name, sizeof record.name, row->name);
    return true;
}
