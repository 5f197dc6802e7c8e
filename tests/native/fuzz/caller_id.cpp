// ParseCallerId over any block of bytes: never a byte read past the block's length (the block
// lies on the heap at its exact size), both fields terminated inside their buffers, and each
// value exactly what the rule of the labels gives, checked against a plain model of the rule.
#include "inputs.h"
#include "callerid/caller_id_parse_plain.h"
#include <vector>

static std::string Model(const std::string& text, const char* label, size_t capacity)
{
    size_t at = text.find(label);
    if (at == std::string::npos)
        return "";
    at += strlen(label);
    while (at < text.size() && text[at] == ' ')
        ++at;
    size_t end = text.find_first_of("\r\n", at);
    std::string value = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    return value.substr(0, capacity - 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> block(data, data + size);
    // Fields as the record has them, filled so that a missing terminator shows.
    char* name = new char[256];
    char* number = new char[64];
    memset(name, '#', 256);
    memset(number, '#', 64);
    ParseCallerId(block.data(), block.size(), name, number);
    REQUIRE(Terminated(name, 256));
    REQUIRE(Terminated(number, 64));
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(strnlen(text.c_str(), text.size()));
    REQUIRE(Model(text, "NAME = ", 256) == name);
    REQUIRE(Model(text, "NMBR = ", 64) == number);
    delete[] name;
    delete[] number;
    return 0;
}
