// The parsers of outside data, table by table: the caller ID block, the stamp texts, the call
// log's records both ways, the settings numbers, the resource formats and the trace line.
// Needs no window: it runs under Wine and natively under the sanitizers.
#include "tables.h"
#include "callerid/call_log.h"
#include "callerid/call_log_reader_plain.h"
#include "callerid/caller_id_parse_plain.h"
#include "frame/format_check_plain.h"
#include "frame/settings.h"
#include "frame/trace_line_plain.h"
#include <gtest/gtest.h>
#include <string.h>

using namespace plain;

namespace {

// The names of the records in `bytes`, one per complete record.
std::vector<std::string> Names(const unsigned char* bytes, size_t length)
{
    std::vector<std::string> names;
    for (size_t at = 0; at + CALL_LOG_RECORD_SIZE <= length; at += CALL_LOG_RECORD_SIZE)
        names.push_back(std::string(reinterpret_cast<const char*>(bytes) + at));
    return names;
}

std::string Line(const SYSTEMTIME& time, const char* format, ...)
{
    char line[TRACE_LINE_SIZE];
    va_list args;
    va_start(args, format);
    FormatTraceLine(line, time, format, args);
    va_end(args);
    return line;
}

TEST(ParseCallerId, Table)
{
    for (const CallerIdRow& row : CallerIdRows()) {
        SCOPED_TRACE(row.situation);
        // Exactly the block's bytes on the heap, so that a read past them shows.
        std::vector<char> block(row.text.begin(), row.text.end());
        char name[256], number[64];
        memset(name, '#', sizeof name);
        memset(number, '#', sizeof number);
        ParseCallerId(block.data(), block.size(), name, number);
        EXPECT_EQ(row.name, name);
        EXPECT_EQ(row.number, number);
    }
}

TEST(PutCallerStamp, EachTextCutToTenCharacters)
{
    for (const StampRow& row : StampRows()) {
        SCOPED_TRACE(row.situation);
        IncomingCallRecord call;
        memset(&call, '#', sizeof call);
        PutCallerStamp(call, row.date, row.time);
        EXPECT_STREQ(row.storedDate, call.date);
        EXPECT_STREQ(row.storedTime, call.time);
        EXPECT_EQ(std::string(256, '#'), std::string(call.name, 256)) << "nothing written outside the two fields";
        EXPECT_EQ(std::string(64, '#'), std::string(call.number, 64));
    }
}

TEST(ComposeCallLog, Table)
{
    for (const ComposeRow& row : ComposeRows()) {
        SCOPED_TRACE(row.situation);
        std::string old = OldLog(row);
        unsigned char out[CALL_LOG_SIZE];
        size_t length = ComposeCallLog(NewestCaller(), reinterpret_cast<const unsigned char*>(old.data()), out);
        EXPECT_EQ(row.result.size() * CALL_LOG_RECORD_SIZE, length);
        EXPECT_EQ(row.result, Names(out, length));
    }

    // A record with a number and no name is not empty.
    std::string old = Bytes(Record("", "42", "", "")) + std::string(CALL_LOG_SIZE - CALL_LOG_RECORD_SIZE, '\0');
    unsigned char out[CALL_LOG_SIZE];
    EXPECT_EQ(2u * CALL_LOG_RECORD_SIZE,
              ComposeCallLog(NewestCaller(), reinterpret_cast<const unsigned char*>(old.data()), out));
}

TEST(ReadCallLogRecord, EachFieldUpToItsZeroOrItsEnd)
{
    for (const ReaderRow& c : ReaderRows()) {
        SCOPED_TRACE(c.situation);
        CallLogRow row;
        ASSERT_TRUE(ReadCallLogRecord(reinterpret_cast<const unsigned char*>(&c.record), sizeof c.record, &row));
        EXPECT_EQ(c.date, row.date);
        EXPECT_EQ(c.time, row.time);
        EXPECT_EQ(c.number, row.number);
        EXPECT_EQ(c.name, row.name);
    }
}

TEST(ReadCallLogRecord, AnIncompleteRecordIsNoRow)
{
    std::string bytes = Bytes(Record("Jane Doe", "555", "5/12/2026", "2:31 PM"));
    CallLogRow row;
    strcpy(row.name, "before");
    for (size_t available : {size_t(0), size_t(1), size_t(341)}) {
        EXPECT_FALSE(ReadCallLogRecord(reinterpret_cast<const unsigned char*>(bytes.data()), available, &row))
            << available;
        EXPECT_STREQ("before", row.name) << available;
    }
    EXPECT_TRUE(ReadCallLogRecord(reinterpret_cast<const unsigned char*>(bytes.data()), 342, &row));
}

TEST(ProfileInt, ParsesLikeAHandEditedFile)
{
    for (const ProfileIntRow& row : ProfileIntRows())
        EXPECT_EQ(row.expected, ParseProfileInt(row.text, row.defaultValue)) << '"' << row.text << '"';
    EXPECT_EQ(10, ParseProfileInt(nullptr, 10));
}

TEST(FormatTakesOne, OneConversionOfTheRightKind)
{
    for (const FormatRow& row : FormatRows())
        EXPECT_EQ(row.usable, FormatTakesOne(row.format, row.argument)) << (row.format ? row.format : "(null)");
}

TEST(TraceLine, StampAndMessageCutTo1023Characters)
{
    for (const TraceRow& row : TraceRows()) {
        SCOPED_TRACE(row.situation);
        SYSTEMTIME time{};
        time.wHour = row.hour, time.wMinute = row.minute, time.wSecond = row.second;
        time.wMilliseconds = row.milliseconds;
        EXPECT_EQ(row.line, Line(time, "%s", row.message.c_str()));
    }
}

TEST(TraceLine, VersionMessageIs28Characters)
{
    char message[64];
    FormatVersionMessage(message, sizeof message, "Dec  2 2026", "07:04:05");
    EXPECT_STREQ("Version Dec  2 2026 07:04:05", message);
    EXPECT_EQ(static_cast<size_t>(VERSION_MESSAGE_LENGTH), strlen(message));
    FormatVersionMessage(message, sizeof message, __DATE__, __TIME__);
    EXPECT_EQ(static_cast<size_t>(VERSION_MESSAGE_LENGTH), strlen(message));
}

} // namespace
