// The text form of a hot key: what reads, what does not, and that every key written reads back
// as the same key. Needs no window: it runs under Wine and natively.
#include "ui/hot_key_text_plain.h"
#include <gtest/gtest.h>
#include <string>

namespace {

enum : uint32_t { CTRL = HOT_KEY_CTRL, ALT = HOT_KEY_ALT, SHIFT = HOT_KEY_SHIFT, WIN = HOT_KEY_WIN };

struct ReadCase {
    const char* text;
    bool read;
    uint32_t modifiers, key;
    const char* written; // how the key is written back; null where it does not read
};
const ReadCase ReadCases[] = {
    {"Ctrl+Alt+M", true, CTRL | ALT, 'M', "Ctrl+Alt+M"},
    {"alt+ctrl+m", true, CTRL | ALT, 'M', "Ctrl+Alt+M"},
    {"WIN+shift+CTRL+alt+f12", true, CTRL | ALT | SHIFT | WIN, 0x7B, "Ctrl+Alt+Shift+Win+F12"},
    {" Ctrl + Shift + 7 ", true, CTRL | SHIFT, '7', "Ctrl+Shift+7"},
    {"F24", true, 0, 0x87, "F24"},
    {"Ctrl+Alt+F", true, CTRL | ALT, 'F', "Ctrl+Alt+F"},
    {"Ctrl+pageup", true, CTRL, 0x21, "Ctrl+PageUp"},
    {"Alt+NumPlus", true, ALT, 0x6B, "Alt+NumPlus"},
    {"Ctrl+Ctrl+Space", true, CTRL, 0x20, "Ctrl+Space"},
    {"", false, 0, 0, nullptr},
    {"   ", false, 0, 0, nullptr},
    {"Ctrl+Alt", false, 0, 0, nullptr},          // no key
    {"Ctrl+Alt+", false, 0, 0, nullptr},
    {"+M", false, 0, 0, nullptr},
    {"Ctrl++M", false, 0, 0, nullptr},
    {"M+Ctrl", false, 0, 0, nullptr},            // the key comes last
    {"Ctrl+M+N", false, 0, 0, nullptr},          // one key only
    {"Control+M", false, 0, 0, nullptr},         // not a modifier's name
    {"Ctrl+Alt+Banana", false, 0, 0, nullptr},   // not a key's name
    {"Ctrl+F25", false, 0, 0, nullptr},
    {"Ctrl+F0", false, 0, 0, nullptr},
    {"Ctrl+F1x", false, 0, 0, nullptr},
    {"Ctrl+Alt+ThisNameIsFarTooLongForAnyKey", false, 0, 0, nullptr},
    {"Ctrl+Alt+\xC4", false, 0, 0, nullptr},     // a letter outside A to Z
};

TEST(HotKeyText, ReadsWhatItCanAndWritesItBack)
{
    for (const ReadCase& c : ReadCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        HotKey read{99, 99};
        EXPECT_EQ(c.read, ParseHotKey(c.text, &read));
        EXPECT_EQ(c.modifiers, read.modifiers);
        EXPECT_EQ(c.key, read.key);
        if (!c.written)
            continue;
        char written[64];
        ASSERT_TRUE(FormatHotKey(read, written, sizeof written));
        EXPECT_STREQ(c.written, written);
    }
    HotKey read{1, 1};
    EXPECT_FALSE(ParseHotKey(nullptr, &read));
    EXPECT_EQ(0u, read.key);
}

// Every key that has a name reads back as itself, with every set of modifiers.
TEST(HotKeyText, EveryNamedKeyRoundTrips)
{
    int named = 0;
    for (uint32_t key = 1; key < 256; ++key) {
        if (!HotKeyName(key))
            continue;
        ++named;
        for (uint32_t modifiers = 0; modifiers < 16; ++modifiers) {
            char text[64];
            ASSERT_TRUE(FormatHotKey(HotKey{modifiers, key}, text, sizeof text)) << key;
            HotKey read{};
            ASSERT_TRUE(ParseHotKey(text, &read)) << text;
            EXPECT_EQ(modifiers, read.modifiers) << text;
            EXPECT_EQ(key, read.key) << text;
        }
    }
    // Letters, digits and F1 to F24 at least.
    EXPECT_GE(named, 26 + 10 + 24);
}

TEST(HotKeyText, WritesNothingForAKeyWithoutANameOrARoomTooSmall)
{
    char text[64] = "left over";
    EXPECT_FALSE(FormatHotKey(HotKey{CTRL, 0}, text, sizeof text));
    EXPECT_STREQ("", text);
    EXPECT_FALSE(FormatHotKey(HotKey{CTRL, 0xFF}, text, sizeof text));
    EXPECT_STREQ("", text);
    // "Ctrl+Alt+M" needs 11 bytes.
    EXPECT_FALSE(FormatHotKey(HotKey{CTRL | ALT, 'M'}, text, 10));
    EXPECT_STREQ("", text);
    EXPECT_TRUE(FormatHotKey(HotKey{CTRL | ALT, 'M'}, text, 11));
    EXPECT_STREQ("Ctrl+Alt+M", text);
    EXPECT_FALSE(FormatHotKey(HotKey{CTRL | ALT, 'M'}, text, 0));
}

} // namespace
