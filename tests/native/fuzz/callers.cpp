// The callers file of any bytes: a lookup gives a terminated name of 63 characters at most
// without control characters; an edit of one caller reads back as written (against a model
// of how a typed name is stored), leaves the caller's other half and a second caller alone,
// and changes nothing more when made twice.
#include "inputs.h"
#include "callerid/callers.h"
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
    name = name.substr(0, 63);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CallersInput in = Read(FuzzInput{data, size});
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
    return 0;
}
