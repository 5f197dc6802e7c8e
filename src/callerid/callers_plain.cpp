// Looking up and editing the callers file's text: one line scanner serves both, so that an
// edit reads the file exactly as a lookup does.
#include "callers_plain.h"
#include "callers_encoding_plain.h"
#include <string.h>

const char CallersFileName[] = "callers.ini";
const char CallerNamesSection[] = "Names";
const char CallerRulesSection[] = "Rules";
const char WithheldCallersKey[] = "Withheld";

namespace {

struct Span {
    const char* p;
    size_t n;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

Span Trim(Span s)
{
    while (s.n && IsBlank(s.p[0]))
        ++s.p, --s.n;
    while (s.n && IsBlank(s.p[s.n - 1]))
        --s.n;
    return s;
}

bool SameWord(Span s, const char* word)
{
    size_t n = strlen(word);
    if (s.n != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (Lower(s.p[i]) != Lower(word[i]))
            return false;
    return true;
}

// Blanks and the signs people write between groups of digits.
bool IsSeparator(char c) { return IsBlank(c) || c == '-' || c == '.' || c == '/' || c == '(' || c == ')'; }
bool IsDialled(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#'; }

// The number's dialled characters into `digits`; false for an empty number, a number with
// anything else in it, or one too long for the record's field.
bool NormaliseNumber(Span s, char (&digits)[CALLER_KEY_SIZE])
{
    size_t n = 0;
    for (size_t i = 0; i < s.n; ++i) {
        char c = s.p[i];
        if (IsSeparator(c))
            continue;
        if (!IsDialled(c) || n + 1 >= CALLER_KEY_SIZE)
            return false;
        digits[n++] = c;
    }
    digits[n] = '\0';
    return n > 0;
}

enum class LineKind { Other, Section, Entry };

struct Line {
    const char* begin;
    const char* end;  // before the line end
    const char* next; // after the line end
    LineKind kind;
    Span name;  // the section's name or the entry's key, trimmed
    Span value; // the entry's value, trimmed
};

// The next line of [at, stop): "\r\n", "\n" and a lone "\r" end a line.
bool NextLine(const char*& at, const char* stop, Line& line)
{
    if (at >= stop)
        return false;
    line.begin = at;
    const char* p = at;
    while (p < stop && *p != '\r' && *p != '\n')
        ++p;
    line.end = p;
    if (p < stop && *p == '\r')
        ++p;
    if (p < stop && *p == '\n')
        ++p;
    line.next = at = p;

    line.kind = LineKind::Other;
    Span whole = Trim({line.begin, static_cast<size_t>(line.end - line.begin)});
    if (whole.n == 0 || whole.p[0] == ';')
        return true;
    if (whole.p[0] == '[') {
        const void* close = memchr(whole.p, ']', whole.n);
        if (close) {
            line.kind = LineKind::Section;
            line.name = Trim({whole.p + 1, static_cast<size_t>(static_cast<const char*>(close) - whole.p - 1)});
        }
        return true;
    }
    const void* equals = memchr(whole.p, '=', whole.n);
    if (equals) {
        const char* e = static_cast<const char*>(equals);
        line.kind = LineKind::Entry;
        line.name = Trim({whole.p, static_cast<size_t>(e - whole.p)});
        line.value = Trim({e + 1, static_cast<size_t>(whole.p + whole.n - e - 1)});
    }
    return true;
}

// Notepad starts a file it saves as UTF-8 with these bytes.
size_t ByteOrderMark(const char* text, size_t length)
{
    return length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

enum class Section { Other, Names, Rules };

Section SectionOf(Span name)
{
    if (SameWord(name, CallerNamesSection))
        return Section::Names;
    if (SameWord(name, CallerRulesSection))
        return Section::Rules;
    return Section::Other;
}

// Whether an entry's key in `section` speaks of `key`. Names are for numbers only.
bool KeyMatches(Section section, Span fileKey, const CallerKey& key)
{
    if (key.kind == CallerKind::Withheld)
        return section == Section::Rules && SameWord(fileKey, WithheldCallersKey);
    if (key.kind != CallerKind::Number || section == Section::Other)
        return false;
    char digits[CALLER_KEY_SIZE];
    return NormaliseNumber(fileKey, digits) && strcmp(digits, key.digits) == 0;
}

// A name as the file holds it (already trimmed): one pair of quotes off, cut to 63 bytes
// before a letter that would not fit whole, control characters made blanks.
void TakeName(Span value, char (&name)[CALLER_NAME_SIZE])
{
    if (value.n >= 2 && value.p[0] == '"' && value.p[value.n - 1] == '"')
        value = {value.p + 1, value.n - 2};
    size_t n = Utf8CutLength(value.p, value.n, CALLER_NAME_SIZE - 1);
    for (size_t i = 0; i < n; ++i)
        name[i] = IsControl(value.p[i]) ? ' ' : value.p[i];
    name[n] = '\0';
}

// The name a person typed as it is stored: control characters made blanks, blanks off its
// ends, cut to 63 bytes as TakeName cuts, and the blanks the cut left off again.
void CleanName(const char* typed, char (&name)[CALLER_NAME_SIZE])
{
    const char* p = typed ? typed : "";
    while (*p && (IsBlank(*p) || IsControl(*p)))
        ++p;
    size_t n = Utf8CutLength(p, strnlen(p, CALLER_NAME_SIZE), CALLER_NAME_SIZE - 1);
    for (size_t i = 0; i < n; ++i)
        name[i] = IsControl(p[i]) ? ' ' : p[i];
    while (n && IsBlank(name[n - 1]))
        --n;
    name[n] = '\0';
}

// Bytes appended to a buffer that never overflows; once full, every later append fails too.
struct Output {
    char* out;
    size_t capacity;
    size_t length;
    bool full;

    void Put(const char* p, size_t n)
    {
        if (full || n > capacity - length) {
            full = true;
            return;
        }
        if (n == 0)
            return;
        memcpy(out + length, p, n);
        length += n;
    }
    void Put(const char* text) { Put(text, strlen(text)); }
    // A line of the file. Where a line between a lone CR and a line starting with its LF went,
    // the two would read as one CR LF and the blank line would be lost: the CR gets an LF of
    // its own.
    void PutLine(const char* p, size_t n)
    {
        if (n && p[0] == '\n' && length && out[length - 1] == '\r')
            Put("\n", 1);
        Put(p, n);
    }
    void PutEntry(const char* key, const char* value, Span lineEnd = {"\r\n", 2})
    {
        Put(key);
        Put("=");
        Put(value);
        Put(lineEnd.p, lineEnd.n);
    }
};

// Removes every entry of `key` in `section` and, when `value` is given, puts "key=value" in
// the place of the first of them, or else at the end of the section's first block (behind its
// last entry, or its heading), or else in a new section at the end.
bool EditEntry(const char* text, size_t length, Section section, const CallerKey& key, const char* value,
               char* out, size_t capacity, size_t* written)
{
    *written = 0;
    if (length > CALLERS_FILE_LIMIT || (length && memchr(text, '\0', length)))
        return false;
    const char* keyText = key.kind == CallerKind::Withheld ? WithheldCallersKey : key.digits;
    const char* sectionName = section == Section::Names ? CallerNamesSection : CallerRulesSection;
    const char* stop = text + length;
    const char* start = text + ByteOrderMark(text, length);
    auto isKeys = [&](const Line& line, Section current) {
        return line.kind == LineKind::Entry && current == section && KeyMatches(section, line.name, key);
    };

    const char* replaceAt = nullptr;
    const char* insertAfter = nullptr;
    bool lineEndMissing = false;
    Section current = Section::Other;
    int blocks = 0;
    Line line;
    for (const char* at = start; NextLine(at, stop, line);) {
        if (line.kind == LineKind::Section) {
            current = SectionOf(line.name);
            blocks += current == section;
        }
        if (isKeys(line, current)) {
            if (!replaceAt)
                replaceAt = line.begin;
        } else if (current == section && blocks == 1 && line.kind != LineKind::Other) {
            insertAfter = line.next;
            lineEndMissing = line.next == line.end;
        }
    }
    if (!value)
        replaceAt = insertAfter = nullptr;
    else if (replaceAt)
        insertAfter = nullptr;

    Output o{out, capacity, 0, false};
    o.Put(text, static_cast<size_t>(start - text));
    current = Section::Other;
    for (const char* at = start; NextLine(at, stop, line);) {
        if (line.kind == LineKind::Section)
            current = SectionOf(line.name);
        if (isKeys(line, current)) {
            // The entry keeps its place and its line end.
            if (line.begin == replaceAt)
                o.PutEntry(keyText, value, {line.end, static_cast<size_t>(line.next - line.end)});
            continue;
        }
        o.PutLine(line.begin, static_cast<size_t>(line.next - line.begin));
        if (line.next == insertAfter) {
            if (lineEndMissing)
                o.Put("\r\n");
            o.PutEntry(keyText, value);
        }
    }
    if (value && !replaceAt && !insertAfter) {
        if (o.length > static_cast<size_t>(start - text)) {
            char last = o.out[o.length - 1];
            if (last != '\n' && last != '\r')
                o.Put("\r\n");
            o.Put("\r\n");
        }
        o.Put("[");
        o.Put(sectionName);
        o.Put("]\r\n");
        o.PutEntry(keyText, value);
    }
    if (o.full || o.length > CALLERS_FILE_LIMIT)
        return false;
    *written = o.length;
    return true;
}

} // namespace

CallerKey MakeCallerKey(const char* number, const char* privateText, const char* unavailableText)
{
    CallerKey key{};
    if (!number)
        return key;
    Span s = Trim({number, strnlen(number, 256)});
    const char* markers[] = {"P", "O", privateText, unavailableText};
    for (const char* marker : markers) {
        if (marker && *marker && SameWord(s, marker)) {
            key.kind = CallerKind::Withheld;
            return key;
        }
    }
    if (NormaliseNumber(s, key.digits))
        key.kind = CallerKind::Number;
    else
        key.digits[0] = '\0';
    return key;
}

static const struct {
    CallerRule rule;
    const char* word;
} RuleWords[] = {
    {CallerRule::NeverRing, "never"},
    {CallerRule::LetThrough, "through"},
};

CallerRule ParseCallerRule(const char* text, size_t length)
{
    Span s = Trim({text, text ? length : 0});
    for (const auto& r : RuleWords)
        if (SameWord(s, r.word))
            return r.rule;
    return CallerRule::None;
}

const char* CallerRuleWord(CallerRule rule)
{
    for (const auto& r : RuleWords)
        if (r.rule == rule)
            return r.word;
    return nullptr;
}

CallerEntry FindCaller(const char* text, size_t length, const CallerKey& key)
{
    CallerEntry entry{};
    if (!text || key.kind == CallerKind::Unknown)
        return entry;
    bool named = false, ruled = false;
    Section current = Section::Other;
    const char* stop = text + length;
    Line line;
    for (const char* at = text + ByteOrderMark(text, length); NextLine(at, stop, line);) {
        if (line.kind == LineKind::Section) {
            current = SectionOf(line.name);
            continue;
        }
        if (line.kind != LineKind::Entry || !KeyMatches(current, line.name, key))
            continue;
        if (current == Section::Names && !named) {
            TakeName(line.value, entry.name);
            named = true;
        } else if (current == Section::Rules && !ruled) {
            entry.rule = ParseCallerRule(line.value.p, line.value.n);
            ruled = true;
        }
    }
    return entry;
}

bool PutCallerName(const char* text, size_t length, const CallerKey& key, const char* name, char* out,
                   size_t capacity, size_t* written)
{
    *written = 0;
    if (key.kind != CallerKind::Number)
        return false;
    char clean[CALLER_NAME_SIZE];
    CleanName(name, clean);
    // A name in quotes would lose them to the reader: it keeps them inside a pair of its own.
    char quoted[CALLER_NAME_SIZE + 2];
    size_t n = strlen(clean);
    const char* value = clean;
    if (n >= 2 && clean[0] == '"' && clean[n - 1] == '"') {
        quoted[0] = '"';
        memcpy(quoted + 1, clean, n);
        quoted[n + 1] = '"';
        quoted[n + 2] = '\0';
        value = quoted;
    }
    return EditEntry(text, length, Section::Names, key, n ? value : nullptr, out, capacity, written);
}

bool PutCallerRule(const char* text, size_t length, const CallerKey& key, CallerRule rule, char* out,
                   size_t capacity, size_t* written)
{
    *written = 0;
    if (key.kind == CallerKind::Unknown)
        return false;
    return EditEntry(text, length, Section::Rules, key, CallerRuleWord(rule), out, capacity, written);
}

CallerEffect ChooseCallerEffect(bool outgoingCall, CallerRule rule)
{
    if (outgoingCall)
        return CallerEffect::AsUsual;
    switch (rule) {
    case CallerRule::NeverRing:
        return CallerEffect::IgnoreAtOnce;
    case CallerRule::LetThrough:
        return CallerEffect::LetThrough;
    default:
        return CallerEffect::AsUsual;
    }
}

const char* CallerEffectTrace(CallerEffect effect)
{
    switch (effect) {
    case CallerEffect::IgnoreAtOnce:
        return "Callers file: never ring for %s";
    case CallerEffect::LetThrough:
        return "Callers file: let %s through";
    default:
        return nullptr;
    }
}
