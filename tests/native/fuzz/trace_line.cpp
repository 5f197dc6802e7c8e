// FormatTraceLine with any clock fields and any message (as the argument, the way outside text
// always reaches it): the line is terminated within its 1024 bytes; for a clock the system can
// give, it is the 12-character stamp followed by the message's first 1011 characters.
#include "inputs.h"
#include "frame/trace_line_plain.h"

static void Format(char* line, const SYSTEMTIME& time, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatTraceLine(line, time, format, args);
    va_end(args);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    SYSTEMTIME time{};
    time.wHour = input.Take<uint16_t>();
    time.wMinute = input.Take<uint16_t>();
    time.wSecond = input.Take<uint16_t>();
    time.wMilliseconds = input.Take<uint16_t>();
    std::string message = input.TakeText();
    char* line = new char[TRACE_LINE_SIZE];
    memset(line, '#', TRACE_LINE_SIZE);
    Format(line, time, "%s", message.c_str());
    REQUIRE(Terminated(line, TRACE_LINE_SIZE));
    if (time.wHour < 24 && time.wMinute < 60 && time.wSecond < 60 && time.wMilliseconds < 1000) {
        char stamp[16];
        snprintf(stamp, sizeof stamp, "%02u:%02u:%02u,%02u ", time.wHour, time.wMinute, time.wSecond,
                 time.wMilliseconds / 10u);
        REQUIRE(std::string(line).substr(0, TRACE_STAMP_LENGTH) == stamp);
        REQUIRE(std::string(line + TRACE_STAMP_LENGTH) == message.substr(0, TRACE_LINE_SIZE - 1 - TRACE_STAMP_LENGTH));
    }
    delete[] line;
    return 0;
}
