// The message box for an edit of the callers file that failed.
#include "callers_message.h"
#include "../../resources/ids.h"
#include "../frame/format_check_plain.h"
#include "../frame/paths.h"
#include "../frame/wide_text.h"
#include <stdio.h>

// Builds a warning from three parts, a lead sentence, the file's path and a reason, and shows it
// in a message box. The reason is a resource string where the fault has its own, and otherwise
// comes from the system's error code.
enum { REASON_SIZE = 512, MESSAGE_SIZE = 1024 };

// 0 means the fault has no string of its own, which sends ShowCallersFault to SystemReason; System
// and None both end there.
int CallersFaultStringId(CallersFault fault)
{
    switch (fault) {
    case CallersFault::ReadOnly: return IDS_CALLERS_READ_ONLY;
    case CallersFault::TooLarge: return IDS_CALLERS_TOO_LARGE;
    case CallersFault::UnknownEncoding: return IDS_CALLERS_UNKNOWN_TEXT;
    case CallersFault::NoEdit: return IDS_CALLERS_NO_EDIT;
    default: return 0;
    }
}

// The system's words for its error code, without the line break it ends them with; the code
// itself in our own words when it has none.
static void SystemReason(unsigned long error, wchar_t* out, size_t capacity)
{
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, out,
                                  static_cast<DWORD>(capacity), nullptr);
    // A text of nothing but blanks and line breaks shrinks to length 0 and so gets the fallback
    // below.
    while (length > 0 && (out[length - 1] == L'\r' || out[length - 1] == L'\n' || out[length - 1] == L' '))
        out[--length] = L'\0';
    if (length > 0)
        return;
    wchar_t format[STRING_SIZE];
    LoadResStringW(IDS_CALLERS_SYSTEM_ERROR, format, STRING_SIZE);
    // One UTF-16 unit takes at most 3 bytes in UTF-8.
    char check[STRING_SIZE * 3];
    WideToUtf8(format, check, sizeof check);
    // The format comes from a resource, so it is checked before an argument is passed to it; one
    // that does not pass is shown as it stands.
    if (!FormatTakesOne(check, FormatArgument::Int)) {
        lstrcpynW(out, format, static_cast<int>(capacity));
        return;
    }
    _snwprintf(out, capacity, format, static_cast<int>(error));
    out[capacity - 1] = L'\0';
}

void ShowCallersFault(HWND owner, const char* path, const CallersFileStatus& status)
{
    wchar_t lead[STRING_SIZE], file[PATH_SIZE], reason[REASON_SIZE], title[PATH_SIZE];
    LoadResStringW(IDS_CALLERS_NOT_WRITTEN, lead, STRING_SIZE);
    AnsiToWide(path, file, PATH_SIZE);
    AnsiToWide(paths.ProductTitle, title, PATH_SIZE);
    if (int id = CallersFaultStringId(status.fault))
        LoadResStringW(id, reason, REASON_SIZE);
    else
        SystemReason(status.error, reason, REASON_SIZE);
    wchar_t message[MESSAGE_SIZE];
    _snwprintf(message, MESSAGE_SIZE, L"%ls\n\n%ls\n\n%ls", lead, file, reason);
    // _snwprintf writes no terminator when the text fills the buffer, so an overlong message is
    // cut here.
    message[MESSAGE_SIZE - 1] = L'\0';
    MessageBoxW(owner, message, title, MB_OK | MB_ICONWARNING);
}
