// The call-log viewer holding ten callers, opened by the plug-in's own ShowCallLog over a log
// file in the format the plug-in writes.
#include "render.h"
#include "thread_windows.h"
#include "../../resources/ids.h"
#include "callerid/call_log_viewer.h"
#include "controller/call_state.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include <string.h>

static void Put(char* field, size_t size, const char* text)
{
    size_t length = strlen(text);
    memcpy(field, text, length < size ? length : size);
}

static void WriteSampleLog()
{
    static const char* const callers[][4] = {
        {"Jane Doe", "5551234567", "5/12/2026", "2:31 PM"},
        {"Dr. Alexandra Montgomery-Smith", "5559876543", "5/12/2026", "11:05 AM"},
        {"Private", "Private", "5/11/2026", "8:47 PM"},
        {"Unknown caller", "", "5/11/2026", "6:15 PM"},
        {"", "5550001111", "5/10/2026", "9:30 AM"},
        {"Out of area", "Out of area", "5/9/2026", "12:02 PM"},
        {"Robert & Sons Plumbing", "5552223333", "5/8/2026", "4:44 PM"},
        {"Mom", "5554445555", "5/8/2026", "10:10 AM"},
        {"Pharmacy", "5556667777", "5/7/2026", "3:05 PM"},
        {"John Roe", "5558889999", "5/6/2026", "7:58 AM"},
    };
    HANDLE file = CreateFileA(CallLogPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    for (const auto& c : callers) {
        IncomingCallRecord record{};
        Put(record.name, sizeof record.name, c[0]);
        Put(record.number, sizeof record.number, c[1]);
        Put(record.date, sizeof record.date, c[2]);
        Put(record.time, sizeof record.time, c[3]);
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
