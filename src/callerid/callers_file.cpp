// Reading the callers file into memory and putting an edited copy in its place.
#include "callers_file.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char TemporarySuffix[] = ".new";

bool CallersFilePath(char* out, size_t capacity)
{
    if (!paths.SettingsPath[0]) {
        if (capacity)
            out[0] = '\0';
        return false;
    }
    return ReplaceFileName(out, capacity, paths.SettingsPath, CallersFileName);
}

CallerKey CallerKeyOf(const char* number)
{
    char withheld[STRING_SIZE], unavailable[STRING_SIZE];
    LoadResString(IDS_CALLER_PRIVATE, withheld);
    LoadResString(IDS_CALLER_OUT_OF_AREA, unavailable);
    return MakeCallerKey(number, withheld, unavailable);
}

namespace {

// The file's bytes, on the heap; `bytes` null for a missing file.
struct FileText {
    char* bytes = nullptr;
    size_t length = 0;
    FileText() = default;
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;
    ~FileText() { free(bytes); }
};

// False when the file exists and cannot be read whole, or is too large to be a callers file.
bool ReadWhole(const char* path, FileText& text)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    LARGE_INTEGER size;
    bool read = GetFileSizeEx(file, &size) && size.QuadPart <= CALLERS_FILE_LIMIT;
    if (read) {
        text.length = static_cast<size_t>(size.QuadPart);
        text.bytes = static_cast<char*>(malloc(text.length + 1));
        read = text.bytes != nullptr;
    }
    size_t total = 0;
    DWORD got = 0;
    while (read && total < text.length) {
        read = ReadFile(file, text.bytes + total, static_cast<DWORD>(text.length - total), &got, nullptr) && got > 0;
        total += got;
    }
    CloseHandle(file);
    return read;
}

bool WriteAll(HANDLE file, const char* bytes, size_t length)
{
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(length), &written, nullptr) && written == length;
}

// The new text beside the file, flushed, then in the file's place; nothing is left beside it.
bool Replace(const char* path, const char* bytes, size_t length)
{
    char replacement[PATH_SIZE];
    int fits = snprintf(replacement, sizeof replacement, "%s%s", path, TemporarySuffix);
    if (fits <= 0 || static_cast<size_t>(fits) >= sizeof replacement)
        return false;
    HANDLE copy = CreateFileA(replacement, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE)
        return false;
    bool complete = WriteAll(copy, bytes, length) && FlushFileBuffers(copy);
    CloseHandle(copy);
    if (complete && MoveFileExA(replacement, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(replacement);
    return false;
}

// One edit of the text; `text` is left as it was when the edit refuses.
struct Edit {
    const CallerKey& key;
    bool name;                 // the name, else the rule
    const char* newName;
    CallerRule newRule;
};

// `changed` is set when the edit's text differs from the one it was given.
bool Apply(FileText& text, const Edit& edit, bool& changed)
{
    size_t capacity = text.length + CALLERS_EDIT_ROOM;
    char* out = static_cast<char*>(malloc(capacity));
    if (!out)
        return false;
    size_t written = 0;
    const char* bytes = text.bytes ? text.bytes : "";
    bool done = edit.name ? PutCallerName(bytes, text.length, edit.key, edit.newName, out, capacity, &written)
                          : PutCallerRule(bytes, text.length, edit.key, edit.newRule, out, capacity, &written);
    if (!done) {
        free(out);
        return false;
    }
    if (written != text.length || (written && memcmp(out, text.bytes, written) != 0))
        changed = true;
    free(text.bytes);
    text.bytes = out;
    text.length = written;
    return true;
}

bool Fail(CallersFileStatus* status, CallersFault fault, unsigned long error = 0)
{
    if (status) {
        status->fault = fault;
        status->error = error;
    }
    return false;
}

bool WriteEdits(const char* path, const Edit* edits, size_t count, CallersFileStatus* status)
{
    if (!path || !*path)
        return Fail(status, CallersFault::System, ERROR_PATH_NOT_FOUND);
    // Windows refuses to move a file over a read-only one, Wine does not: the attribute is
    // looked at here, so that a file the user protected stays as it is on both.
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return Fail(status, CallersFault::ReadOnly);
    FileText text;
    if (!ReadWhole(path, text))
        return Fail(status, CallersFault::System, GetLastError());
    bool changed = false;
    for (size_t i = 0; i < count; ++i)
        if (!Apply(text, edits[i], changed))
            return Fail(status, CallersFault::NoEdit);
    // A caller forgotten that the file never knew: the file stays as it is, and a missing one
    // is not created.
    if (!changed)
        return true;
    if (!Replace(path, text.bytes, text.length))
        return Fail(status, CallersFault::System, GetLastError());
    return true;
}

} // namespace

CallerEntry ReadCaller(const char* path, const CallerKey& key, CallersFileStatus* status)
{
    if (status)
        *status = CallersFileStatus{};
    FileText text;
    if (!path || !*path)
        return CallerEntry{};
    if (!ReadWhole(path, text)) {
        Fail(status, CallersFault::System, GetLastError());
        return CallerEntry{};
    }
    if (!text.bytes)
        return CallerEntry{};
    return FindCaller(text.bytes, text.length, key);
}

bool WriteCallerName(const char* path, const CallerKey& key, const char* name, CallersFileStatus* status)
{
    Edit edit{key, true, name, CallerRule::None};
    return WriteEdits(path, &edit, 1, status);
}

bool WriteCallerRule(const char* path, const CallerKey& key, CallerRule rule, CallersFileStatus* status)
{
    Edit edit{key, false, nullptr, rule};
    return WriteEdits(path, &edit, 1, status);
}

bool ForgetCaller(const char* path, const CallerKey& key, CallersFileStatus* status)
{
    if (key.kind == CallerKind::Withheld)
        return WriteCallerRule(path, key, CallerRule::None, status);
    Edit edits[] = {{key, true, "", CallerRule::None}, {key, false, nullptr, CallerRule::None}};
    return WriteEdits(path, edits, 2, status);
}
