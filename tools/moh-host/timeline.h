// One timeline of everything the plug-in did, in the order it happened: trace lines, driver
// requests, prompts and CreateMOH's return. Each entry is printed as it is recorded.
// Recorded from the host's main thread (trace, prompts) and the plug-in's thread (driver).
#pragma once
#include <stddef.h>
#include <string>

enum class EntryKind { Trace, Driver, Prompt, Exit };

struct Entry {
    EntryKind kind;
    std::string text;    // as printed, without the kind's prefix
    std::string message; // what expectations match: a trace line without its stamp
};

void InitTimeline();
void Record(EntryKind kind, const std::string& text);
// A line for a person (scenario steps, verdicts), serialised with the timeline's own lines.
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Off: entries are recorded but not printed (a soak's thousands of lines).
void SetTimelineEcho(bool echo);
// Forgets every entry; indices start at 0 again.
void DropTimeline();

size_t TimelineSize();
Entry TimelineEntry(size_t index);
// Index of the first entry of `kind` at or after `from` whose message matches `pattern`,
// or -1.
long FindEntry(EntryKind kind, const std::string& pattern, size_t from);
// Prints the entries from `from` on, for a failed expectation.
void DumpTimeline(size_t from);

const char* KindPrefix(EntryKind kind);
bool ParseKind(const std::string& word, EntryKind* kind);

// Whole-text match where '*' stands for any run of characters and '?' for any one.
bool GlobMatch(const char* pattern, const char* text);
// The message of a trace line: the text after a "hh:mm:ss,cc " stamp, or all of it.
std::string TraceMessage(const std::string& line);
