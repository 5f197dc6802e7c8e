// Strings of the resource module used as formats: only one that takes exactly the value the
// code passes is formatted; any other is shown as it stands, and traced once.
#include "harness.h"
#include "../../resources/ids.h"
#include "frame/format_check.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include "ui/controls.h"

using namespace bench;

TEST(FormatTakesOne, OneConversionOfTheRightKind)
{
    const struct {
        const char* format;
        FormatArgument argument;
        bool usable;
    } rows[] = {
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
        {"", FormatArgument::Text, false},
        {nullptr, FormatArgument::Text, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.usable, FormatTakesOne(row.format, row.argument)) << (row.format ? row.format : "(null)");
}

class ResourceFormats : public Bench {};

TEST_F(ResourceFormats, AWrongStringIsShownAsItStandsAndTracedOnce)
{
    ResourceModule = GetModuleHandleA(nullptr); // wrong_formats.rc
    SetControlStringInt(StatusText, IDS_STATUS_WARNING, 10);
    EXPECT_EQ("The hold ends in %s seconds", ControlText(StatusText));
    SetControlStringText(CallerNameText, IDS_CALLER_NAME, "Jane");
    EXPECT_EQ("Caller %s, %s", ControlText(CallerNameText));
    SetControlStringText(CallDateText, IDS_CALL_DATE, "5/12/2026");
    EXPECT_EQ("Date: %d", ControlText(CallDateText));
    SetControlStringInt(StatusText, IDS_STATUS_WARNING, 20);
    EXPECT_SEQUENCE(TraceLines(),
                    {"String 40030 of the resource module is no format for its value; shown as it stands",
                     "String 10011 of the resource module is no format for its value; shown as it stands",
                     "String 40022 of the resource module is no format for its value; shown as it stands"});
}
