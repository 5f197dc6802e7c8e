// The text form of a hot key: names for the keys that make sense system-wide, one word each,
// none holding a "+", so that the parts split on it alone.
#include "hot_key_text_plain.h"
#include <stdio.h>
#include <string.h>

namespace {

struct NamedKey {
    uint32_t key;
    const char* name;
};

// Letters, digits and F1 to F24 are named by rule; these by this table. The punctuation keys
// differ between keyboard layouts, so beside the four that do not they go by their numbers.
const NamedKey NamedKeys[] = {
    {0x08, "Backspace"}, {0x09, "Tab"},      {0x0D, "Enter"},     {0x13, "Pause"},     {0x1B, "Esc"},
    {0x20, "Space"},     {0x21, "PageUp"},   {0x22, "PageDown"},  {0x23, "End"},       {0x24, "Home"},
    {0x25, "Left"},      {0x26, "Up"},       {0x27, "Right"},     {0x28, "Down"},      {0x2C, "PrintScreen"},
    {0x2D, "Insert"},    {0x2E, "Delete"},   {0x5D, "Apps"},      {0x60, "Num0"},      {0x61, "Num1"},
    {0x62, "Num2"},      {0x63, "Num3"},     {0x64, "Num4"},      {0x65, "Num5"},      {0x66, "Num6"},
    {0x67, "Num7"},      {0x68, "Num8"},     {0x69, "Num9"},      {0x6A, "NumMultiply"}, {0x6B, "NumPlus"},
    {0x6D, "NumMinus"},  {0x6E, "NumDecimal"}, {0x6F, "NumDivide"}, {0x91, "ScrollLock"}, {0xBA, "Oem1"},
    {0xBB, "Plus"},      {0xBC, "Comma"},    {0xBD, "Minus"},     {0xBE, "Period"},    {0xBF, "Oem2"},
    {0xC0, "Oem3"},      {0xDB, "Oem4"},     {0xDC, "Oem5"},      {0xDD, "Oem6"},      {0xDE, "Oem7"},
    {0xDF, "Oem8"},      {0xE2, "Oem102"},
};

struct NamedModifier {
    uint32_t bit;
    const char* name;
};
// In the order they are written.
const NamedModifier Modifiers[] = {
    {HOT_KEY_CTRL, "Ctrl"}, {HOT_KEY_ALT, "Alt"}, {HOT_KEY_SHIFT, "Shift"}, {HOT_KEY_WIN, "Win"}};

enum { F1 = 0x70, F_KEYS = 24, PART_SIZE = 16 };

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (Lower(*a) != Lower(*b))
            return false;
    return *a == *b;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

uint32_t KeyNamed(const char* name)
{
    const char c = name[0];
    if (c != '\0' && name[1] == '\0') {
        if (c >= '0' && c <= '9')
            return static_cast<uint32_t>(c);
        const char lower = Lower(c);
        if (lower >= 'a' && lower <= 'z')
            return static_cast<uint32_t>(lower - 'a' + 'A');
    }
    if (Lower(c) == 'f' && name[1] >= '1' && name[1] <= '9') {
        int number = 0;
        const char* digit = name + 1;
        for (; *digit >= '0' && *digit <= '9' && number <= F_KEYS; ++digit)
            number = number * 10 + (*digit - '0');
        if (*digit == '\0' && number >= 1 && number <= F_KEYS)
            return static_cast<uint32_t>(F1 + number - 1);
    }
    for (const NamedKey& named : NamedKeys)
        if (SameWord(name, named.name))
            return named.key;
    return 0;
}

uint32_t ModifierNamed(const char* name)
{
    for (const NamedModifier& modifier : Modifiers)
        if (SameWord(name, modifier.name))
            return modifier.bit;
    return 0;
}

// The part from `from` up to the next "+" or the end, without its blanks, into `part`; false
// when it is empty or longer than any name.
bool TakePart(const char*& from, char (&part)[PART_SIZE])
{
    while (IsBlank(*from))
        ++from;
    size_t length = 0;
    while (*from && *from != '+') {
        if (length + 1 >= sizeof part)
            return false;
        part[length++] = *from++;
    }
    while (length > 0 && IsBlank(part[length - 1]))
        --length;
    part[length] = '\0';
    return length > 0;
}

} // namespace

const char* HotKeyName(uint32_t key)
{
    // Static texts for the rule-named keys: one per letter, digit and F key.
    static char ruleNames[36 + F_KEYS][4];
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        char* name = ruleNames[key >= 'A' ? key - 'A' : 26 + key - '0'];
        name[0] = static_cast<char>(key);
        name[1] = '\0';
        return name;
    }
    if (key >= F1 && key < F1 + F_KEYS) {
        char* name = ruleNames[36 + key - F1];
        snprintf(name, sizeof ruleNames[0], "F%u", static_cast<unsigned>(key - F1 + 1));
        return name;
    }
    for (const NamedKey& named : NamedKeys)
        if (named.key == key)
            return named.name;
    return nullptr;
}

bool ParseHotKey(const char* text, HotKey* out)
{
    *out = HotKey{};
    if (!text)
        return false;
    HotKey read{};
    const char* at = text;
    for (;;) {
        char part[PART_SIZE];
        if (!TakePart(at, part))
            return false;
        if (*at == '\0') {
            // The last part is the key, and the only key.
            read.key = KeyNamed(part);
            if (!read.key)
                return false;
            *out = read;
            return true;
        }
        const uint32_t modifier = ModifierNamed(part);
        if (!modifier)
            return false;
        read.modifiers |= modifier;
        ++at; // the "+"
    }
}

bool FormatHotKey(const HotKey& hotKey, char* out, size_t capacity)
{
    if (capacity == 0)
        return false;
    out[0] = '\0';
    const char* name = HotKeyName(hotKey.key);
    if (!name)
        return false;
    size_t used = 0;
    for (const NamedModifier& modifier : Modifiers) {
        if (!(hotKey.modifiers & modifier.bit))
            continue;
        const int wrote = snprintf(out + used, capacity - used, "%s+", modifier.name);
        if (wrote < 0 || static_cast<size_t>(wrote) >= capacity - used) {
            out[0] = '\0';
            return false;
        }
        used += static_cast<size_t>(wrote);
    }
    const int wrote = snprintf(out + used, capacity - used, "%s", name);
    if (wrote < 0 || static_cast<size_t>(wrote) >= capacity - used) {
        out[0] = '\0';
        return false;
    }
    return true;
}
