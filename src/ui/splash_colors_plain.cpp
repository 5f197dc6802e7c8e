// Splash palette and link colour (see splash_colors.h).
#include "splash_colors_plain.h"

void PaletteFromColorTable(const ColorTableEntry* table, int count, PaletteColor (&palette)[SPLASH_PALETTE_SIZE])
{
    if (!table || count < 0)
        count = 0;
    if (count > SPLASH_PALETTE_SIZE)
        count = SPLASH_PALETTE_SIZE;
    for (int i = 0; i < SPLASH_PALETTE_SIZE; ++i) {
        palette[i] = PaletteColor{};
        if (i < count)
            palette[i] = PaletteColor{table[i].red, table[i].green, table[i].blue, 0};
    }
}

uint32_t LinkColor(int32_t red, int32_t green, int32_t blue)
{
    // The low byte of each is its value modulo 256, also for a negative value.
    return (uint32_t(red) & 0xFF) | (uint32_t(green) & 0xFF) << 8 | (uint32_t(blue) & 0xFF) << 16;
}
