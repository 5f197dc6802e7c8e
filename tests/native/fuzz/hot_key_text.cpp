// The hot key's text form from any text, and written from any key into any room (on the heap
// at its exact size): a text that reads gives a key with a name, written back it reads as the
// same key; one that does not read leaves no key; the written text is terminated in its room.
#include "inputs.h"
#include "ui/hot_key_text_plain.h"
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    const size_t capacity = input.Take<uint8_t>() % 80;
    const uint32_t modifiers = input.Take<uint8_t>();
    const uint32_t key = input.Take<uint16_t>();
    const std::string text = input.Rest();

    HotKey read{7, 7};
    if (ParseHotKey(text.c_str(), &read)) {
        REQUIRE(read.key != 0 && HotKeyName(read.key) != nullptr);
        REQUIRE((read.modifiers & ~0xFu) == 0);
        char written[64];
        REQUIRE(FormatHotKey(read, written, sizeof written));
        HotKey again{};
        REQUIRE(ParseHotKey(written, &again));
        REQUIRE(again.modifiers == read.modifiers && again.key == read.key);
    } else {
        REQUIRE(read.modifiers == 0 && read.key == 0);
    }

    std::vector<char> out(capacity ? capacity : 1, '#');
    const bool wrote = FormatHotKey(HotKey{modifiers, key}, out.data(), capacity);
    if (!capacity) {
        REQUIRE(!wrote && out[0] == '#');
        return 0;
    }
    REQUIRE(Terminated(out.data(), capacity));
    REQUIRE(wrote == (out[0] != '\0'));
    if (wrote) {
        HotKey back{};
        REQUIRE(ParseHotKey(out.data(), &back));
        REQUIRE(back.key == key && back.modifiers == (modifiers & 0xFu));
    }
    return 0;
}
