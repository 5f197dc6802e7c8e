// The Run value's data (see run_value.h).
#include "run_value_plain.h"
#include <string.h>

static void CopyCut(char* out, size_t capacity, const char* text, size_t length)
{
    if (length > capacity - 1)
        length = capacity - 1;
    memmove(out, text, length);
    out[length] = '\0';
}

void CleanRunPath(const char* path, char* out, size_t capacity)
{
    if (capacity == 0)
        return;
    if (!path)
        path = "";
    size_t length = strlen(path);
    if (length > 2) {
        if (*path == '"') {
            ++path;
            --length;
        }
        while (length > 0 && (path[length - 1] == ' ' || path[length - 1] == '"'))
            --length;
    }
    CopyCut(out, capacity, path, length);
}

void FormatRunValue(const char* path, char* out, size_t capacity)
{
    if (capacity == 0)
        return;
    CleanRunPath(path, out, capacity);
    const size_t length = strlen(out);
    if (!strchr(out, ' ') || capacity < 3)
        return;
    // Room for both quotes: the path itself gives way, never the closing quote.
    const size_t keep = length + 2 < capacity ? length : capacity - 3;
    memmove(out + 1, out, keep);
    out[0] = '"';
    out[keep + 1] = '"';
    out[keep + 2] = '\0';
}
