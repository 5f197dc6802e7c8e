// Reading the callers file into memory as UTF-8 text, whatever its encoding, and putting an
// edited copy in its place in the encoding the file had.
#include "callers_file.h"
#include "../../resources/ids.h"
#include "../frame/file_replace.h"
#include "../frame/paths.h"
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

void (*BeforeCallersFileMove)(const char* path) = nullptr;

bool CallersFilePath(char* out, size_t capacity)
{
    if (!paths.SettingsPath[0]) {
        if (capacity)
            out[0] = '\0';
        return false;
    }
    return SiblingPath(out, capacity, paths.SettingsPath, CallersFileName);
}

CallerKey CallerKeyOf(const char* number)
{
    char withheld[STRING_SIZE], unavailable[STRING_SIZE];
    LoadResString(IDS_CALLER_PRIVATE, withheld);
    LoadResString(IDS_CALLER_OUT_OF_AREA, unavailable);
    return MakeCallerKey(number, withheld, unavailable);
}

namespace {

// An edit that finds the file held or changed tries again after a pause, this many times in all.
enum { EDIT_TRIES = 5, EDIT_RETRY_MS = 20 };

// Bytes on the heap, freed with their owner.
struct Bytes {
    char* p = nullptr;
    size_t length = 0;
    Bytes() = default;
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;
    ~Bytes() { free(p); }

    bool Allocate(size_t capacity)
    {
        free(p);
        length = 0;
        p = static_cast<char*>(malloc(capacity ? capacity : 1));
        return p != nullptr;
    }
    void Swap(Bytes& other)
    {
        char* q = p;
        size_t n = length;
        p = other.p, length = other.length;
        other.p = q, other.length = n;
    }
    bool Same(const Bytes& other) const
    {
        return length == other.length && (length == 0 || memcmp(p, other.p, length) == 0);
    }
};

bool Fail(CallersFileStatus* status, CallersFault fault, unsigned long error = 0)
{
    if (status) {
        status->fault = fault;
        status->error = error;
    }
    return false;
}

bool Held(const CallersFileStatus& status)
{
    return status.fault == CallersFault::System &&
           (status.error == ERROR_SHARING_VIOLATION || status.error == ERROR_LOCK_VIOLATION);
}

// The whole of an open file, at most CALLERS_FILE_LIMIT bytes.
bool ReadOpen(HANDLE file, Bytes& bytes, CallersFileStatus* status)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size))
        return Fail(status, CallersFault::System, GetLastError());
    if (size.QuadPart > CALLERS_FILE_LIMIT)
        return Fail(status, CallersFault::TooLarge);
    if (!bytes.Allocate(static_cast<size_t>(size.QuadPart)))
        return Fail(status, CallersFault::System, ERROR_NOT_ENOUGH_MEMORY);
    size_t wanted = static_cast<size_t>(size.QuadPart);
    DWORD got = 0;
    while (bytes.length < wanted) {
        if (!ReadFile(file, bytes.p + bytes.length, static_cast<DWORD>(wanted - bytes.length), &got, nullptr))
            return Fail(status, CallersFault::System, GetLastError());
        if (got == 0) // shortened meanwhile: what is there is the file
            break;
        bytes.length += got;
    }
    return true;
}

// The file's bytes, with `exists` false (and no bytes) for a missing file. Others may read and
// write it meanwhile: a text editor keeping it open is not disturbed.
bool ReadWhole(const char* path, Bytes& bytes, bool& exists, CallersFileStatus* status)
{
    exists = false;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
               Fail(status, CallersFault::System, error);
    }
    exists = true;
    bool read = ReadOpen(file, bytes, status);
    CloseHandle(file);
    return read;
}

// UTF-8 text in the ANSI code page; false when the text is not UTF-8 or the code page lacks one
// of its letters. Windows gives such a letter as a best fit or as '?', which the way back shows.
bool Utf8ToAnsi(const char* text, size_t length, Bytes& ansi)
{
    Bytes wide;
    size_t wideBytes = 0;
    if (length > 0x3FFFFFFF || !wide.Allocate(2 * length) ||
        !Utf8ToUtf16Le(text, length, wide.p, 2 * length, &wideBytes))
        return false;
    int units = static_cast<int>(wideBytes / 2);
    const wchar_t* letters = reinterpret_cast<const wchar_t*>(wide.p);
    int n = units ? WideCharToMultiByte(CP_ACP, 0, letters, units, nullptr, 0, nullptr, nullptr) : 0;
    if ((units && n <= 0) || !ansi.Allocate(static_cast<size_t>(n)))
        return false;
    if (units && WideCharToMultiByte(CP_ACP, 0, letters, units, ansi.p, n, nullptr, nullptr) != n)
        return false;
    ansi.length = static_cast<size_t>(n);
    Bytes back;
    int backUnits = n ? MultiByteToWideChar(CP_ACP, 0, ansi.p, n, nullptr, 0) : 0;
    if (backUnits != units || !back.Allocate(wideBytes))
        return false;
    if (n && MultiByteToWideChar(CP_ACP, 0, ansi.p, n, reinterpret_cast<wchar_t*>(back.p), units) != units)
        return false;
    return memcmp(back.p, wide.p, wideBytes) == 0;
}

// Bytes of the ANSI code page as UTF-8 text; false for bytes the code page does not take, and
// for those it would not give back byte for byte once edited and written (an edit must leave
// every other line as it was).
bool AnsiToUtf8(const Bytes& ansi, Bytes& text)
{
    if (ansi.length == 0)
        return text.Allocate(0);
    int n = static_cast<int>(ansi.length);
    int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.p, n, nullptr, 0);
    Bytes wide;
    if (units <= 0 || !wide.Allocate(2 * static_cast<size_t>(units)))
        return false;
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.p, n, reinterpret_cast<wchar_t*>(wide.p), units) !=
        units)
        return false;
    size_t room = 3 * static_cast<size_t>(units);
    Bytes back;
    return text.Allocate(room) && Utf16LeToUtf8(wide.p, 2 * static_cast<size_t>(units), text.p, room, &text.length) &&
           Utf8ToAnsi(text.p, text.length, back) && back.Same(ansi);
}

// The file's bytes as UTF-8 text, and the encoding to write it back in.
bool Decode(const Bytes& bytes, Bytes& text, CallersEncoding& encoding, CallersFileStatus* status)
{
    if (!DetectCallersEncoding(bytes.p ? bytes.p : "", bytes.length, &encoding))
        return Fail(status, CallersFault::UnknownEncoding);
    if (encoding == CallersEncoding::Ansi)
        return AnsiToUtf8(bytes, text) || Fail(status, CallersFault::UnknownEncoding);
    size_t room = 2 * bytes.length;
    if (!text.Allocate(room))
        return Fail(status, CallersFault::System, ERROR_NOT_ENOUGH_MEMORY);
    return DecodeCallersText(bytes.p ? bytes.p : "", bytes.length, encoding, text.p, room, &text.length) ||
           Fail(status, CallersFault::UnknownEncoding);
}

// UTF-8 text in the file's encoding; the result must stay a file the reader takes.
bool Encode(const Bytes& text, CallersEncoding encoding, Bytes& bytes, CallersFileStatus* status)
{
    const char* p = text.p ? text.p : "";
    bool encoded;
    if (encoding == CallersEncoding::Ansi) {
        encoded = Utf8ToAnsi(p, text.length, bytes);
    } else {
        size_t room = 2 * text.length + 3;
        encoded = bytes.Allocate(room) && EncodeCallersText(p, text.length, encoding, bytes.p, room, &bytes.length);
    }
    return (encoded && bytes.length <= CALLERS_FILE_LIMIT) || Fail(status, CallersFault::NoEdit);
}

// Done, FileChanged (worth another try) or Failed: the same outcomes as a move of the file.
using Move = FileMove;

bool WriteBytes(HANDLE copy, const void* context)
{
    const Bytes& bytes = *static_cast<const Bytes*>(context);
    return WriteFileBytes(copy, bytes.p, bytes.length);
}

// The new bytes beside the file, flushed, then in the file's place as long as the file is
// still the one the edit read; nothing is left beside it.
Move Replace(const char* path, const Bytes& bytes, const Bytes& read, bool existed, CallersFileStatus* status)
{
    char replacement[PATH_SIZE];
    unsigned long error = 0;
    if (!WriteBesideFile(path, WriteBytes, &bytes, replacement, sizeof replacement, &error)) {
        Fail(status, CallersFault::System, error);
        return Move::Failed;
    }
    if (BeforeCallersFileMove)
        BeforeCallersFileMove(path);
    FileAsRead asRead{read.p, read.length, existed};
    Move move = PutFileInPlace(replacement, path, &asRead, &error);
    // A file held right now is tried again, but its error stays for the trace should every try find it so.
    if (error)
        Fail(status, CallersFault::System, error);
    return move;
}

// One edit of the text; `text` is left as it was when the edit refuses.
struct Edit {
    const CallerKey& key;
    bool name;                 // the name, else the rule
    const char* newName;
    CallerRule newRule;
};

// `changed` is set when the edit's text differs from the one it was given.
bool Apply(Bytes& text, const Edit& edit, bool& changed)
{
    size_t capacity = text.length + CALLERS_EDIT_ROOM;
    Bytes out;
    if (!out.Allocate(capacity))
        return false;
    const char* bytes = text.p ? text.p : "";
    bool done = edit.name ? PutCallerName(bytes, text.length, edit.key, edit.newName, out.p, capacity, &out.length)
                          : PutCallerRule(bytes, text.length, edit.key, edit.newRule, out.p, capacity, &out.length);
    if (!done)
        return false;
    changed = changed || !out.Same(text);
    text.Swap(out);
    return true;
}

// One try of the edits: Done, FileChanged when another program saved the file meanwhile (or
// holds it right now), Failed with `status` saying why.
Move TryEdits(const char* path, const Edit* edits, size_t count, CallersFileStatus* status)
{
    Bytes bytes, text;
    bool exists = false;
    CallersEncoding encoding;
    if (!ReadWhole(path, bytes, exists, status))
        return status && Held(*status) ? Move::FileChanged : Move::Failed;
    if (!Decode(bytes, text, encoding, status))
        return Move::Failed;
    bool changed = false;
    for (size_t i = 0; i < count; ++i) {
        if (!Apply(text, edits[i], changed)) {
            Fail(status, CallersFault::NoEdit);
            return Move::Failed;
        }
    }
    // A caller forgotten that the file never knew: the file stays as it is, and a missing one
    // is not created.
    if (!changed)
        return Move::Done;
    Bytes out;
    if (!Encode(text, encoding, out, status))
        return Move::Failed;
    return Replace(path, out, bytes, exists, status);
}

bool WriteEdits(const char* path, const Edit* edits, size_t count, CallersFileStatus* status)
{
    CallersFileStatus own;
    if (!status)
        status = &own;
    *status = CallersFileStatus{};
    if (!path || !*path)
        return Fail(status, CallersFault::System, ERROR_PATH_NOT_FOUND);
    // Windows refuses to move a file over a read-only one, Wine does not: the attribute is
    // looked at here, so that a file the user protected stays as it is on both.
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return Fail(status, CallersFault::ReadOnly);
    for (int attempt = 0; attempt < EDIT_TRIES; ++attempt) {
        if (attempt)
            Sleep(EDIT_RETRY_MS);
        *status = CallersFileStatus{};
        switch (TryEdits(path, edits, count, status)) {
        case Move::Done:
            return true;
        case Move::Failed:
            return false;
        case Move::FileChanged:
            break;
        }
    }
    // Held by another program or saved by it again and again: its own error where it gave one.
    if (status->fault == CallersFault::None)
        Fail(status, CallersFault::System, ERROR_SHARING_VIOLATION);
    return false;
}

} // namespace

CallerEntry ReadCaller(const char* path, const CallerKey& key, CallersFileStatus* status)
{
    if (status)
        *status = CallersFileStatus{};
    if (!path || !*path)
        return CallerEntry{};
    Bytes bytes, text;
    bool exists = false;
    CallersEncoding encoding;
    if (!ReadWhole(path, bytes, exists, status) || !exists || !Decode(bytes, text, encoding, status))
        return CallerEntry{};
    return FindCaller(text.p, text.length, key);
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

const char* DescribeCallersFault(const CallersFileStatus& status, char* out, size_t capacity)
{
    const char* words = nullptr;
    switch (status.fault) {
    case CallersFault::None:
        words = "no fault";
        break;
    case CallersFault::System:
        if (status.error == ERROR_SHARING_VIOLATION || status.error == ERROR_LOCK_VIOLATION)
            words = "held by another program";
        else if (status.error == ERROR_ACCESS_DENIED)
            words = "access denied";
        break;
    case CallersFault::ReadOnly:
        words = "read-only";
        break;
    case CallersFault::TooLarge:
        words = "too large";
        break;
    case CallersFault::UnknownEncoding:
        words = "unknown encoding";
        break;
    case CallersFault::NoEdit:
        words = "cannot take the change";
        break;
    }
    if (capacity == 0)
        return out;
    if (words)
        lstrcpynA(out, words, static_cast<int>(capacity));
    else if (snprintf(out, capacity, "system error %lu", status.error) < 0)
        out[0] = '\0';
    out[capacity - 1] = '\0';
    return out;
}
