// The call log's record shuffle over plain bytes: the newest caller in front, the old records
// behind it. No Windows header, so that it can be fuzzed natively.
#include "call_log.h"
#include "../controller/call_state.h"
#include <string.h>

static_assert(sizeof(IncomingCallRecord) == CALL_LOG_RECORD_SIZE, "one log record is one caller record");

size_t ComposeCallLog(const IncomingCallRecord& newest, const unsigned char* old, unsigned char* out)
{
    memcpy(out, &newest, CALL_LOG_RECORD_SIZE);
    size_t length = CALL_LOG_RECORD_SIZE;
    for (int i = 0; i < CALL_LOG_RECORDS - 1; ++i) {
        IncomingCallRecord record;
        memcpy(&record, old + i * CALL_LOG_RECORD_SIZE, CALL_LOG_RECORD_SIZE);
        if (IsEmptyRecord(record))
            break;
        memcpy(out + length, &record, CALL_LOG_RECORD_SIZE);
        length += CALL_LOG_RECORD_SIZE;
    }
    return length;
}
