// The plain parts of the settings sheet, the splash and the startup registration, table by
// table: the dialog template's style patch, the palette from a colour table, the link colour,
// and the Run value from the host's path. Needs no window: it runs under Wine and natively.
#include "tables.h"
#include "ui/dialog_template_plain.h"
#include "ui/run_value_plain.h"
#include "ui/splash_colors_plain.h"
#include <gtest/gtest.h>
#include <string.h>

using namespace plain;

namespace {

TEST(ClearContextHelpStyle, ClearsOnlyThatBitInBothTemplateForms)
{
    for (const TemplateRow& row : TemplateRows()) {
        SCOPED_TRACE(row.situation);
        std::vector<unsigned char> bytes = row.bytes;
        EXPECT_EQ(row.patched, ClearContextHelpStyle(bytes.data(), row.size));
        EXPECT_EQ(row.after, bytes);
    }
    EXPECT_FALSE(ClearContextHelpStyle(nullptr, 18));
}

TEST(LinkColor, TakesEachPartModulo256)
{
    for (const LinkColorRow& c : LinkColorRows())
        EXPECT_EQ(c.color, LinkColor(c.red, c.green, c.blue)) << c.red << ", " << c.green << ", " << c.blue;
}

TEST(PaletteFromColorTable, TakesTheTableThenBlackTo256)
{
    for (const PaletteRow& row : PaletteRows()) {
        SCOPED_TRACE(row.situation);
        PaletteColor palette[SPLASH_PALETTE_SIZE];
        memset(palette, 0x55, sizeof palette);
        PaletteFromColorTable(row.table.data(), row.count, palette);
        const int taken = row.count < 0 ? 0 : row.count > SPLASH_PALETTE_SIZE ? SPLASH_PALETTE_SIZE : row.count;
        for (int i = 0; i < SPLASH_PALETTE_SIZE; ++i) {
            const ColorTableEntry color = i < taken ? row.table[i] : ColorTableEntry{0, 0, 0, 0};
            ASSERT_EQ(color.red, palette[i].red) << i;
            ASSERT_EQ(color.green, palette[i].green) << i;
            ASSERT_EQ(color.blue, palette[i].blue) << i;
            ASSERT_EQ(0, palette[i].flags) << i << ": no flags, whatever the table's reserved byte";
        }
    }
}

TEST(RunValue, CleansQuotesAndBlanksAndQuotesAPathWithABlank)
{
    for (const RunValueRow& c : RunValueRows()) {
        std::vector<char> out(c.capacity);
        if (c.cleaned) {
            CleanRunPath(c.path.c_str(), out.data(), out.size());
            EXPECT_STREQ(c.cleaned, out.data()) << "[" << c.path << "]";
        }
        FormatRunValue(c.path.c_str(), out.data(), out.size());
        EXPECT_EQ(c.stored, out.data()) << "[" << c.path << "] in " << c.capacity;
    }
}

} // namespace
