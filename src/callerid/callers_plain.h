// The user's callers file as text: names of the user's own and standing rules per number,
// looked up and edited as bytes. No file, no window and no Windows header, so that any bytes
// at all can be fed to it natively.
//
// The file is a profile file a person can edit by hand:
//   [Names]
//   030 1234567 = Mum          (blanks, '-', '.', '/' and brackets in a number are ignored)
//   [Rules]
//   0301234567 = through       (always let this caller through)
//   0800555 = never            (never ring for this caller)
//   Withheld = never           (every caller who withholds the number)
// Section names, "Withheld" and the rule words are read without regard to case; the first
// entry for a number wins; a rule word that cannot be read is no rule. ";" starts a comment,
// "#" does not: it is one of the signs a number is dialled with.
//
// The text here is UTF-8 (callers_file.cpp turns the file's own encoding into it and back);
// nothing but the names goes past ASCII, and names are taken and written as UTF-8.
#pragma once
#include <stddef.h>

enum {
    CALLER_NAME_SIZE = 64,          // 63 bytes of UTF-8 and the terminator
    CALLER_KEY_SIZE = 64,           // as the record's number field
    CALLERS_FILE_LIMIT = 1 << 20,   // a larger file is not read and not rewritten
    CALLERS_EDIT_ROOM = 256,        // what one edit may add to the text, at most
};

extern const char CallersFileName[];  // "callers.ini"
extern const char CallerNamesSection[];
extern const char CallerRulesSection[];
extern const char WithheldCallersKey[];

enum class CallerRule { None, NeverRing, LetThrough };

// What a caller's number is to the file: a number it can name and rule, the one entry for all
// who withhold their number, or nothing it can speak of (no number at all, letters, signs).
enum class CallerKind { Unknown, Number, Withheld };

struct CallerKey {
    CallerKind kind;
    char digits[CALLER_KEY_SIZE]; // the number without its separators; empty for the other kinds
};

// The key of a caller record's `number`. The exchange's markers ("P", "O") and the texts that
// replaced them (`privateText`, `unavailableText`, as loaded; empty ones match nothing) make
// the caller withheld; an empty number is unknown, so that switching caller ID off does not
// bring every call under the rule for withheld callers.
CallerKey MakeCallerKey(const char* number, const char* privateText, const char* unavailableText);

// "never" or "through", without regard to case and blanks around it; anything else is no rule.
CallerRule ParseCallerRule(const char* text, size_t length);
// The word written for a rule; null for no rule.
const char* CallerRuleWord(CallerRule rule);

struct CallerEntry {
    char name[CALLER_NAME_SIZE]; // empty: no name of the user's own
    CallerRule rule;
};

// What the file's `length` bytes say of `key`. Names are cut to 63 bytes, before a UTF-8
// sequence that would not fit whole, their control characters made blanks; one pair of quotes
// around a name is taken off, as profile files do.
CallerEntry FindCaller(const char* text, size_t length, const CallerKey& key);

// The text with `key`'s name set to `name` (cleaned and cut as FindCaller would take it; an
// empty name removes it), every other line kept byte for byte: all entries of the key in the
// section go, one new line goes at the end of the section's first block, and the section is
// added at the end when there is none. Where a removed line stood between a lone CR and a
// blank line, the CR becomes CR LF, so that the blank line stays one. Into `out` of `capacity` bytes (length +
// CALLERS_EDIT_ROOM is always enough); its length into `written`. False, with nothing to
// write, when the key has no name (not a number), when the text holds a zero byte (not a
// text file: rewriting it would damage it further) or when it would outgrow CALLERS_FILE_LIMIT.
bool PutCallerName(const char* text, size_t length, const CallerKey& key, const char* name, char* out,
                   size_t capacity, size_t* written);
// The same for the key's rule; CallerRule::None removes it. Withheld callers have a rule too.
bool PutCallerRule(const char* text, size_t length, const CallerKey& key, CallerRule rule, char* out,
                   size_t capacity, size_t* written);

// What a standing rule does to a call. The user's own outgoing call is never touched.
enum class CallerEffect { AsUsual, IgnoreAtOnce, LetThrough };
CallerEffect ChooseCallerEffect(bool outgoingCall, CallerRule rule);
// The trace line of an effect, a format that takes the caller's number; null for AsUsual.
const char* CallerEffectTrace(CallerEffect effect);
