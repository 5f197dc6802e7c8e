// The cases themselves.
#include "tables.h"
#include <limits.h>
#include <string.h>

namespace plain {

static void Put(char* field, size_t size, const char* text)
{
    size_t length = strlen(text);
    memcpy(field, text, length < size ? length : size);
}

IncomingCallRecord Record(const char* name, const char* number, const char* date, const char* time)
{
    IncomingCallRecord record{};
    Put(record.name, sizeof record.name, name);
    Put(record.number, sizeof record.number, number);
    Put(record.date, sizeof record.date, date);
    Put(record.time, sizeof record.time, time);
    return record;
}

IncomingCallRecord UnterminatedRecord()
{
    IncomingCallRecord record;
    memset(record.name, 'N', sizeof record.name);
    memset(record.number, '5', sizeof record.number);
    memcpy(record.date, "12/31/20259", sizeof record.date);
    memcpy(record.time, "11:59:59 PM", sizeof record.time);
    return record;
}

std::string Bytes(const IncomingCallRecord& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

std::vector<CallerIdRow> CallerIdRows()
{
    const std::string digits100(100, '7');
    const std::string longName(300, 'x');
    return {
        {"number then name", "NMBR = 5551234\r\nNAME = Ada Byron\r\n", "Ada Byron", "5551234"},
        {"name then number", "NAME = Ada Byron\r\nNMBR = 5551234\r\n", "Ada Byron", "5551234"},
        {"other lines around", "DATE = 0101\r\nTIME = 1200\r\nNMBR = 42\r\nMESG = x\r\n", "", "42"},
        {"further blanks skipped", "NAME =    Ada\r\n", "Ada", ""},
        {"a tab is kept", "NAME = \tAda\r\n", "\tAda", ""},
        {"trailing blanks are kept", "NAME = Ada  \r\n", "Ada  ", ""},
        {"CR alone ends a value", "NMBR = 123\rNAME = Bo", "Bo", "123"},
        {"LF alone ends a value", "NMBR = 123\nNAME = Bo\n", "Bo", "123"},
        {"value runs to the end", "NMBR = 42", "", "42"},
        {"empty value", "NMBR = \r\nNAME = Bob", "Bob", ""},
        {"blanks only", "NAME =    ", "", ""},
        {"first occurrence wins", "NMBR = 1\r\nNMBR = 2\r\n", "", "1"},
        {"labels are case-sensitive", "nmbr = 1\r\nName = Bob\r\n", "", ""},
        {"labels carry their blanks", "NMBR=1\r\nNAME =Bob\r\n", "", ""},
        {"a marker is parsed as it is", "NMBR = P\r\n", "", "P"},
        {"markers in either case", "NMBR = o\r\nNAME = p\r\n", "p", "o"},
        {"no label", "hello", "", ""},
        {"empty text", "", "", ""},
        {"100 digits keep 63", "NMBR = " + digits100 + "\r\n", "", digits100.substr(0, 63)},
        {"a long name keeps 255", "NAME = " + longName, longName.substr(0, 255), ""},
        {"the text ends at its zero", std::string("NMBR = 12\0NAME = Bob", 20), "", "12"},
        {"a label cut by the block's end", "NAME = Bo\nNMB", "Bo", ""},
    };
}

std::vector<StampRow> StampRows()
{
    return {
        {"short formats", "5/12/2026", "2:31 PM", "5/12/2026", "2:31 PM"},
        {"exactly ten characters", "2026-05-12", "02:31:00 P", "2026-05-12", "02:31:00 P"},
        {"long formats are cut", "Tuesday, 12 May 2026", "14 hours 31 minutes", "Tuesday, 1", "14 hours 3"},
        {"no text", "", "", "", ""},
    };
}

std::vector<ComposeRow> ComposeRows()
{
    return {
        {"no old records", {}, {"new"}},
        {"one old record", {"a"}, {"new", "a"}},
        {"stops at the first empty record", {"a", "", "c"}, {"new", "a"}},
        {"nine old records all stay", {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         {"new", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"the tenth falls off", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
         {"new", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
}

std::string OldLog(const ComposeRow& row)
{
    std::string bytes(CALL_LOG_SIZE, '\0');
    for (size_t i = 0; i < row.old.size() && i < CALL_LOG_RECORDS; ++i)
        if (!row.old[i].empty())
            bytes.replace(i * CALL_LOG_RECORD_SIZE, CALL_LOG_RECORD_SIZE,
                          Bytes(Record(row.old[i].c_str(), "", "27.11.2024", "21:05")));
    return bytes;
}

IncomingCallRecord NewestCaller()
{
    return Record("new", "", "27.11.2024", "21:05");
}

std::vector<ReaderRow> ReaderRows()
{
    return {
        {"a plain caller", Record("Jane Doe", "5551234567", "5/12/2026", "2:31 PM"), "5/12/2026", "2:31 PM",
         "5551234567", "Jane Doe"},
        {"no name", Record("", "5551234567", "5/12/2026", "2:31 PM"), "5/12/2026", "2:31 PM", "5551234567", ""},
        {"every field without its zero", UnterminatedRecord(), "12/31/20259", "11:59:59 PM", std::string(64, '5'),
         std::string(256, 'N')},
    };
}

std::vector<ProfileIntRow> ProfileIntRows()
{
    return {
        {"", 10, 10}, // empty value: the default
        {"20", 10, 20},
        {"-1", 10, -1},
        {"45 seconds", 10, 45}, // the leading number
        {"abc", 10, 0},         // letters read as 0
        {"-", 10, 0},
        {"99999999999", 10, INT32_MAX}, // clamped, never wrapped
        {"-99999999999", 10, INT32_MIN},
        {"2147483648", 10, INT32_MAX},
        {"-2147483648", 10, INT32_MIN},
        {"", -7, -7},
    };
}

std::vector<FormatRow> FormatRows()
{
    return {
        {"You have %d seconds", FormatArgument::Int, true},
        {"%i", FormatArgument::Int, true},
        {"%-3d%%", FormatArgument::Int, true},
        {"100%% sure: %05.2d", FormatArgument::Int, true},
        {"Name: %s", FormatArgument::Text, true},
        {"%.20s", FormatArgument::Text, true},
        {"no conversion", FormatArgument::Int, false},
        {"%%d is text", FormatArgument::Int, false},
        {"%s seconds", FormatArgument::Int, false},
        {"%d", FormatArgument::Text, false},
        {"%d and %d", FormatArgument::Int, false},
        {"%s%s", FormatArgument::Text, false},
        {"%*d", FormatArgument::Int, false},
        {"%ld", FormatArgument::Int, false},
        {"%lld", FormatArgument::Int, false},
        {"%n", FormatArgument::Int, false},
        {"%x", FormatArgument::Int, false},
        {"ends in %", FormatArgument::Int, false},
        {"%999d", FormatArgument::Int, true},
        {"%.999s", FormatArgument::Text, true},
        {"%1000d", FormatArgument::Int, false}, // no text holds it; printf pays for its width
        {"%.10000000d", FormatArgument::Int, false},
        {"%999999999s", FormatArgument::Text, false},
        {"", FormatArgument::Text, false},
        {nullptr, FormatArgument::Text, false},
    };
}

std::vector<TraceRow> TraceRows()
{
    return {
        {"a morning stamp", 9, 5, 3, 70, "Accept", "09:05:03,07 Accept"},
        {"hundredths are truncated", 23, 59, 59, 999, "", "23:59:59,99 "},
        {"a message of 2000 characters keeps 1011", 0, 0, 0, 0, std::string(2000, 'x'),
         "00:00:00,00 " + std::string(1011, 'x')},
        {"a per-cent sign in a message", 12, 0, 0, 5, "100% sure", "12:00:00,00 100% sure"},
    };
}

std::vector<ResponseRow> ResponseRows()
{
    return {
        {500, false, true},  {500, true, true},   {501, false, false}, {501, true, true},
        {502, true, false},  {503, true, false},  {504, true, false},  {505, true, false},
        {506, false, false}, {506, true, true},   {499, true, false},  {507, true, false},
        {0, true, false},    {-500, true, false}, {INT32_MIN, true, false}, {INT32_MAX, true, false},
    };
}

std::vector<DecisionRow> DecisionRows()
{
    return {
        {30, 30, 30}, {30, 20, 20}, {30, 45, 30}, {30, 0, 0}, {0, 20, 0}, {-1, 20, -1},
        {INT32_MAX, INT32_MIN, INT32_MIN},
    };
}

std::vector<SubtractRow> SubtractRows()
{
    return {
        {120, 20, 100},
        {120, 130, -10},
        {100, INT32_MIN, INT32_MAX},
        {-5, INT32_MAX, INT32_MIN},
        {INT32_MIN, 1, INT32_MIN},
        {INT32_MAX, -1, INT32_MAX},
        {1, INT32_MAX, 1 - INT32_MAX},
    };
}

std::vector<ClockRow> ClockRows()
{
    return {
        {90, 16, "01:30"}, {5, 16, "00:05"},   {600, 16, "10:00"}, {0, 16, "00:00"},
        {59, 16, "00:59"}, {6000, 16, "100:00"}, {90, 3, "01"}, // cut to its buffer and terminated
    };
}

std::vector<ColumnRow> ColumnRows()
{
    return {
        {400, 96, {80, 60, 128, 128}},
        {401, 96, {80, 60, 128, 128}},
        {402, 96, {80, 60, 129, 129}},
        {144, 96, {80, 60, 0, 0}},
        {443, 96, {80, 60, 149, 149}},
        // At 120 DPI the date and time grow with their font.
        {500, 120, {100, 75, 160, 160}},
        {400, 144, {120, 90, 93, 93}},
    };
}

std::vector<GrowRow> GrowRows()
{
    enum : unsigned long { WINDOWS = 1, NT = 2 };
    return {
        {NT, 5, false}, {NT, 6, true}, {NT, 10, true}, {WINDOWS, 4, false}, {WINDOWS, 6, false}, {WINDOWS, 7, true},
    };
}

std::vector<TemplateRow> TemplateRows()
{
    // A plain template: style first. An extended one: version 1, signature 0xFFFF, help id,
    // extended style, then the style at byte 12.
    const std::vector<unsigned char> plainForm = {0x00, 0x20, 0xC8, 0x90, 0x00, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<unsigned char> extended = {1, 0, 0xFF, 0xFF, 0, 0x20, 0, 0, 0, 0x20, 0, 0, 0x44,
                                                 0x20, 0xC8, 0x90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<unsigned char> shortExtended = {1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20};
    std::vector<unsigned char> plainAfter = plainForm, extendedAfter = extended;
    plainAfter[1] = 0x00;
    extendedAfter[13] = 0x00;
    return {
        {"the plain form: only the style's context-help bit goes", plainForm, plainForm.size(), true, plainAfter},
        {"the extended form: the style at byte 12, help id and extended style untouched", extended,
         extended.size(), true, extendedAfter},
        {"an extended form too short for its style", shortExtended, shortExtended.size(), false, shortExtended},
        {"too short for any style", plainForm, 3, false, plainForm},
    };
}

std::vector<LinkColorRow> LinkColorRows()
{
    return {
        {255, 0, 0, 0x0000FF}, {256, 0, 0, 0x000000},    {0, 255, 0, 0x00FF00}, {0, 0, 255, 0xFF0000},
        {1, 2, 3, 0x030201},   {300, -1, 514, 0x02FF2C}, {0, 0, 0, 0},
    };
}

std::vector<PaletteRow> PaletteRows()
{
    const std::vector<ColorTableEntry> three = {{10, 20, 30, 99}, {0, 0, 255, 0}, {255, 255, 255, 7}};
    std::vector<ColorTableEntry> full(SPLASH_PALETTE_SIZE);
    for (int i = 0; i < SPLASH_PALETTE_SIZE; ++i)
        full[i] = ColorTableEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), uint8_t(i)};
    return {
        {"three colours, then black", three, 3},
        {"a negative count is an empty table", three, -4},
        {"a whole table", full, SPLASH_PALETTE_SIZE},
        {"a count above 256 is 256", full, 1000},
    };
}

std::vector<RunValueRow> RunValueRows()
{
    const std::string longPath = "C:\\Program Files\\" + std::string(242, 'x'); // 259 characters
    return {
        {"C:\\Host\\host.exe", 300, "C:\\Host\\host.exe", "C:\\Host\\host.exe"},
        {"\"C:\\Host\\host.exe\"", 300, "C:\\Host\\host.exe", "C:\\Host\\host.exe"},
        {"\"C:\\Host\\host.exe\" \" \"  ", 300, "C:\\Host\\host.exe", "C:\\Host\\host.exe"},
        {"C:\\Program Files\\Host\\host.exe", 300, "C:\\Program Files\\Host\\host.exe",
         "\"C:\\Program Files\\Host\\host.exe\""},
        {"\"C:\\Program Files\\Host\\host.exe\"  ", 300, "C:\\Program Files\\Host\\host.exe",
         "\"C:\\Program Files\\Host\\host.exe\""},
        {"\"\"C:\\x.exe", 300, "\"C:\\x.exe", "\"C:\\x.exe"}, // one leading quote only
        {"C:", 300, "C:", "C:"},                               // 2 characters: unchanged
        {"\" ", 300, "\" ", "\"\" \""},                        // unchanged, but a blank is a blank
        {"a\"", 300, "a\"", "a\""},
        {"ab\"", 300, "ab", "ab"},
        {"\"\"\"", 300, "", ""},
        {"", 300, "", ""},
        // A long path with a blank keeps its quotes in its buffer; a cut one still closes them.
        {longPath, 262, nullptr, "\"" + longPath + "\""},
        {longPath, 20, nullptr, "\"" + longPath.substr(0, 17) + "\""},
    };
}

} // namespace plain
