// The call-log viewer holding ten callers, opened by the plug-in's own ShowCallLog over a log
// file in the format the plug-in writes.
#include "render.h"
#include "thread_windows.h"
#include "../../resources/ids.h"
#include "callerid/caller_id.h"
#include "ui/call_log_viewer.h"
#include "controller/call_state.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include <string.h>

static void Put(char* field, size_t size, const char* text)
{
    size_t length = strlen(text);
    memcpy(field, text, length < size ? length : size);
}

struct SampleCaller {
    const char* name; // null: the word the plug-in writes for such a caller, `nameId`
    int nameId;
    const char* number;
    int numberId;
    SYSTEMTIME moment;
};

// Ten callers, newest first: long and short names, a name with '&', a private and an
// unidentified caller, one with a number but no name. The plug-in writes the words for the
// private and unknown callers from its resources, and the date and time in the user's format.
static const SampleCaller English[] = {
    {"Jane Doe", 0, "5551234567", 0, {2026, 5, 2, 12, 14, 31, 0, 0}},
    {"Dr. Alexandra Montgomery-Smith", 0, "5559876543", 0, {2026, 5, 2, 12, 11, 5, 0, 0}},
    {nullptr, IDS_CALLER_PRIVATE, nullptr, IDS_CALLER_PRIVATE, {2026, 5, 1, 11, 20, 47, 0, 0}},
    {nullptr, IDS_CALLER_UNIDENTIFIED, "", 0, {2026, 5, 1, 11, 18, 15, 0, 0}},
    {"", 0, "5550001111", 0, {2026, 5, 0, 10, 9, 30, 0, 0}},
    {nullptr, IDS_CALLER_OUT_OF_AREA, nullptr, IDS_CALLER_OUT_OF_AREA, {2026, 5, 6, 9, 12, 2, 0, 0}},
    {"Robert & Sons Plumbing", 0, "5552223333", 0, {2026, 5, 5, 8, 16, 44, 0, 0}},
    {"Mom", 0, "5554445555", 0, {2026, 5, 5, 8, 10, 10, 0, 0}},
    {"Pharmacy", 0, "5556667777", 0, {2026, 5, 4, 7, 15, 5, 0, 0}},
    {"John Roe", 0, "5558889999", 0, {2026, 5, 3, 6, 7, 58, 0, 0}},
};
// Windows-1252, as the exchange's names reach the plug-in on a German system.
static const SampleCaller German[] = {
    {"Erika Mustermann", 0, "0301234567", 0, {2026, 5, 2, 12, 14, 31, 0, 0}},
    {"Dr. Alexandra M\xfcller-L\xfc" "denscheidt", 0, "0899876543", 0, {2026, 5, 2, 12, 11, 5, 0, 0}},
    {nullptr, IDS_CALLER_PRIVATE, nullptr, IDS_CALLER_PRIVATE, {2026, 5, 1, 11, 20, 47, 0, 0}},
    {nullptr, IDS_CALLER_UNIDENTIFIED, "", 0, {2026, 5, 1, 11, 18, 15, 0, 0}},
    {"", 0, "0405550111", 0, {2026, 5, 0, 10, 9, 30, 0, 0}},
    {nullptr, IDS_CALLER_OUT_OF_AREA, nullptr, IDS_CALLER_OUT_OF_AREA, {2026, 5, 6, 9, 12, 2, 0, 0}},
    {"Sanit\xe4r Schmidt & S\xf6hne", 0, "0221223333", 0, {2026, 5, 5, 8, 16, 44, 0, 0}},
    {"Mama", 0, "0694445555", 0, {2026, 5, 5, 8, 10, 10, 0, 0}},
    {"Apotheke am Markt", 0, "0711667777", 0, {2026, 5, 4, 7, 15, 5, 0, 0}},
    {"Max Mustermann", 0, "0351889999", 0, {2026, 5, 3, 6, 7, 58, 0, 0}},
};

static void WriteSampleLog()
{
    HANDLE file =
        CreateFileA(paths.CallLogPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    for (const SampleCaller& c : GermanSamples() ? German : English) {
        char name[STRING_SIZE], number[STRING_SIZE];
        if (c.name)
            lstrcpynA(name, c.name, sizeof name);
        else
            LoadResString(c.nameId, name);
        if (c.number)
            lstrcpynA(number, c.number, sizeof number);
        else
            LoadResString(c.numberId, number);
        IncomingCallRecord record{};
        Put(record.name, sizeof record.name, name);
        Put(record.number, sizeof record.number, number);
        StampCallerRecord(record, c.moment);
        DWORD written = 0;
        WriteFile(file, &record, sizeof record, &written, nullptr);
    }
    CloseHandle(file);
}

void RenderCallLog()
{
    WriteSampleLog();
    SaveModal([] { ShowCallLog(AlertWindow); }, [] { return DialogHolding(CallLogList); }, "call-log");
}
