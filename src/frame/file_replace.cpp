// The write-beside-then-move of a file, shared by the call log and the callers file.
#include "file_replace.h"
#include <stdio.h>
#include <string.h>

static const char ReplacementSuffix[] = ".new";

bool WriteFileBytes(HANDLE file, const void* bytes, size_t length)
{
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(length), &written, nullptr) && written == length;
}

bool WriteBesideFile(const char* path, FileContentWriter write, const void* context, char* replacement, size_t capacity,
                     unsigned long* error)
{
    *error = 0;
    int fits = snprintf(replacement, capacity, "%s%s", path, ReplacementSuffix);
    if (fits <= 0 || static_cast<size_t>(fits) >= capacity) {
        *error = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    HANDLE copy = CreateFileA(replacement, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return false;
    }
    bool complete = write(copy, context) && FlushFileBuffers(copy);
    if (!complete)
        *error = GetLastError();
    CloseHandle(copy);
    if (!complete)
        DeleteFileA(replacement);
    return complete;
}

// Whether the open file holds exactly `asRead`'s bytes; a read that fails counts as changed.
static bool HoldsAsRead(HANDLE file, const FileAsRead& asRead)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || static_cast<unsigned long long>(size.QuadPart) != asRead.length)
        return false;
    const char* expected = static_cast<const char*>(asRead.bytes);
    char chunk[4096];
    size_t seen = 0;
    DWORD got = 0;
    while (seen < asRead.length) {
        size_t wanted = asRead.length - seen < sizeof chunk ? asRead.length - seen : sizeof chunk;
        if (!ReadFile(file, chunk, static_cast<DWORD>(wanted), &got, nullptr) || got == 0 ||
            memcmp(chunk, expected + seen, got) != 0)
            return false;
        seen += got;
    }
    return true;
}

static FileMove MoveIfAsRead(const char* replacement, const char* path, const FileAsRead& asRead,
                             unsigned long* error)
{
    if (!asRead.existed) {
        // Without MOVEFILE_REPLACE_EXISTING the move itself refuses a file that appeared meanwhile.
        if (MoveFileExA(replacement, path, MOVEFILE_WRITE_THROUGH))
            return FileMove::Done;
        DWORD failure = GetLastError();
        if (failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS)
            return FileMove::FileChanged;
        *error = failure;
        return FileMove::Failed;
    }
    // No other program can write the file while it is compared: the handle shares reading
    // only. Windows and Wine refuse to move anything over a file while a handle to it is
    // open, even one that shares deleting, so the move follows the close at once: a save that
    // lands in the few microseconds between them is what can still be lost.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD failure = GetLastError();
        if (failure == ERROR_FILE_NOT_FOUND)
            return FileMove::FileChanged; // gone meanwhile: made again as a new file
        *error = failure;
        // Being written right now: worth reading again after a pause.
        return failure == ERROR_SHARING_VIOLATION || failure == ERROR_LOCK_VIOLATION ? FileMove::FileChanged
                                                                                      : FileMove::Failed;
    }
    bool same = HoldsAsRead(file, asRead);
    CloseHandle(file);
    if (!same)
        return FileMove::FileChanged;
    if (MoveFileExA(replacement, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return FileMove::Done;
    *error = GetLastError();
    return FileMove::Failed;
}

FileMove PutFileInPlace(const char* replacement, const char* path, const FileAsRead* asRead, unsigned long* error)
{
    *error = 0;
    FileMove move;
    if (asRead) {
        move = MoveIfAsRead(replacement, path, *asRead, error);
    } else if (MoveFileExA(replacement, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        move = FileMove::Done;
    } else {
        *error = GetLastError();
        move = FileMove::Failed;
    }
    if (move != FileMove::Done)
        DeleteFileA(replacement);
    return move;
}
