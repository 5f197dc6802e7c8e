// The screen reader's words from any texts into any room (on the heap at its exact size): the
// filled-in pattern, a caller line's value, a name without access marks and a label's name are
// what a plain model of each rule gives, cut to the room; an access key is one a mark stands before;
// durations and callers are terminated in it.
#include "inputs.h"
#include "ui/spoken_plain.h"
#include <vector>

namespace {

std::wstring Wide(const std::string& text)
{
    std::wstring wide;
    for (unsigned char c : text)
        wide += static_cast<wchar_t>(c);
    return wide;
}

std::wstring Cut(const std::wstring& text, size_t capacity)
{
    return text.substr(0, capacity - 1);
}

std::wstring FillInModel(const std::wstring& pattern, const std::wstring* values, int count)
{
    std::wstring out;
    int next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] == L'%') {
            out += L'%';
            ++i;
        } else if (pattern[i] == L'%' && i + 1 < pattern.size() && (pattern[i + 1] == L's' || pattern[i + 1] == L'd')) {
            if (next < count)
                out += values[next];
            ++next;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::wstring LineValueModel(const std::wstring& format, const std::wstring& shown)
{
    const size_t at = format.find(L"%s");
    if (at == std::wstring::npos)
        return shown;
    const std::wstring prefix = format.substr(0, at), suffix = format.substr(at + 2);
    if (prefix.size() + suffix.size() > shown.size() || shown.compare(0, prefix.size(), prefix) != 0 ||
        shown.compare(shown.size() - suffix.size(), suffix.size(), suffix) != 0)
        return shown;
    return shown.substr(prefix.size(), shown.size() - prefix.size() - suffix.size());
}

std::wstring MarksModel(const std::wstring& text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&') {
            if (i + 1 >= text.size() || text[i + 1] != L'&')
                continue;
            ++i;
        }
        out += text[i];
    }
    return out;
}

// The label's name from what is left of it in the room: its closing colon and the spaces round it go.
std::wstring LabelModel(std::wstring name)
{
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    if (!name.empty() && name.back() == L':')
        name.pop_back();
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    return name;
}

bool TerminatedWide(const wchar_t* text, size_t capacity)
{
    for (size_t i = 0; i < capacity; ++i)
        if (!text[i])
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    const size_t capacity = input.Take<uint8_t>() % 80 + 1;
    const int count = input.Take<uint8_t>() % 4;
    const int32_t seconds = input.Take<int32_t>();
    const std::wstring pattern = Wide(input.TakeText()), first = Wide(input.TakeText()), second = Wide(input.TakeText());
    const std::wstring values[] = {first, second, first};
    const wchar_t* valueTexts[] = {first.c_str(), second.c_str(), first.c_str()};

    std::vector<wchar_t> out(capacity, L'#');
    FillIn(out.data(), capacity, pattern.c_str(), valueTexts, count);
    REQUIRE(TerminatedWide(out.data(), capacity));
    REQUIRE(out.data() == Cut(FillInModel(pattern, values, count), capacity));

    LineValue(out.data(), capacity, pattern.c_str(), first.c_str());
    REQUIRE(out.data() == Cut(LineValueModel(pattern, first), capacity));

    WithoutAccessMarks(out.data(), capacity, first.c_str());
    REQUIRE(out.data() == Cut(MarksModel(first), capacity));
    LabelName(out.data(), capacity, first.c_str());
    REQUIRE(out.data() == LabelModel(Cut(MarksModel(first), capacity)));
    const size_t mark = first.find(L'&');
    const wchar_t key = AccessKey(first.c_str());
    REQUIRE(key == 0 || first.find(std::wstring(L"&") + key) != std::wstring::npos);
    REQUIRE(mark != std::wstring::npos || key == 0);

    const DurationWords durations{first.c_str(), second.c_str(), pattern.c_str(), L"%d s"};
    ComposeDuration(out.data(), capacity, seconds, durations);
    REQUIRE(TerminatedWide(out.data(), capacity));

    const CallerWords callers{L"Private", L"Out of area", L"Unknown caller", L"withheld", L"out of area", L"unknown"};
    ComposeCaller(out.data(), capacity, first.c_str(), second.c_str(), callers);
    REQUIRE(TerminatedWide(out.data(), capacity));
    REQUIRE(out[0] != 0 || capacity == 1);
    return 0;
}
