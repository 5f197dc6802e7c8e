// The callers file of any bytes: a lookup gives a terminated name of 63 bytes at most
// without control characters; an edit of one caller reads back as written (against a model
// of how a typed name is stored), leaves the caller's other half and a second caller alone,
// changes nothing more when made twice, keeps UTF-8 text UTF-8, and forgetting the caller
// after it gives what forgetting the caller before it gave. The file's bytes in any encoding
// the file is read in give UTF-8 text that is written back as the same bytes.
#include "inputs.h"
#include "callerid/callers_plain.h"
#include "callerid/callers_encoding_plain.h"
#include <vector>

// The input: the caller's number, a typed name and a second caller's number (each up to its
// zero), one byte choosing the edit, then the file.
struct CallersInput {
    std::string number, name, other;
    uint8_t edit;
    std::string file;
};

static CallersInput Read(FuzzInput input)
{
    CallersInput in;
    in.number = input.TakeText();
    in.name = input.TakeText();
    in.other = input.TakeText();
    in.edit = input.Take<uint8_t>();
    in.file = input.Rest();
    return in;
}

static std::string StoredName(const std::string& typed)
{
    std::string name;
    for (char c : typed)
        name += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? "" : name.substr(first);
    if (name.size() > 63) {
        // Cut before a UTF-8 sequence that would not fit whole, looking back three bytes at most.
        size_t cut = 63;
        for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80; ++back)
            --cut;
        name = name.substr(0, cut);
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

static void CheckEntry(const CallerEntry& entry)
{
    REQUIRE(Terminated(entry.name, sizeof entry.name));
    for (const char* p = entry.name; *p; ++p)
        REQUIRE(static_cast<unsigned char>(*p) >= 0x20 && *p != 0x7f);
    REQUIRE(entry.rule == CallerRule::None || entry.rule == CallerRule::NeverRing ||
            entry.rule == CallerRule::LetThrough);
}

static void CheckKey(const CallerKey& key)
{
    REQUIRE(Terminated(key.digits, sizeof key.digits));
    if (key.kind != CallerKind::Number) {
        REQUIRE(key.digits[0] == '\0');
        return;
    }
    REQUIRE(key.digits[0] != '\0');
    for (const char* p = key.digits; *p; ++p)
        REQUIRE((*p >= '0' && *p <= '9') || *p == '+' || *p == '*' || *p == '#');
}

static CallerEntry Find(const std::string& text, const CallerKey& key)
{
    std::vector<char> bytes(text.begin(), text.end());
    CallerEntry entry = FindCaller(bytes.data(), bytes.size(), key);
    CheckEntry(entry);
    return entry;
}

// One edit into exactly the room the header promises; false when it refused.
static bool Edit(const std::string& text, const CallerKey& key, bool name, const std::string& typed,
                 CallerRule rule, std::string& result)
{
    std::vector<char> bytes(text.begin(), text.end());
    std::vector<char> out(text.size() + CALLERS_EDIT_ROOM);
    size_t written = 1;
    bool done = name ? PutCallerName(bytes.data(), bytes.size(), key, typed.c_str(), out.data(), out.size(), &written)
                     : PutCallerRule(bytes.data(), bytes.size(), key, rule, out.data(), out.size(), &written);
    REQUIRE(written <= out.size());
    if (!done)
        REQUIRE(written == 0);
    result.assign(out.data(), written);
    return done;
}

static bool SameKey(const CallerKey& a, const CallerKey& b)
{
    return a.kind == b.kind && strcmp(a.digits, b.digits) == 0;
}

static bool Utf8(const std::string& text)
{
    return IsUtf8(text.data(), text.size());
}

static void CheckEncoding(const std::string& file)
{
    CallersEncoding encoding;
    // An empty file is taken as a new one, which gets its mark.
    if (file.empty() || !DetectCallersEncoding(file.data(), file.size(), &encoding) || encoding == CallersEncoding::Ansi)
        return;
    std::vector<char> text(2 * file.size() + 1);
    size_t length = 1;
    if (!DecodeCallersText(file.data(), file.size(), encoding, text.data(), text.size(), &length)) {
        REQUIRE(length == 0);
        return;
    }
    REQUIRE(length <= text.size());
    REQUIRE(IsUtf8(text.data(), length));
    std::vector<char> back(2 * length + 3);
    size_t backLength = 0;
    REQUIRE(EncodeCallersText(text.data(), length, encoding, back.data(), back.size(), &backLength));
    REQUIRE(std::string(back.data(), backLength) == file);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CallersInput in = Read(FuzzInput{data, size});
    CheckEncoding(in.file);
    CallerKey key = MakeCallerKey(in.number.c_str(), "Private", "Out of area");
    CallerKey other = MakeCallerKey(in.other.c_str(), "Private", "Out of area");
    CheckKey(key);
    CheckKey(other);

    bool nameEdit = (in.edit & 1) != 0;
    CallerRule rule = static_cast<CallerRule>((in.edit >> 1) % 3);
    bool refusable = in.file.find('\0') != std::string::npos || key.kind == CallerKind::Unknown ||
                     (nameEdit && key.kind != CallerKind::Number);

    CallerEntry before = Find(in.file, key), otherBefore = Find(in.file, other);
    std::string edited;
    bool done = Edit(in.file, key, nameEdit, in.name, rule, edited);
    REQUIRE(done == !refusable);
    if (!done)
        return 0;

    CallerEntry after = Find(edited, key);
    if (nameEdit) {
        REQUIRE(StoredName(in.name) == after.name);
        REQUIRE(before.rule == after.rule);
    } else {
        REQUIRE(rule == after.rule);
        REQUIRE(strcmp(before.name, after.name) == 0);
    }
    if (!SameKey(key, other)) {
        CallerEntry otherAfter = Find(edited, other);
        REQUIRE(strcmp(otherBefore.name, otherAfter.name) == 0);
        REQUIRE(otherBefore.rule == otherAfter.rule);
    }
    std::string twice;
    REQUIRE(Edit(edited, key, nameEdit, in.name, rule, twice));
    REQUIRE(twice == edited);
    if (Utf8(in.file) && Utf8(in.name))
        REQUIRE(Utf8(edited));

    // Where the caller had an entry, the edit took its place: forgetting the caller then
    // leaves every other line as forgetting it at first did, blank lines among them.
    std::string forgotten, forgottenAfter;
    REQUIRE(Edit(in.file, key, nameEdit, "", CallerRule::None, forgotten));
    if (forgotten != in.file) {
        REQUIRE(Edit(edited, key, nameEdit, "", CallerRule::None, forgottenAfter));
        REQUIRE(forgottenAfter == forgotten);
    }
    return 0;
}
