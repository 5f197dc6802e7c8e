// The trace line: stamp, cut, and the version message.
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include "frame/trace.h"

static std::string Line(const SYSTEMTIME& time, const char* format, ...)
{
    char line[TRACE_LINE_SIZE];
    va_list args;
    va_start(args, format);
    FormatTraceLine(line, time, format, args);
    va_end(args);
    return line;
}

TEST(TraceLine, StampHasTwoDigitFieldsAndHundredths)
{
    SYSTEMTIME morning{};
    morning.wHour = 9, morning.wMinute = 5, morning.wSecond = 3, morning.wMilliseconds = 70;
    EXPECT_EQ("09:05:03,07 Accept", Line(morning, "Accept"));
    SYSTEMTIME midnight{};
    midnight.wHour = 23, midnight.wMinute = 59, midnight.wSecond = 59, midnight.wMilliseconds = 999;
    EXPECT_EQ("23:59:59,99 ", Line(midnight, ""));
}

TEST(TraceLine, LongMessageIsCutTo1011Characters)
{
    std::string message(2000, 'x');
    SYSTEMTIME time{};
    std::string line = Line(time, "%s", message.c_str());
    EXPECT_EQ(1023u, line.size());
    EXPECT_EQ(std::string(1011, 'x'), line.substr(12));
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
