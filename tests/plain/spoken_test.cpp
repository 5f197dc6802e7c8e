// The words a screen reader is given for the alert, rule by rule: which seconds a clock
// announces, durations, callers, texts filled in, a caller line's value, names without access
// marks. Needs no window: it runs under Wine and natively.
#include "ui/spoken_plain.h"
#include <gtest/gtest.h>
#include <string>
#include <wchar.h>
#include <vector>

namespace {

const DurationWords English{L"%d minute", L"%d minutes", L"%d second", L"%d seconds"};
const DurationWords German{L"%d Minute", L"%d Minuten", L"%d Sekunde", L"%d Sekunden"};
const CallerWords Callers{L"Private", L"Out of area", L"Unknown caller",
                          L"a caller who withholds the number", L"a caller from out of area", L"an unknown caller"};

TEST(ClockAnnounces, EveryTenSecondsThenEachOfTheLastFive)
{
    std::vector<int> announced;
    for (int seconds = -2; seconds <= 125; ++seconds)
        if (ClockAnnounces(seconds))
            announced.push_back(seconds);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}), announced);
    EXPECT_TRUE(ClockAnnounces(2147483640));
}

TEST(ComposeDuration, MinutesAndSecondsEachInTheirNumber)
{
    const struct {
        int seconds;
        const DurationWords& words;
        const wchar_t* text;
    } rows[] = {
        {28, English, L"28 seconds"},      {1, English, L"1 second"},
        {0, English, L"0 seconds"},        {-5, English, L"0 seconds"},
        {60, English, L"1 minute"},        {61, English, L"1 minute 1 second"},
        {100, English, L"1 minute 40 seconds"}, {120, English, L"2 minutes"},
        {3599, English, L"59 minutes 59 seconds"},
        {100, German, L"1 Minute 40 Sekunden"}, {1, German, L"1 Sekunde"},
        {2147483647, English, L"35791394 minutes 7 seconds"},
    };
    for (const auto& row : rows) {
        wchar_t out[64];
        ComposeDuration(out, 64, row.seconds, row.words);
        EXPECT_EQ(std::wstring(row.text), out) << row.seconds;
    }
}

TEST(ComposeCaller, NameAndNumberOrTheWordsForACallerWithout)
{
    const struct {
        const wchar_t* name;
        const wchar_t* number;
        const wchar_t* caller;
    } rows[] = {
        {L"Jane Doe", L"5551234", L"Jane Doe, 5551234"},
        {L"", L"5551234", L"5551234"},
        {nullptr, L"5551234", L"5551234"},
        {L"Jane Doe", L"", L"Jane Doe"},
        {L"5551234", L"5551234", L"5551234"}, // the exchange's copy of the number as the name
        {L"Private", L"Private", L"a caller who withholds the number"},
        {L"P", L"p", L"a caller who withholds the number"},
        {L"Jane Doe", L"P", L"Jane Doe"},
        {L"", L"O", L"a caller from out of area"},
        {L"Out of area", L"Out of area", L"a caller from out of area"},
        {L"Unknown caller", L"", L"an unknown caller"},
        {L"", L"", L"an unknown caller"},
        {nullptr, nullptr, L"an unknown caller"},
        {L"Pat", L"PO", L"Pat, PO"}, // words that only start like a marker are the caller's
    };
    for (const auto& row : rows) {
        wchar_t out[80];
        ComposeCaller(out, 80, row.name, row.number, Callers);
        EXPECT_EQ(std::wstring(row.caller), out) << (row.name ? row.name : L"(null)") << " / "
                                                 << (row.number ? row.number : L"(null)");
    }
}

TEST(FillIn, PlaceholdersInOrderAndNothingElse)
{
    const wchar_t* two[] = {L"Jane %s Doe", L"30 seconds"};
    const struct {
        const wchar_t* pattern;
        int count;
        size_t capacity;
        const wchar_t* text;
    } rows[] = {
        {L"Incoming call from %s, %s to decide.", 2, 80, L"Incoming call from Jane %s Doe, 30 seconds to decide."},
        {L"%d%%: %s", 2, 80, L"Jane %s Doe%: 30 seconds"},
        {L"%s and %s and %s", 2, 80, L"Jane %s Doe and 30 seconds and "},
        {L"%x %", 2, 80, L"%x %"},
        {L"no values %s", 0, 80, L"no values "},
        {L"cut %s", 1, 8, L"cut Jan"},
        {L"", 2, 80, L""},
        {nullptr, 2, 80, L""},
    };
    for (const auto& row : rows) {
        wchar_t out[80];
        wmemset(out, L'#', 80);
        FillIn(out, row.capacity, row.pattern, two, row.count);
        EXPECT_EQ(std::wstring(row.text), out) << (row.pattern ? row.pattern : L"(null)");
    }
    wchar_t untouched = L'#';
    FillIn(&untouched, 0, L"%s", two, 1);
    EXPECT_EQ(L'#', untouched) << "no room: nothing written";
}

TEST(ShownCallerField, MarkersAsTheirWordsTheRestAsItStands)
{
    const struct {
        const wchar_t* field;
        const wchar_t* shown;
    } rows[] = {
        {L"P", L"Private"}, {L"p", L"Private"}, {L"O", L"Out of area"}, {L"o", L"Out of area"},
        {L"PO", L"PO"},     {L"Pat", L"Pat"},   {L"", L""},             {L"5551234", L"5551234"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(row.shown), ShownCallerField(row.field, L"Private", L"Out of area")) << row.field;
    EXPECT_EQ(nullptr, ShownCallerField(nullptr, L"Private", L"Out of area"));
}

TEST(LineValue, TheShownTextWithoutTheLinesLabel)
{
    const struct {
        const wchar_t* format;
        const wchar_t* shown;
        const wchar_t* value;
    } rows[] = {
        {L"Number: %s", L"Number: 5551234", L"5551234"},
        {L"%s", L"Jane Doe", L"Jane Doe"},
        {L"Nummer: %s", L"Nummer: 5551234", L"5551234"},
        {L"(%s)", L"(5551234)", L"5551234"},
        {L"Number: %s", L"Number: ", L""},
        {L"Number: %s", L"5551234", L"5551234"}, // another format's line is taken whole
        {L"Number: %s", L"Num", L"Num"},
        {L"Number", L"Number: 1", L"Number: 1"}, // a format without its placeholder
        {L"Date: %s", L"", L""},
        {L"Date: %s", nullptr, L""},
    };
    for (const auto& row : rows) {
        wchar_t out[40];
        LineValue(out, 40, row.format, row.shown);
        EXPECT_EQ(std::wstring(row.value), out) << row.format << " / " << (row.shown ? row.shown : L"(null)");
    }
}

TEST(AccessMarks, MarksGoAndDoubledOnesStayOnceTheMarkedKeyFound)
{
    const struct {
        const wchar_t* text;
        const wchar_t* name;
        wchar_t key;
    } rows[] = {
        {L"&Answer", L"Answer", L'A'}, {L"An&rufen", L"Anrufen", L'r'}, {L"Q&&A", L"Q&A", 0},
        {L"&&&Stay", L"&Stay", L'S'},  {L"end&", L"end", 0},            {L"", L"", 0},
        {L"Close", L"Close", 0},
    };
    for (const auto& row : rows) {
        wchar_t out[40];
        WithoutAccessMarks(out, 40, row.text);
        EXPECT_EQ(std::wstring(row.name), out) << row.text;
        EXPECT_EQ(row.key, AccessKey(row.text)) << row.text;
    }
    EXPECT_EQ(0, AccessKey(nullptr));
}

TEST(LabelName, TheLabelWithoutItsMarksAndItsClosingColon)
{
    const struct {
        const wchar_t* label;
        const wchar_t* name;
    } rows[] = {
        {L"&Name:", L"Name"},
        {L"&Warn before the hold ends:", L"Warn before the hold ends"},
        {L"Warnen, bevor die Haltezeit &endet:", L"Warnen, bevor die Haltezeit endet"},
        {L"&Callers", L"Callers"},          // no colon
        {L"Switch &keys: ", L"Switch keys"}, // a space after it
        {L"Time :", L"Time"},                // a space before it, as French writes it
        {L"Ratio 1:2", L"Ratio 1:2"},        // a colon inside stays
        {L"Two::", L"Two:"},                 // only the closing one goes
        {L":", L""},
        {L"", L""},
        {nullptr, L""},
    };
    for (const auto& row : rows) {
        wchar_t out[40];
        LabelName(out, 40, row.label);
        EXPECT_EQ(std::wstring(row.name), out) << (row.label ? row.label : L"(null)");
    }
    wchar_t cut[5];
    LabelName(cut, 5, L"&Name:");
    EXPECT_EQ(std::wstring(L"Name"), cut) << "the colon cut off already";
}

} // namespace
