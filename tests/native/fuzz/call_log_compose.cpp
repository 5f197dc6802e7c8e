// ComposeCallLog with any newest record and any old log: the newest record first, then the old
// records in their order up to the first empty one and at most nine, and never a byte written
// past the ten records' room (the output lies on the heap at exactly that size).
#include "inputs.h"
#include "callerid/call_log.h"
#include "callerid/call_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    IncomingCallRecord newest = input.Take<IncomingCallRecord>();
    unsigned char* old = new unsigned char[CALL_LOG_SIZE]();
    memcpy(old, input.data, input.size < CALL_LOG_SIZE ? input.size : CALL_LOG_SIZE);
    unsigned char* out = new unsigned char[CALL_LOG_SIZE];

    size_t length = ComposeCallLog(newest, old, out);
    REQUIRE(length % CALL_LOG_RECORD_SIZE == 0);
    REQUIRE(length >= CALL_LOG_RECORD_SIZE && length <= CALL_LOG_SIZE);
    REQUIRE(memcmp(out, &newest, CALL_LOG_RECORD_SIZE) == 0);
    size_t kept = 0;
    while (kept < CALL_LOG_RECORDS - 1) {
        const unsigned char* record = old + kept * CALL_LOG_RECORD_SIZE;
        // Empty: both the name (at 0) and the number (at 256) begin with their zero.
        if (record[0] == 0 && record[256] == 0)
            break;
        ++kept;
    }
    REQUIRE(length == (kept + 1) * CALL_LOG_RECORD_SIZE);
    REQUIRE(memcmp(out + CALL_LOG_RECORD_SIZE, old, kept * CALL_LOG_RECORD_SIZE) == 0);
    delete[] old;
    delete[] out;
    return 0;
}
