// The call-log viewer's geometry with any list width, DPI and system version: the two fixed
// columns scale with the DPI, the last two are equal and share what is left, and the growth
// follows the platform rule; no arithmetic overflows (which UBSan would report). A heading is
// its text and two blanks, cut to the buffer, terminated inside it, nothing written past it.
#include "inputs.h"
#include "callerid/call_log_layout_plain.h"
#include <vector>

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

    size_t room = input.Take<uint8_t>();
    std::string text = input.TakeText();
    std::vector<char> heading(room); // exactly the room: AddressSanitizer sees a byte past it
    CallLogHeading(text.c_str(), heading.data(), room);
    if (room > 0) {
        std::string model = (text + "  ").substr(0, room - 1);
        REQUIRE(memchr(heading.data(), 0, room) != nullptr);
        REQUIRE(model == heading.data());
    }
    return 0;
}
