// Conversions between the code pages the names come in and the screen's wide text.
#include "wide_text.h"
#include "paths.h"
#include <windows.h>

enum { LONGEST_TEXT = 1024 }; // bytes: every name, number and path we show is shorter

static void ToWide(UINT codePage, const char* text, wchar_t* out, size_t capacity)
{
    if (capacity == 0)
        return;
    out[0] = L'\0';
    if (!text || !text[0])
        return;
    wchar_t all[LONGEST_TEXT];
    int length = lstrlenA(text);
    int got = MultiByteToWideChar(codePage, 0, text, length < LONGEST_TEXT ? length : LONGEST_TEXT, all, LONGEST_TEXT);
    if (got <= 0)
        return;
    if (static_cast<size_t>(got) > capacity - 1) {
        got = static_cast<int>(capacity - 1);
        // Never end on the first half of a surrogate pair.
        if (got > 0 && all[got - 1] >= 0xD800 && all[got - 1] <= 0xDBFF)
            --got;
    }
    CopyMemory(out, all, got * sizeof(wchar_t));
    out[got] = L'\0';
}

void AnsiToWide(const char* text, wchar_t* out, size_t capacity)
{
    ToWide(CP_ACP, text, out, capacity);
}

void Utf8ToWide(const char* text, wchar_t* out, size_t capacity)
{
    ToWide(CP_UTF8, text, out, capacity);
}

void WideToUtf8(const wchar_t* text, char* out, size_t capacity)
{
    if (capacity == 0)
        return;
    size_t used = 0;
    for (const wchar_t* p = text; p && *p;) {
        // One character: a surrogate pair is converted together.
        int units = (p[0] >= 0xD800 && p[0] <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) ? 2 : 1;
        char bytes[8];
        int n = WideCharToMultiByte(CP_UTF8, 0, p, units, bytes, sizeof bytes, nullptr, nullptr);
        if (n <= 0 || used + n > capacity - 1)
            break;
        CopyMemory(out + used, bytes, n);
        used += n;
        p += units;
    }
    out[used] = '\0';
}

void CallerNameWide(const char* ownName, const char* receivedName, wchar_t* out, size_t capacity)
{
    if (ownName && ownName[0])
        Utf8ToWide(ownName, out, capacity);
    else
        AnsiToWide(receivedName, out, capacity);
}

void LoadResStringW(int id, wchar_t* out, int capacity)
{
    if (capacity <= 0)
        return;
    out[0] = L'\0';
    if (LoadStringW(paths.ResourceModule, id, out, capacity) <= 0)
        out[0] = L'\0';
}
