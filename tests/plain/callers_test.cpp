// The callers file's text, table by table: the keys of numbers, the rule words, lookups and
// edits of hostile contents, the file's encodings, the effect of a rule on a call; and the
// missed calls' count, tip and balloon. Needs no window: it runs under Wine and natively under the sanitizers.
#include "callers_tables.h"
#include "callerid/callers_plain.h"
#include "callerid/missed_calls_plain.h"
#include "../../resources/ids.h"
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

using namespace plain;

namespace {

const char* KindName(CallerKind kind)
{
    return kind == CallerKind::Number ? "number" : kind == CallerKind::Withheld ? "withheld" : "unknown";
}

// Exactly the file's bytes on the heap, so that a read past them shows.
CallerEntry Find(const std::string& file, const CallerKey& key)
{
    std::vector<char> bytes(file.begin(), file.end());
    return FindCaller(bytes.data(), bytes.size(), key);
}

struct Edited {
    bool done;
    std::string text;
};

// An edit into exactly the room the header promises is enough.
Edited Edit(const std::string& file, const CallerKey& key, EditKind kind, const char* name, CallerRule rule)
{
    std::vector<char> bytes(file.begin(), file.end());
    std::vector<char> out(file.size() + CALLERS_EDIT_ROOM);
    size_t written = 12345;
    bool done = kind == EditKind::Name
                    ? PutCallerName(bytes.data(), bytes.size(), key, name, out.data(), out.size(), &written)
                    : PutCallerRule(bytes.data(), bytes.size(), key, rule, out.data(), out.size(), &written);
    if (!done) {
        EXPECT_EQ(0u, written) << "a refused edit has nothing to write";
        return {false, ""};
    }
    return {true, std::string(out.data(), written)};
}

TEST(CallerKey, Table)
{
    for (const CallerKeyRow& row : CallerKeyRows()) {
        SCOPED_TRACE(row.situation);
        CallerKey key = KeyOf(row.number);
        EXPECT_STREQ(KindName(row.kind), KindName(key.kind));
        EXPECT_EQ(row.digits, key.digits);
    }
}

// A text missing from the resource module is empty: it must not make every caller without a
// number a withheld one, nor may a missing marker text make "Private" a number.
TEST(CallerKey, EmptyOrMissingMarkerTextsMatchNothing)
{
    EXPECT_EQ(CallerKind::Unknown, MakeCallerKey("", "", "").kind);
    EXPECT_EQ(CallerKind::Unknown, MakeCallerKey("Private", "", nullptr).kind);
    EXPECT_EQ(CallerKind::Withheld, MakeCallerKey("p", "", nullptr).kind);
    EXPECT_EQ(CallerKind::Unknown, MakeCallerKey(nullptr, PrivateText, UnavailableText).kind);
}

TEST(CallerRule, WordsBothWays)
{
    for (const CallerRuleRow& row : CallerRuleRows()) {
        std::vector<char> bytes(row.text.begin(), row.text.end());
        EXPECT_EQ(row.rule, ParseCallerRule(bytes.data(), bytes.size())) << "\"" << row.text << "\"";
    }
    EXPECT_EQ(CallerRule::None, ParseCallerRule(nullptr, 5));
    for (CallerRule rule : {CallerRule::NeverRing, CallerRule::LetThrough}) {
        const char* word = CallerRuleWord(rule);
        ASSERT_NE(nullptr, word);
        EXPECT_EQ(rule, ParseCallerRule(word, strlen(word)));
    }
    EXPECT_EQ(nullptr, CallerRuleWord(CallerRule::None));
}

TEST(FindCaller, Table)
{
    for (const FindCallerRow& row : FindCallerRows()) {
        SCOPED_TRACE(row.situation);
        CallerEntry entry = Find(row.file, KeyOf(row.number));
        EXPECT_EQ(row.name, entry.name);
        EXPECT_EQ(row.rule, entry.rule);
    }
}

TEST(PutCaller, Table)
{
    for (const EditCallerRow& row : EditCallerRows()) {
        SCOPED_TRACE(row.situation);
        Edited edited = Edit(row.before, KeyOf(row.number), row.edit, row.name.c_str(), row.rule);
        EXPECT_EQ(row.done, edited.done);
        EXPECT_EQ(row.after, edited.text);
    }
}

// Whatever a file held, an edit of one caller reads back as written, and nobody else's name or
// rule changes: every table file against every table number, with hostile names.
TEST(PutCaller, ReadsBackAndLeavesEveryoneElse)
{
    std::vector<std::string> numbers = {"0301234567", "030 1234567", "1", "5", "+49301234567", "Private", "O"};
    struct Change {
        EditKind kind;
        const char* name;
        CallerRule rule;
        const char* readBack;
    };
    const Change changes[] = {
        {EditKind::Name, "Aunt Jo", CallerRule::None, "Aunt Jo"},
        {EditKind::Name, " \"[Rules]\" ", CallerRule::None, "\"[Rules]\""},
        {EditKind::Name, "a=b;c\r\n0301234567=never", CallerRule::None, "a=b;c  0301234567=never"},
        {EditKind::Name, "", CallerRule::None, ""},
        {EditKind::Rule, nullptr, CallerRule::NeverRing, nullptr},
        {EditKind::Rule, nullptr, CallerRule::LetThrough, nullptr},
        {EditKind::Rule, nullptr, CallerRule::None, nullptr},
    };
    for (const FindCallerRow& row : FindCallerRows()) {
        if (row.file.find('\0') != std::string::npos)
            continue; // refused, as the edit table shows
        for (const std::string& number : numbers) {
            CallerKey key = KeyOf(number);
            for (const Change& change : changes) {
                Edited edited = Edit(row.file, key, change.kind, change.name, change.rule);
                SCOPED_TRACE(std::string(row.situation) + ", " + number + ", " +
                             (change.name ? change.name : CallerRuleWord(change.rule) ? CallerRuleWord(change.rule) : "no rule"));
                bool nameless = change.kind == EditKind::Name && key.kind != CallerKind::Number;
                ASSERT_EQ(!nameless, edited.done);
                if (!edited.done)
                    continue;
                CallerEntry before = Find(row.file, key), after = Find(edited.text, key);
                if (change.kind == EditKind::Name) {
                    EXPECT_STREQ(change.readBack, after.name);
                    EXPECT_EQ(before.rule, after.rule);
                } else {
                    EXPECT_EQ(change.rule, after.rule);
                    EXPECT_STREQ(before.name, after.name);
                }
                for (const std::string& other : numbers) {
                    CallerKey otherKey = KeyOf(other);
                    if (otherKey.kind == key.kind && strcmp(otherKey.digits, key.digits) == 0)
                        continue;
                    CallerEntry was = Find(row.file, otherKey), is = Find(edited.text, otherKey);
                    EXPECT_STREQ(was.name, is.name) << other;
                    EXPECT_EQ(was.rule, is.rule) << other;
                }
            }
        }
    }
}

// The file never grows past what the reader takes, and an edit never writes past its room.
TEST(PutCaller, StaysWithinTheLimitAndTheRoom)
{
    CallerKey key = KeyOf("0301234567");
    std::string comment = "; " + std::string(CALLERS_FILE_LIMIT - 100, 'c') + "\r\n";
    Edited fits = Edit(comment, key, EditKind::Name, "Mum", CallerRule::None);
    EXPECT_TRUE(fits.done);
    EXPECT_EQ("Mum", std::string(Find(fits.text, key).name));

    std::string full = "; " + std::string(CALLERS_FILE_LIMIT - 20, 'c') + "\r\n";
    EXPECT_FALSE(Edit(full, key, EditKind::Name, "Mum", CallerRule::None).done) << "would outgrow the limit";
    std::string over = std::string(CALLERS_FILE_LIMIT + 1, ';');
    EXPECT_FALSE(Edit(over, key, EditKind::Rule, nullptr, CallerRule::None).done) << "larger than a callers file";

    char out[20];
    memset(out, '#', sizeof out);
    size_t written = 99;
    EXPECT_FALSE(PutCallerName("", 0, key, "a name longer than the room", out, 10, &written));
    EXPECT_EQ(0u, written);
    EXPECT_EQ(std::string(10, '#'), std::string(out + 10, 10)) << "nothing written past the room";
}

const char* EncodingName(CallersEncoding encoding)
{
    switch (encoding) {
    case CallersEncoding::Ansi:
        return "ANSI";
    case CallersEncoding::Utf8:
        return "UTF-8";
    case CallersEncoding::Utf8Bom:
        return "UTF-8 with its mark";
    case CallersEncoding::Utf16Le:
        return "UTF-16 LE";
    }
    return "?";
}

// Each file's bytes are taken for the right encoding, give the right text, and that text
// written back in the same encoding gives the same bytes.
TEST(CallersEncoding, Table)
{
    for (const CallersEncodingRow& row : CallersEncodingRows()) {
        SCOPED_TRACE(row.situation);
        std::vector<char> bytes(row.bytes.begin(), row.bytes.end());
        CallersEncoding encoding = CallersEncoding::Ansi;
        bool known = DetectCallersEncoding(bytes.data(), bytes.size(), &encoding);
        ASSERT_EQ(row.known, known);
        if (!known)
            continue;
        EXPECT_STREQ(EncodingName(row.encoding), EncodingName(encoding));

        std::vector<char> text(2 * bytes.size() + 1);
        size_t length = 99;
        bool decoded = DecodeCallersText(bytes.data(), bytes.size(), encoding, text.data(), text.size(), &length);
        EXPECT_EQ(row.decodes, decoded);
        if (!decoded) {
            EXPECT_EQ(0u, length);
            continue;
        }
        EXPECT_EQ(row.text, std::string(text.data(), length));
        EXPECT_TRUE(IsUtf8(text.data(), length));

        std::vector<char> back(2 * length + 3);
        size_t backLength = 0;
        ASSERT_TRUE(EncodeCallersText(text.data(), length, encoding, back.data(), back.size(), &backLength));
        std::string again = row.bytes.empty() ? "\xEF\xBB\xBF" : row.bytes; // a new file gets its mark
        EXPECT_TRUE(again == std::string(back.data(), backLength)) << "not the same bytes again";
    }
}

// Text that is not UTF-8 (a name typed in another code page) is never written as UTF-8 or
// UTF-16; and no conversion writes past its room.
TEST(CallersEncoding, RefusesWhatIsNotUtf8AndStaysInItsRoom)
{
    const std::string ansi = "1=M\xFCller\r\n";
    char out[64];
    size_t written = 99;
    for (CallersEncoding encoding : {CallersEncoding::Utf8, CallersEncoding::Utf8Bom, CallersEncoding::Utf16Le}) {
        EXPECT_FALSE(EncodeCallersText(ansi.data(), ansi.size(), encoding, out, sizeof out, &written))
            << EncodingName(encoding);
        EXPECT_EQ(0u, written);
    }
    EXPECT_FALSE(EncodeCallersText("A", 1, CallersEncoding::Ansi, out, sizeof out, &written)) << "needs the code page";

    const std::string text = "M\xC3\xBCller";
    for (size_t room = 0; room < 2 * text.size() + 3; ++room) {
        std::vector<char> buffer(room + 4, '#');
        bool fits = EncodeCallersText(text.data(), text.size(), CallersEncoding::Utf16Le, buffer.data(), room, &written);
        EXPECT_EQ(room >= 2 + 2 * 6, fits) << room;
        EXPECT_EQ("####", std::string(buffer.data() + room, 4)) << "written past a room of " << room;
    }
}

TEST(CallerEffect, RulesTouchIncomingCallsOnly)
{
    static const struct {
        bool outgoing;
        CallerRule rule;
        CallerEffect effect;
    } cases[] = {
        {false, CallerRule::None, CallerEffect::AsUsual},
        {false, CallerRule::NeverRing, CallerEffect::IgnoreAtOnce},
        {false, CallerRule::LetThrough, CallerEffect::LetThrough},
        {true, CallerRule::None, CallerEffect::AsUsual},
        {true, CallerRule::NeverRing, CallerEffect::AsUsual},
        {true, CallerRule::LetThrough, CallerEffect::AsUsual},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.effect, ChooseCallerEffect(c.outgoing, c.rule)) << c.outgoing << " " << static_cast<int>(c.rule);
    EXPECT_EQ(nullptr, CallerEffectTrace(CallerEffect::AsUsual));
    EXPECT_STRNE(CallerEffectTrace(CallerEffect::IgnoreAtOnce), CallerEffectTrace(CallerEffect::LetThrough));
}

TEST(MissedCalls, EachCallCountsOnce)
{
    MissedCalls missed{};
    EXPECT_TRUE(CountMissedCall(missed, 0)) << "the first call may be call 0";
    EXPECT_FALSE(CountMissedCall(missed, 0)) << "the same call again: no second balloon";
    EXPECT_TRUE(CountMissedCall(missed, 7));
    EXPECT_EQ(2, missed.count);
    EXPECT_EQ(IDS_MISSED_CALLS, MissedCallsStringId(missed.count));

    ClearMissedCalls(missed);
    EXPECT_EQ(0, missed.count);
    EXPECT_FALSE(CountMissedCall(missed, 7)) << "a call counted before the log was opened stays counted";
    EXPECT_TRUE(CountMissedCall(missed, 8));
    EXPECT_EQ(1, missed.count);
    EXPECT_EQ(IDS_MISSED_CALL, MissedCallsStringId(missed.count));

    missed.count = INT32_MAX;
    EXPECT_TRUE(CountMissedCall(missed, 9));
    EXPECT_EQ(INT32_MAX, missed.count) << "the count stops at its maximum";
}

// What `compose` leaves in `capacity` bytes, with a check that it wrote nothing past them.
template <class Compose> std::string Composed(size_t capacity, Compose compose)
{
    std::vector<char> out(capacity + 8, '#');
    compose(out.data(), capacity);
    EXPECT_EQ(std::string(8, '#'), std::string(out.data() + capacity, 8)) << "written past its room";
    return std::string(out.data(), strnlen(out.data(), capacity));
}

TEST(MissedCalls, TrayTipTable)
{
    for (const TipRow& row : TipRows()) {
        SCOPED_TRACE(row.situation);
        EXPECT_EQ(row.tip, Composed(TRAY_TIP_SIZE, [&](char* out, size_t capacity) {
                      ComposeTrayTip(out, capacity, row.title.c_str(), row.missed.c_str());
                  }));
    }
    EXPECT_EQ("", Composed(1, [](char* out, size_t capacity) { ComposeTrayTip(out, capacity, "Ovira", "2 missed calls"); }));
    EXPECT_EQ("", Composed(0, [](char* out, size_t capacity) { ComposeTrayTip(out, capacity, "Ovira", "2 missed calls"); }))
        << "no room: nothing written";
    EXPECT_EQ("", Composed(TRAY_TIP_SIZE, [](char* out, size_t capacity) { ComposeTrayTip(out, capacity, nullptr, nullptr); }));
}

TEST(MissedCalls, BalloonTable)
{
    for (const BalloonRow& row : BalloonRows()) {
        SCOPED_TRACE(row.situation);
        EXPECT_EQ(row.text, Composed(BALLOON_TEXT_SIZE, [&](char* out, size_t capacity) {
                      ComposeMissedBalloon(out, capacity, row.number.c_str(), row.name.c_str());
                  }));
    }
}

} // namespace
