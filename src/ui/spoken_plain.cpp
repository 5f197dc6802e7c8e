// The words a screen reader is given for the alert, built without a window.
#include "spoken_plain.h"
#include <string.h>

namespace {

size_t Length(const wchar_t* text)
{
    size_t length = 0;
    while (text && text[length])
        ++length;
    return length;
}

bool Same(const wchar_t* a, const wchar_t* b)
{
    if (!a || !b || !*a)
        return false;
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// A text that grows into a fixed buffer, cut where it is full and always terminated.
struct Out {
    wchar_t* text;
    size_t capacity;
    size_t used;
    void Put(wchar_t c)
    {
        if (capacity == 0)
            return;
        if (used + 1 < capacity)
            text[used++] = c;
        text[used] = 0;
    }
    void Put(const wchar_t* s)
    {
        for (; s && *s; ++s)
            Put(*s);
    }
};

Out Begin(wchar_t* out, size_t capacity)
{
    if (capacity)
        out[0] = 0;
    return Out{out, capacity, 0};
}

void Number(wchar_t (&out)[12], int32_t value)
{
    wchar_t digits[12];
    int n = 0;
    uint32_t v = value < 0 ? 0 : static_cast<uint32_t>(value);
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + v % 10);
        v /= 10;
    } while (v);
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    out[n] = 0;
}

// "P" or "p" alone, as the exchange sends it.
bool IsMarker(const wchar_t* value, wchar_t marker)
{
    return value && (value[0] == marker || value[0] == marker - L'A' + L'a') && value[1] == 0;
}

enum class Kind { Real, Private, OutOfArea, Unknown, Empty };

Kind KindOf(const wchar_t* value, const CallerWords& words)
{
    if (!value || !*value)
        return Kind::Empty;
    if (IsMarker(value, L'P') || Same(words.privateShown, value))
        return Kind::Private;
    if (IsMarker(value, L'O') || Same(words.outOfAreaShown, value))
        return Kind::OutOfArea;
    if (Same(words.unknownShown, value))
        return Kind::Unknown;
    return Kind::Real;
}

} // namespace

bool ClockAnnounces(int32_t seconds)
{
    return seconds > 0 && (seconds <= 5 || seconds % 10 == 0);
}

void FillIn(wchar_t* out, size_t capacity, const wchar_t* pattern, const wchar_t* const* values, int count)
{
    Out o = Begin(out, capacity);
    int next = 0;
    for (const wchar_t* p = pattern; p && *p; ++p) {
        if (p[0] == L'%' && p[1] == L'%') {
            o.Put(L'%');
            ++p;
        } else if (p[0] == L'%' && (p[1] == L's' || p[1] == L'd')) {
            if (next < count)
                o.Put(values[next]);
            ++next;
            ++p;
        } else {
            o.Put(*p);
        }
    }
}

void ComposeDuration(wchar_t* out, size_t capacity, int32_t seconds, const DurationWords& words)
{
    if (seconds < 0)
        seconds = 0;
    const int32_t minutes = seconds / 60, rest = seconds % 60;
    wchar_t number[12];
    wchar_t minutePart[64] = L"", secondPart[64] = L"";
    if (minutes > 0) {
        Number(number, minutes);
        const wchar_t* value = number;
        FillIn(minutePart, 64, minutes == 1 ? words.minute : words.minutes, &value, 1);
    }
    if (rest > 0 || minutes == 0) {
        Number(number, rest);
        const wchar_t* value = number;
        FillIn(secondPart, 64, rest == 1 ? words.second : words.seconds, &value, 1);
    }
    Out o = Begin(out, capacity);
    o.Put(minutePart);
    if (minutePart[0] && secondPart[0])
        o.Put(L' ');
    o.Put(secondPart);
}

void ComposeCaller(wchar_t* out, size_t capacity, const wchar_t* name, const wchar_t* number,
                   const CallerWords& words)
{
    const Kind nameKind = KindOf(name, words), numberKind = KindOf(number, words);
    Out o = Begin(out, capacity);
    const bool realName = nameKind == Kind::Real, realNumber = numberKind == Kind::Real;
    if (realName)
        o.Put(name);
    // A name the exchange copied into the number's place is said once.
    if (realNumber && !(realName && Same(name, number))) {
        if (realName)
            o.Put(L", ");
        o.Put(number);
    }
    if (realName || realNumber)
        return;
    if (nameKind == Kind::Private || numberKind == Kind::Private)
        o.Put(words.privateSpoken);
    else if (nameKind == Kind::OutOfArea || numberKind == Kind::OutOfArea)
        o.Put(words.outOfAreaSpoken);
    else
        o.Put(words.unknownSpoken);
}

const wchar_t* ShownCallerField(const wchar_t* field, const wchar_t* privateShown, const wchar_t* outOfAreaShown)
{
    if (IsMarker(field, L'P'))
        return privateShown;
    if (IsMarker(field, L'O'))
        return outOfAreaShown;
    return field;
}

void LineValue(wchar_t* out, size_t capacity, const wchar_t* format, const wchar_t* shown)
{
    Out o = Begin(out, capacity);
    if (!shown)
        return;
    const size_t formatLength = Length(format), shownLength = Length(shown);
    size_t at = 0;
    while (at + 1 < formatLength && !(format[at] == L'%' && format[at + 1] == L's'))
        ++at;
    const size_t prefix = at, suffix = at + 1 < formatLength ? formatLength - at - 2 : 0;
    const bool fits = at + 1 < formatLength && prefix + suffix <= shownLength &&
                      memcmp(shown, format, prefix * sizeof(wchar_t)) == 0 &&
                      memcmp(shown + shownLength - suffix, format + at + 2, suffix * sizeof(wchar_t)) == 0;
    if (!fits) {
        o.Put(shown);
        return;
    }
    for (size_t i = prefix; i < shownLength - suffix; ++i)
        o.Put(shown[i]);
}

wchar_t AccessKey(const wchar_t* text)
{
    for (const wchar_t* p = text; p && *p; ++p) {
        if (*p != L'&')
            continue;
        if (p[1] != L'&')
            return p[1];
        ++p;
    }
    return 0;
}

void WithoutAccessMarks(wchar_t* out, size_t capacity, const wchar_t* text)
{
    Out o = Begin(out, capacity);
    for (const wchar_t* p = text; p && *p; ++p) {
        if (*p == L'&') {
            if (p[1] != L'&')
                continue;
            ++p;
        }
        o.Put(*p);
    }
}

void LabelName(wchar_t* out, size_t capacity, const wchar_t* label)
{
    WithoutAccessMarks(out, capacity, label);
    size_t end = 0;
    while (end < capacity && out[end])
        ++end;
    while (end > 0 && out[end - 1] == L' ')
        --end;
    if (end > 0 && out[end - 1] == L':')
        --end;
    while (end > 0 && out[end - 1] == L' ')
        --end;
    if (end < capacity)
        out[end] = 0;
}
