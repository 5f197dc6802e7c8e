// The callers file's encodings by its bytes, and UTF-8 and UTF-16 LE one into the other.
#include "callers_encoding_plain.h"
#include <stdint.h>
#include <string.h>

namespace {

const char Utf8Mark[] = "\xEF\xBB\xBF";
const char Utf16LeMark[] = "\xFF\xFE";

bool StartsWith(const char* bytes, size_t length, const char* mark, size_t markLength)
{
    return length >= markLength && memcmp(bytes, mark, markLength) == 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point at `p`, which moves past it; false for bytes that are not UTF-8 there.
bool NextCodePoint(const unsigned char*& p, const unsigned char* end, uint32_t& code)
{
    unsigned char c = *p;
    size_t more;
    uint32_t least;
    if (c < 0x80) {
        code = c;
        ++p;
        return true;
    } else if (c >= 0xC2 && c <= 0xDF) {
        more = 1, least = 0x80, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        more = 2, least = 0x800, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3, least = 0x10000, code = c & 0x07;
    } else {
        return false;
    }
    if (static_cast<size_t>(end - p) <= more)
        return false;
    for (size_t i = 1; i <= more; ++i) {
        if (!IsContinuation(p[i]))
            return false;
        code = code << 6 | (p[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    p += more + 1;
    return true;
}

// Bytes into a buffer that never overflows; once full, every later put fails too.
struct Sink {
    char* out;
    size_t capacity;
    size_t length;
    bool full;

    void Put(char c)
    {
        if (length < capacity)
            out[length++] = c;
        else
            full = true;
    }
    void PutUtf8(uint32_t code)
    {
        if (code < 0x80) {
            Put(static_cast<char>(code));
        } else if (code < 0x800) {
            Put(static_cast<char>(0xC0 | code >> 6));
            Put(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            Put(static_cast<char>(0xE0 | code >> 12));
            Put(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
            Put(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            Put(static_cast<char>(0xF0 | code >> 18));
            Put(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
            Put(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
            Put(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    void PutUnit(uint32_t unit)
    {
        Put(static_cast<char>(unit & 0xFF));
        Put(static_cast<char>(unit >> 8));
    }
    bool Finish(size_t* written)
    {
        *written = full ? 0 : length;
        return !full;
    }
};

bool Refuse(size_t* written)
{
    *written = 0;
    return false;
}

} // namespace

bool DetectCallersEncoding(const char* bytes, size_t length, CallersEncoding* encoding)
{
    if (StartsWith(bytes, length, "\xFF\xFE\0\0", 4) || StartsWith(bytes, length, "\0\0\xFE\xFF", 4) ||
        StartsWith(bytes, length, "\xFE\xFF", 2))
        return false;
    if (length == 0)
        *encoding = CallersEncoding::Utf8Bom;
    else if (StartsWith(bytes, length, Utf16LeMark, 2))
        *encoding = CallersEncoding::Utf16Le;
    else if (StartsWith(bytes, length, Utf8Mark, 3))
        *encoding = CallersEncoding::Utf8Bom;
    else
        *encoding = IsUtf8(bytes, length) ? CallersEncoding::Utf8 : CallersEncoding::Ansi;
    return true;
}

bool IsUtf8(const char* text, size_t length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    uint32_t code;
    while (p < end)
        if (!NextCodePoint(p, end, code))
            return false;
    return true;
}

bool Utf16LeToUtf8(const char* bytes, size_t length, char* out, size_t capacity, size_t* written)
{
    if (length % 2)
        return Refuse(written);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t units = length / 2;
    Sink sink{out, capacity, 0, false};
    for (size_t i = 0; i < units; ++i) {
        uint32_t unit = p[2 * i] | p[2 * i + 1] << 8;
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return Refuse(written);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint32_t low = i + 1 < units ? (p[2 * i + 2] | p[2 * i + 3] << 8) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                return Refuse(written);
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        }
        sink.PutUtf8(unit);
    }
    return sink.Finish(written);
}

bool Utf8ToUtf16Le(const char* text, size_t length, char* out, size_t capacity, size_t* written)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    Sink sink{out, capacity, 0, false};
    uint32_t code;
    while (p < end) {
        if (!NextCodePoint(p, end, code))
            return Refuse(written);
        if (code >= 0x10000) {
            sink.PutUnit(0xD800 + ((code - 0x10000) >> 10));
            sink.PutUnit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            sink.PutUnit(code);
        }
    }
    return sink.Finish(written);
}

bool DecodeCallersText(const char* bytes, size_t length, CallersEncoding encoding, char* out, size_t capacity,
                       size_t* written)
{
    switch (encoding) {
    case CallersEncoding::Utf16Le:
        if (!StartsWith(bytes, length, Utf16LeMark, 2))
            return Refuse(written);
        return Utf16LeToUtf8(bytes + 2, length - 2, out, capacity, written);
    case CallersEncoding::Utf8Bom:
    case CallersEncoding::Utf8: {
        size_t mark = encoding == CallersEncoding::Utf8Bom && StartsWith(bytes, length, Utf8Mark, 3) ? 3 : 0;
        if (!IsUtf8(bytes + mark, length - mark) || length - mark > capacity)
            return Refuse(written);
        if (length > mark)
            memcpy(out, bytes + mark, length - mark);
        *written = length - mark;
        return true;
    }
    default:
        return Refuse(written);
    }
}

bool EncodeCallersText(const char* text, size_t length, CallersEncoding encoding, char* out, size_t capacity,
                       size_t* written)
{
    size_t mark = encoding == CallersEncoding::Utf8Bom ? 3 : encoding == CallersEncoding::Utf16Le ? 2 : 0;
    if (encoding == CallersEncoding::Ansi || capacity < mark)
        return Refuse(written);
    memcpy(out, encoding == CallersEncoding::Utf16Le ? Utf16LeMark : Utf8Mark, mark);
    if (encoding == CallersEncoding::Utf16Le) {
        if (!Utf8ToUtf16Le(text, length, out + mark, capacity - mark, written))
            return false;
        *written += mark;
        return true;
    }
    if (!IsUtf8(text, length) || length > capacity - mark)
        return Refuse(written);
    if (length)
        memcpy(out + mark, text, length);
    *written = mark + length;
    return true;
}

size_t Utf8CutLength(const char* text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    size_t n = limit;
    // A sequence is four bytes at most: bytes that are not UTF-8 are cut where they fall.
    for (int back = 0; back < 3 && n > 0 && IsContinuation(static_cast<unsigned char>(text[n])); ++back)
        --n;
    return n;
}
