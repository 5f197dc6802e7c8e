// ClearContextHelpStyle over any template bytes (on the heap at their exact size): true exactly
// when the style field of the template's form fits, and then only the context-help bit of that
// field is cleared; false leaves every byte as it was.
#include "inputs.h"
#include "ui/dialog_template_plain.h"
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    bool extended = size >= 4 && data[2] == 0xFF && data[3] == 0xFF;
    size_t style = extended ? 12 : 0;
    bool fits = size >= 4 && size >= style + 4;
    REQUIRE(ClearContextHelpStyle(bytes.data(), bytes.size()) == fits);
    for (size_t i = 0; i < size; ++i) {
        unsigned char expected = data[i];
        if (fits && i == style + 1)
            expected &= static_cast<unsigned char>(~0x20); // 0x2000 is bit 5 of the style's second byte
        REQUIRE(bytes[i] == expected);
    }
    return 0;
}
