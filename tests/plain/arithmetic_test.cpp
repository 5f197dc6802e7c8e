// The controller's rules and arithmetic and the call-log viewer's geometry, table by table.
// Needs no window: it runs under Wine and natively under the sanitizers.
#include "tables.h"
#include "callerid/call_log_layout_plain.h"
#include "controller/decision_rules_plain.h"
#include <gtest/gtest.h>
#include <string.h>

using namespace plain;

namespace {

TEST(IsResponseAccepted, AckAlwaysNackAndV90OnlyWhenAskedForNothingElse)
{
    for (const ResponseRow& row : ResponseRows())
        EXPECT_EQ(row.accepted, IsResponseAccepted(row.response, row.acceptV90))
            << row.response << (row.acceptV90 ? " with AcceptV90" : "");
}

TEST(DecisionSeconds, TheSmallerOfTheDriversAndTheSetting)
{
    for (const DecisionRow& row : DecisionRows())
        EXPECT_EQ(row.seconds, DecisionSeconds(row.driverTimeout, row.limit)) << row.driverTimeout << " " << row.limit;
}

TEST(HoldArithmetic, SubtractionStaysInRange)
{
    for (const SubtractRow& row : SubtractRows())
        EXPECT_EQ(row.result, SubtractSeconds(row.seconds, row.amount)) << row.seconds << " - " << row.amount;
}

TEST(ClockText, MinutesAndSeconds)
{
    for (const ClockRow& row : ClockRows()) {
        char text[16];
        ASSERT_LE(row.capacity, sizeof text);
        FormatClock(text, row.capacity, row.seconds);
        EXPECT_STREQ(row.text, text) << row.seconds << " in " << row.capacity;
    }
}

TEST(CallLogColumnWidths, TwoFixedColumnsAndTwoEqualHalves)
{
    for (const ColumnRow& c : ColumnRows()) {
        int widths[CALL_LOG_COLUMNS];
        CallLogColumnWidths(c.width, c.dpi, widths);
        for (int i = 0; i < CALL_LOG_COLUMNS; ++i)
            EXPECT_EQ(c.widths[i], widths[i]) << "width " << c.width << " at " << c.dpi << " DPI, column " << i;
    }
}

TEST(CallLogHeading, TwoBlanksBehindTheTextAllCutToTheBuffer)
{
    struct Case {
        const char* text;
        size_t size;
        const char* heading;
    };
    static const Case cases[] = {
        {"Number", 64, "Number  "}, {"Number", 9, "Number  "}, {"Number", 8, "Number "},
        {"Number", 7, "Number"},    {"Number", 4, "Num"},      {"", 4, "  "},
        {"Number", 1, ""},
    };
    for (const Case& c : cases) {
        char out[80];
        memset(out, 'x', sizeof out);
        CallLogHeading(c.text, out, c.size);
        EXPECT_STREQ(c.heading, out) << c.text << " in " << c.size;
        EXPECT_EQ('x', out[c.size]) << "nothing written past " << c.size << " bytes";
    }
}

TEST(CallLogGrows, OnTheNtPlatformFromVersionSixAndAboveSixEverywhere)
{
    for (const GrowRow& c : GrowRows())
        EXPECT_EQ(c.grows, CallLogGrows(c.platform, c.major)) << c.platform << " " << c.major;
}

} // namespace
