// The tables of cases for the functions that need no window. The tests run them under Wine and
// natively under the sanitizers, and the fuzzers' seed corpora are written from them.
#pragma once
#include "callerid/call_log.h"
#include "controller/call_state.h"
#include "frame/format_check_plain.h"
#include "ui/splash_colors_plain.h"
#include <stdint.h>
#include <string>
#include <vector>

namespace plain {

// A record whose fields hold the texts, each cut at its field's end (without a terminator then).
IncomingCallRecord Record(const char* name, const char* number, const char* date, const char* time);
// Every field full to its end, without a terminator.
IncomingCallRecord UnterminatedRecord();
std::string Bytes(const IncomingCallRecord& record);

struct CallerIdRow {
    const char* situation;
    std::string text; // the driver's block, exactly these bytes
    std::string name, number;
};
std::vector<CallerIdRow> CallerIdRows();

struct StampRow {
    const char* situation;
    const char* date; // as the user's formats gave it
    const char* time;
    const char* storedDate;
    const char* storedTime;
};
std::vector<StampRow> StampRows();

struct ComposeRow {
    const char* situation;
    std::vector<std::string> old; // names of the old records; "" is an empty record
    std::vector<std::string> result;
};
std::vector<ComposeRow> ComposeRows();
// The first CALL_LOG_SIZE bytes of a log whose records carry the names of `row.old`.
std::string OldLog(const ComposeRow& row);
IncomingCallRecord NewestCaller();

struct ReaderRow {
    const char* situation;
    IncomingCallRecord record;
    std::string date, time, number, name;
};
std::vector<ReaderRow> ReaderRows();

struct ProfileIntRow {
    const char* text;
    int32_t defaultValue;
    int32_t expected;
};
std::vector<ProfileIntRow> ProfileIntRows();

struct FormatRow {
    const char* format;
    FormatArgument argument;
    bool usable;
};
std::vector<FormatRow> FormatRows();

struct TraceRow {
    const char* situation;
    uint16_t hour, minute, second, milliseconds;
    std::string message;
    std::string line;
};
std::vector<TraceRow> TraceRows();

struct ResponseRow {
    int32_t response;
    bool acceptV90;
    bool accepted;
};
std::vector<ResponseRow> ResponseRows();

struct DecisionRow {
    int32_t driverTimeout, limit, seconds;
};
std::vector<DecisionRow> DecisionRows();

struct SubtractRow {
    int32_t seconds, amount, result;
};
std::vector<SubtractRow> SubtractRows();

struct ClockRow {
    int32_t seconds;
    size_t capacity;
    const char* text;
};
std::vector<ClockRow> ClockRows();

struct ColumnRow {
    int width, dpi;
    int widths[4];
};
std::vector<ColumnRow> ColumnRows();

struct GrowRow {
    unsigned long platform, major;
    bool grows;
};
std::vector<GrowRow> GrowRows();

struct TemplateRow {
    const char* situation;
    std::vector<unsigned char> bytes; // the template's first bytes as the sheet hands them over
    size_t size;                      // how many of them the patch may look at
    bool patched;
    std::vector<unsigned char> after;
};
std::vector<TemplateRow> TemplateRows();

struct LinkColorRow {
    int32_t red, green, blue;
    uint32_t color;
};
std::vector<LinkColorRow> LinkColorRows();

struct PaletteRow {
    const char* situation;
    std::vector<ColorTableEntry> table;
    int count;
};
std::vector<PaletteRow> PaletteRows();

struct RunValueRow {
    std::string path;
    size_t capacity;
    const char* cleaned; // null: not looked at
    std::string stored;
};
std::vector<RunValueRow> RunValueRows();

} // namespace plain
