// The recorder. A lock, because the driver writes from the plug-in's thread while the
// scenario reads from the main thread.
#include "timeline.h"
#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <vector>

static CRITICAL_SECTION Lock;
static std::vector<Entry> Entries;
static bool Echo = true;

struct Locked {
    Locked() { EnterCriticalSection(&Lock); }
    ~Locked() { LeaveCriticalSection(&Lock); }
};

void InitTimeline()
{
    InitializeCriticalSection(&Lock);
}

const char* KindPrefix(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Trace: return "trace";
    case EntryKind::Driver: return "driver";
    case EntryKind::Prompt: return "prompt";
    case EntryKind::Exit: return "exit";
    }
    return "?";
}

bool ParseKind(const std::string& word, EntryKind* kind)
{
    static const EntryKind kinds[] = {EntryKind::Trace, EntryKind::Driver, EntryKind::Prompt};
    for (EntryKind candidate : kinds)
        if (word == KindPrefix(candidate)) {
            *kind = candidate;
            return true;
        }
    return false;
}

std::string TraceMessage(const std::string& line)
{
    static const char shape[] = "99:99:99,99 ";
    if (line.size() < sizeof shape - 1)
        return line;
    for (size_t i = 0; i < sizeof shape - 1; ++i) {
        bool digit = line[i] >= '0' && line[i] <= '9';
        if (shape[i] == '9' ? !digit : line[i] != shape[i])
            return line;
    }
    return line.substr(sizeof shape - 1);
}

void Record(EntryKind kind, const std::string& text)
{
    Locked locked;
    Entries.push_back({kind, text, kind == EntryKind::Trace ? TraceMessage(text) : text});
    if (!Echo)
        return;
    if (kind == EntryKind::Exit)
        printf("host: %s\n", text.c_str());
    else
        printf("%s: %s\n", KindPrefix(kind), text.c_str());
    fflush(stdout);
}

void Say(const char* format, ...)
{
    Locked locked;
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    fputc('\n', stdout);
    fflush(stdout);
}

void SetTimelineEcho(bool echo)
{
    Locked locked;
    Echo = echo;
}

void DropTimeline()
{
    Locked locked;
    std::vector<Entry>().swap(Entries);
}

size_t TimelineSize()
{
    Locked locked;
    return Entries.size();
}

Entry TimelineEntry(size_t index)
{
    Locked locked;
    return Entries.at(index);
}

long FindEntry(EntryKind kind, const std::string& pattern, size_t from)
{
    Locked locked;
    for (size_t i = from; i < Entries.size(); ++i)
        if (Entries[i].kind == kind && GlobMatch(pattern.c_str(), Entries[i].message.c_str()))
            return static_cast<long>(i);
    return -1;
}

void DumpTimeline(size_t from)
{
    Locked locked;
    if (from >= Entries.size()) {
        printf("      (nothing recorded since the previous expectation)\n");
    } else {
        printf("      recorded since the previous expectation:\n");
        for (size_t i = from; i < Entries.size(); ++i)
            printf("      %4u %-6s %s\n", static_cast<unsigned>(i), KindPrefix(Entries[i].kind),
                   Entries[i].message.c_str());
    }
    fflush(stdout);
}

bool GlobMatch(const char* pattern, const char* text)
{
    // Iterative, with one backtrack point: the last '*' seen.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text) {
        if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (*pattern == '?' || *pattern == *text) {
            ++pattern;
            ++text;
        } else if (star) {
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return !*pattern;
}
