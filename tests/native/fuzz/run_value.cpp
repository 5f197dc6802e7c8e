// The Run value from any host path into any room (on the heap at its exact size): the cleaned
// path is the path less one leading quote and its trailing blanks and quotes (a path of two
// characters or fewer as it is), cut to the room; the stored value is that, in quotes when it
// holds a blank and the room allows both, with the closing quote kept when the path is cut.
#include "inputs.h"
#include "ui/run_value_plain.h"
#include <vector>

static std::string Cleaned(const std::string& path)
{
    std::string text = path;
    if (text.size() > 2) {
        if (text[0] == '"')
            text.erase(0, 1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '"'))
            text.pop_back();
    }
    return text;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    size_t capacity = input.Take<uint16_t>() % 320;
    std::string path = input.TakeText();
    std::vector<char> out(capacity ? capacity : 1, '#');

    CleanRunPath(path.c_str(), out.data(), capacity);
    if (!capacity) {
        REQUIRE(out[0] == '#');
        FormatRunValue(path.c_str(), out.data(), capacity);
        REQUIRE(out[0] == '#');
        return 0;
    }
    const std::string cut = Cleaned(path).substr(0, capacity - 1);
    REQUIRE(Terminated(out.data(), capacity));
    REQUIRE(cut == out.data());

    std::fill(out.begin(), out.end(), '#');
    FormatRunValue(path.c_str(), out.data(), capacity);
    REQUIRE(Terminated(out.data(), capacity));
    std::string stored = cut;
    if (cut.find(' ') != std::string::npos && capacity >= 3)
        stored = "\"" + cut.substr(0, cut.size() < capacity - 3 ? cut.size() : capacity - 3) + "\"";
    REQUIRE(stored == out.data());
    return 0;
}
