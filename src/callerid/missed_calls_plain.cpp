// The count of missed calls, the tray tip and the balloon text.
#include "missed_calls_plain.h"
#include "../../resources/ids.h"
#include <stdint.h>
#include <string.h>
#include <wchar.h>

bool CountMissedCall(MissedCalls& missed, uint32_t call)
{
    if (missed.counted && missed.lastCall == call)
        return false;
    missed.counted = true;
    missed.lastCall = call;
    if (missed.count < INT32_MAX)
        ++missed.count;
    return true;
}

void ClearMissedCalls(MissedCalls& missed)
{
    missed.count = 0;
}

int MissedCallsStringId(int32_t count)
{
    return count == 1 ? IDS_MISSED_CALL : IDS_MISSED_CALLS;
}

namespace {

size_t Length(const char* text) { return strlen(text); }
size_t Length(const wchar_t* text) { return wcslen(text); }
size_t LengthWithin(const char* text, size_t most) { return strnlen(text, most); }
size_t LengthWithin(const wchar_t* text, size_t most) { return wcsnlen(text, most); }

// Appends up to `n` characters of `text` to `out`, whose `used` characters are taken, keeping
// room for the terminator within `capacity`.
template <typename C> void Append(C* out, size_t capacity, size_t& used, const C* text, size_t n)
{
    size_t room = capacity - 1 - used;
    if (n > room)
        n = room;
    memcpy(out + used, text, n * sizeof(C));
    used += n;
    out[used] = 0;
}

template <typename C> const C* Text(const C* text)
{
    static const C none[1] = {0};
    return text ? text : none;
}

// Two lines, the second kept whole and the first cut to what the second leaves.
template <typename C> void ComposeTwoLines(C* out, size_t capacity, const C* first, const C* second)
{
    if (capacity == 0)
        return;
    out[0] = 0;
    size_t used = 0;
    size_t firstLength = Length(first), secondLength = Length(second);
    if (secondLength == 0) {
        Append(out, capacity, used, first, firstLength);
        return;
    }
    // The line break and the second line come first in the budget; a first line that would
    // have no room at all is left out with its break.
    if (firstLength > 0 && secondLength + 1 < capacity - 1) {
        size_t budget = capacity - 1 - secondLength - 1;
        Append(out, capacity, used, first, firstLength < budget ? firstLength : budget);
        const C lineBreak[1] = {'\n'};
        Append(out, capacity, used, lineBreak, 1);
    }
    Append(out, capacity, used, second, secondLength);
}

template <typename C> void ComposeBalloon(C* out, size_t capacity, const C* number, const C* name)
{
    const C* n = Text(number);
    const C* who = Text(name);
    size_t numberLength = Length(n);
    if (numberLength == Length(who) && memcmp(n, who, numberLength * sizeof(C)) == 0)
        who = Text<C>(nullptr);
    // The number's field holds 63 characters: it never takes more than that from the name.
    C kept[64];
    size_t length = LengthWithin(n, sizeof kept / sizeof kept[0] - 1);
    memcpy(kept, n, length * sizeof(C));
    kept[length] = 0;
    ComposeTwoLines(out, capacity, who, kept);
}

} // namespace

void ComposeTrayTip(char* out, size_t capacity, const char* title, const char* missedText)
{
    ComposeTwoLines(out, capacity, Text(title), Text(missedText));
}

void ComposeMissedBalloon(char* out, size_t capacity, const char* number, const char* name)
{
    ComposeBalloon(out, capacity, number, name);
}

void ComposeMissedBalloon(wchar_t* out, size_t capacity, const wchar_t* number, const wchar_t* name)
{
    ComposeBalloon(out, capacity, number, name);
}
