// Colours of the splash without windows: the palette built from a bitmap's colour table, and
// the link colour from the settings' Red, Green and Blue.
#pragma once
#include <stdint.h>

// The layouts of the system's colour-table entry (blue first) and palette entry (red first).
struct ColorTableEntry {
    uint8_t blue, green, red, reserved;
};
struct PaletteColor {
    uint8_t red, green, blue, flags;
};

enum { SPLASH_PALETTE_SIZE = 256 };

// Entry i takes the colour of table entry i with no flags; entries past the table are black.
// A count outside 0..256 is taken as 0 or 256.
void PaletteFromColorTable(const ColorTableEntry* table, int count, PaletteColor (&palette)[SPLASH_PALETTE_SIZE]);

// Red + 256 * Green + 65536 * Blue, each taken modulo 256: a 0x00BBGGRR colour value.
uint32_t LinkColor(int32_t red, int32_t green, int32_t blue);
