// What an accessibility tool hands back as a BSTR, as UTF-8.
#include "accessible_text.h"

std::string TakeUtf8(BSTR text)
{
    std::string out;
    if (text) {
        int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
        if (size > 1) {
            out.resize(size - 1);
            WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
        }
    }
    SysFreeString(text);
    return out;
}
