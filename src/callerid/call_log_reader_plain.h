// Reading the call log's records for display: plain bytes in, terminated texts out, so that
// it runs without a window and can be fed any bytes at all.
#pragma once
#include <stddef.h>

// One record's fields, each cut at its zero or at the end of its field and then terminated.
struct CallLogRow {
    char date[11 + 1];
    char time[11 + 1];
    char number[64 + 1];
    char name[256 + 1];
};

// Fills `row` from the record at `data`; false, and `row` untouched, when fewer than one
// record's bytes are `available` (an incomplete last record is not shown).
bool ReadCallLogRecord(const unsigned char* data, size_t available, CallLogRow* row);
