// ParseProfileInt with any text and default: the default for an empty text, else the leading
// decimal integer held to the 32-bit range, checked against a model that counts digits.
#include "inputs.h"
#include "frame/settings.h"

static int32_t Model(const std::string& text, int32_t defaultValue)
{
    if (text.empty())
        return defaultValue;
    size_t at = text[0] == '-' ? 1 : 0;
    bool negative = at == 1;
    // Past ten significant digits every value is out of range; leading zeros count for nothing.
    while (at < text.size() && text[at] == '0')
        ++at;
    int64_t value = 0;
    int digits = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        if (++digits <= 11)
            value = value * 10 + (text[at] - '0');
    if (negative)
        return value >= 2147483648LL ? INT32_MIN : static_cast<int32_t>(-value);
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    int32_t defaultValue = input.Take<int32_t>();
    std::string text = input.TakeText();
    char* copy = new char[text.size() + 1];
    memcpy(copy, text.c_str(), text.size() + 1);
    REQUIRE(ParseProfileInt(copy, defaultValue) == Model(text, defaultValue));
    delete[] copy;
    return 0;
}
