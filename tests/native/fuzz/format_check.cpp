// FormatTakesOne with any text: a text it passes is formatted with the one value the code
// gives it, through the C library's own printf, without harm (a wrong pass would have printf
// read a pointer that is not there, or write through one), asks for no field wider than its
// texts can hold, and holds exactly one conversion.
#include "inputs.h"
#include "frame/format_check_plain.h"

static int Conversions(const std::string& format)
{
    int count = 0;
    for (size_t i = 0; i < format.size(); ++i)
        if (format[i] == '%') {
            if (i + 1 < format.size() && format[i + 1] == '%')
                ++i;
            else
                ++count;
        }
    return count;
}

#pragma clang diagnostic ignored "-Wformat-nonliteral"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    FormatArgument argument = input.Take<uint8_t>() % 2 ? FormatArgument::Text : FormatArgument::Int;
    std::string format = input.TakeText();
    char* copy = new char[format.size() + 1];
    memcpy(copy, format.c_str(), format.size() + 1);
    if (FormatTakesOne(copy, argument)) {
        REQUIRE(Conversions(format) == 1);
        char out[256];
        int wanted = argument == FormatArgument::Int ? snprintf(out, sizeof out, copy, 12345)
                                                     : snprintf(out, sizeof out, copy, "Jane Doe");
        REQUIRE(Terminated(out, sizeof out));
        // No field wider than any text it can go into: printf pays for a field's width (MinGW's
        // own even on its stack), where glibc's here shows no harm either way.
        REQUIRE(wanted >= 0 && static_cast<size_t>(wanted) < format.size() + 1000 + 16);
    }
    delete[] copy;
    return 0;
}
