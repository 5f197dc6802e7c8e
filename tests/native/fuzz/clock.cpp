// FormatClock with any seconds into any room: never a byte past the room (which lies on the
// heap at its exact size), always terminated, and the start of "mm:ss" for any count of seconds
// the countdowns can reach (0 and up).
#include "inputs.h"
#include "controller/decision_rules_plain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    int32_t seconds = input.Take<int32_t>();
    size_t capacity = input.Take<uint8_t>() % 24;
    char* out = new char[capacity ? capacity : 1];
    FormatClock(capacity ? out : nullptr, capacity, seconds);
    if (capacity) {
        REQUIRE(Terminated(out, capacity));
        if (seconds >= 0) {
            char full[32];
            snprintf(full, sizeof full, "%02d:%02d", seconds / 60, seconds % 60);
            REQUIRE(std::string(full).substr(0, capacity - 1) == out);
        }
    }
    delete[] out;
    return 0;
}
