// The count of missed calls, the tray tip and the balloon text.
#include "missed_calls.h"
#include "../../resources/ids.h"
#include <stdint.h>
#include <string.h>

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

// Appends up to `n` bytes of `text` to `out`, whose `used` bytes are taken, keeping room for
// the terminator within `capacity`.
void Append(char* out, size_t capacity, size_t& used, const char* text, size_t n)
{
    size_t room = capacity - 1 - used;
    if (n > room)
        n = room;
    memcpy(out + used, text, n);
    used += n;
    out[used] = '\0';
}

const char* Text(const char* text) { return text ? text : ""; }

// Two lines, the second kept whole and the first cut to what the second leaves.
void ComposeTwoLines(char* out, size_t capacity, const char* first, const char* second)
{
    if (capacity == 0)
        return;
    out[0] = '\0';
    size_t used = 0;
    size_t firstLength = strlen(first), secondLength = strlen(second);
    if (secondLength == 0) {
        Append(out, capacity, used, first, firstLength);
        return;
    }
    // The line break and the second line come first in the budget; a first line that would
    // have no room at all is left out with its break.
    if (firstLength > 0 && secondLength + 1 < capacity - 1) {
        size_t budget = capacity - 1 - secondLength - 1;
        Append(out, capacity, used, first, firstLength < budget ? firstLength : budget);
        Append(out, capacity, used, "\n", 1);
    }
    Append(out, capacity, used, second, secondLength);
}

} // namespace

void ComposeTrayTip(char* out, size_t capacity, const char* title, const char* missedText)
{
    ComposeTwoLines(out, capacity, Text(title), Text(missedText));
}

void ComposeMissedBalloon(char* out, size_t capacity, const char* number, const char* name)
{
    const char* n = Text(number);
    const char* who = Text(name);
    if (strcmp(n, who) == 0)
        who = "";
    // The number's field holds 63 characters: it never takes more than that from the name.
    char kept[64];
    size_t length = strnlen(n, sizeof kept - 1);
    memcpy(kept, n, length);
    kept[length] = '\0';
    ComposeTwoLines(out, capacity, who, kept);
}
