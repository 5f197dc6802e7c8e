// The file of the last ten callers, newest first.
#pragma once
#include <stddef.h>

struct IncomingCallRecord;

enum { CALL_LOG_RECORDS = 10, CALL_LOG_RECORD_SIZE = 342, CALL_LOG_SIZE = CALL_LOG_RECORDS * CALL_LOG_RECORD_SIZE };

// Puts `call` at the front of the log. An empty caller writes nothing and answers false.
bool AppendCallLog(const IncomingCallRecord& call);

// The bytes to write at the start of the log: `newest`, then the records of `old` (the
// file's first CALL_LOG_SIZE bytes, zero-filled past its end) up to the first empty one,
// at most nine of them. `out` holds CALL_LOG_SIZE bytes; returns how many to write.
size_t ComposeCallLog(const IncomingCallRecord& newest, const unsigned char* old, unsigned char* out);
