// How each fuzz target reads its input, shared with the seed writer so that a seed written
// from a table row means to the target what the row says. Numbers are taken little-endian as
// they lie; a short input reads as zeros.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

struct FuzzInput {
    const uint8_t* data;
    size_t size;

    template <class T> T Take()
    {
        T value{};
        size_t n = size < sizeof value ? size : sizeof value;
        memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
    // Up to the next zero byte (which is taken too), or to the end.
    std::string TakeText()
    {
        const void* zero = memchr(data, 0, size);
        size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data) : size;
        std::string text(reinterpret_cast<const char*>(data), n);
        size_t taken = zero ? n + 1 : n;
        data += taken;
        size -= taken;
        return text;
    }
    std::string Rest() const { return std::string(reinterpret_cast<const char*>(data), size); }
};

struct SeedBytes {
    std::string bytes;
    template <class T> SeedBytes& Put(T value)
    {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    SeedBytes& Text(const std::string& text, bool terminated)
    {
        bytes += text;
        if (terminated)
            bytes += '\0';
        return *this;
    }
};

// A promise of the function under test did not hold: reported as a finding.
#define REQUIRE(condition)                                                                        \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            fprintf(stderr, "promise broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);      \
            abort();                                                                              \
        }                                                                                         \
    } while (0)

// The text in `field` up to its zero, and that there is one within `size` bytes.
inline bool Terminated(const char* field, size_t size)
{
    return memchr(field, 0, size) != nullptr;
}
