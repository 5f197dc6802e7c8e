// The viewer's reading of a call log of any bytes: one row per complete record, each text
// terminated within its room and equal to its field up to the field's zero or end; an
// incomplete last record gives no row and leaves the row as it was.
#include "inputs.h"
#include "callerid/call_log.h"
#include "callerid/call_log_reader_plain.h"
#include <vector>

static void CheckText(const char* text, size_t room, const unsigned char* field, size_t fieldSize)
{
    REQUIRE(Terminated(text, room));
    size_t length = strnlen(reinterpret_cast<const char*>(field), fieldSize);
    REQUIRE(strlen(text) == length);
    REQUIRE(memcmp(text, field, length) == 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> file(data, data + size);
    CallLogRow* row = new CallLogRow;
    size_t rows = 0, at = 0;
    for (;;) {
        memset(row, '#', sizeof *row);
        bool read = ReadCallLogRecord(file.data() + at, file.size() - at, row);
        if (!read) {
            REQUIRE(file.size() - at < CALL_LOG_RECORD_SIZE);
            for (size_t i = 0; i < sizeof *row; ++i)
                REQUIRE(reinterpret_cast<const unsigned char*>(row)[i] == '#');
            break;
        }
        const unsigned char* record = file.data() + at;
        CheckText(row->name, sizeof row->name, record, 256);
        CheckText(row->number, sizeof row->number, record + 256, 64);
        CheckText(row->date, sizeof row->date, record + 320, 11);
        CheckText(row->time, sizeof row->time, record + 331, 11);
        at += CALL_LOG_RECORD_SIZE;
        ++rows;
    }
    REQUIRE(rows == size / CALL_LOG_RECORD_SIZE);
    delete row;
    return 0;
}
