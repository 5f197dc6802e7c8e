// The record of one waiting call as the driver identified it: also one record of the call log.
#pragma once

struct IncomingCallRecord {
    char name[256];
    char number[64];
    char date[11];
    char time[11];
};
static_assert(sizeof(IncomingCallRecord) == 342, "the call log's record format");

inline bool IsEmptyRecord(const IncomingCallRecord& record)
{
    return record.name[0] == '\0' && record.number[0] == '\0';
}
