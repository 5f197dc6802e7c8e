// The call-log viewer's geometry with any list width, DPI and system version: the two fixed
// columns scale with the DPI, the last two are equal and share what is left, and the growth
// follows the platform rule; no arithmetic overflows (which UBSan would report).
#include "inputs.h"
#include "callerid/call_log_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    int width = input.Take<int32_t>(), dpi = input.Take<int32_t>();
    unsigned long platform = input.Take<uint32_t>(), major = input.Take<uint32_t>();

    int widths[CALL_LOG_COLUMNS];
    CallLogColumnWidths(width, dpi, widths);
    REQUIRE(widths[2] == widths[3]);
    if (dpi == 96 || dpi <= 0) {
        REQUIRE(widths[0] == 80 && widths[1] == 60);
        if (width >= 144)
            REQUIRE(widths[2] == (width - 144) / 2);
    }
    REQUIRE(CallLogGrows(platform, major) == ((platform == 2 && major == 6) || major > 6));
    return 0;
}
