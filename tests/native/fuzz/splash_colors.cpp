// The splash's colours with any colour table and count, and any link colour settings: the
// palette takes table entry i for i below the count (held to 0..256) with no flags and is black
// after it, reading no entry the table does not have; the link colour takes each part modulo 256.
#include "inputs.h"
#include "ui/splash_colors_plain.h"
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    int32_t red = input.Take<int32_t>(), green = input.Take<int32_t>(), blue = input.Take<int32_t>();
    REQUIRE(LinkColor(red, green, blue) ==
            ((uint32_t(red) & 0xFF) | (uint32_t(green) & 0xFF) << 8 | (uint32_t(blue) & 0xFF) << 16));

    int32_t count = input.Take<int32_t>();
    // The table on the heap holds what the input has left; a count beyond it would break the
    // caller's side of the contract (the system's colour table, at most 256 entries, is all there).
    const int available = static_cast<int>(input.size / sizeof(ColorTableEntry));
    std::vector<ColorTableEntry> table(static_cast<size_t>(available));
    if (available)
        memcpy(table.data(), input.data, table.size() * sizeof(ColorTableEntry));
    const int needed = count < 0 ? 0 : count > SPLASH_PALETTE_SIZE ? SPLASH_PALETTE_SIZE : count;
    if (needed > available)
        count = available;
    const int taken = count < 0 ? 0 : count > SPLASH_PALETTE_SIZE ? SPLASH_PALETTE_SIZE : count;

    PaletteColor palette[SPLASH_PALETTE_SIZE];
    memset(palette, 0x55, sizeof palette);
    PaletteFromColorTable(available ? table.data() : nullptr, count, palette);
    for (int i = 0; i < SPLASH_PALETTE_SIZE; ++i) {
        const ColorTableEntry color = i < taken ? table[static_cast<size_t>(i)] : ColorTableEntry{0, 0, 0, 0};
        REQUIRE(palette[i].red == color.red && palette[i].green == color.green && palette[i].blue == color.blue);
        REQUIRE(palette[i].flags == 0);
    }
    return 0;
}
