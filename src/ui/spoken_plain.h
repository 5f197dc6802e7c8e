// What a screen reader is told about the alert, as words: a duration, a caller, texts filled
// in, and which seconds of a clock are announced. No window needed; the words come in.
#pragma once
#include <stddef.h>
#include <stdint.h>

// A clock's change is announced at most every ten seconds, and each second of the last five,
// so that a reader is not drowned in numbers but hears the end coming.
bool ClockAnnounces(int32_t seconds);

// `pattern` with its placeholders ("%s" or "%d", in order) replaced by `values`, "%%" made
// "%"; a placeholder without a value is left out. Never a printf format: a translated string
// that asks for other conversions can do no harm. Cut to `capacity`, always terminated.
void FillIn(wchar_t* out, size_t capacity, const wchar_t* pattern, const wchar_t* const* values, int count);

// The forms of the units, each with one placeholder for the number ("%d minute").
struct DurationWords {
    const wchar_t* minute;
    const wchar_t* minutes;
    const wchar_t* second;
    const wchar_t* seconds;
};
// "1 minute 40 seconds", "28 seconds", "2 minutes", "0 seconds"; negative counts as 0.
void ComposeDuration(wchar_t* out, size_t capacity, int32_t seconds, const DurationWords& words);

// How the alert's lines show a caller who cannot be named, and what is said instead.
struct CallerWords {
    const wchar_t* privateShown;   // the line's word for a withheld number ("Private")
    const wchar_t* outOfAreaShown; // and for one the exchange cannot give ("Out of area")
    const wchar_t* unknownShown;   // the name line of a caller without identification
    const wchar_t* privateSpoken;  // "a caller who withholds the number"
    const wchar_t* outOfAreaSpoken;
    const wchar_t* unknownSpoken;
};
// Who calls, for a sentence: "Jane Doe, 5551234", the name or the number alone, or the spoken
// words for a caller with neither (the exchange's markers "P" and "O" taken as their words).
void ComposeCaller(wchar_t* out, size_t capacity, const wchar_t* name, const wchar_t* number,
                   const CallerWords& words);

// A caller's name or number as a balloon shows it and a reader reads it: the exchange's markers
// ("P", "O") as the lines' words for them, anything else as it stands.
const wchar_t* ShownCallerField(const wchar_t* field, const wchar_t* privateShown, const wchar_t* outOfAreaShown);

// A caller line's value without its label as the line shows it: `format` is the line's
// string ("Number: %s"); a shown text that does not fit it is taken whole.
void LineValue(wchar_t* out, size_t capacity, const wchar_t* format, const wchar_t* shown);

// A control's name without its access key marks ("&Answer" reads "Answer", "&&" reads "&").
void WithoutAccessMarks(wchar_t* out, size_t capacity, const wchar_t* text);
// What a control is called after its label: the label without its access key marks and
// without the colon that ends it ("&Name:" reads "Name", "Warten, bis:" reads "Warten, bis").
void LabelName(wchar_t* out, size_t capacity, const wchar_t* label);
// The character the first single "&" marks ('A' in "&Answer", 'r' in "An&rufen"), or 0.
wchar_t AccessKey(const wchar_t* text);
