// Control helpers for the alert window and the resource module's strings.
#include "controls.h"
#include "alert_window.h"
#include "../frame/format_check_plain.h"
#include "../frame/paths.h"
#include "../frame/trace.h"
#include "../frame/wide_text.h"
#include <stdio.h>

UnusableFormats unusableFormats{};

void SetControlText(int id, const char* text)
{
    if (AlertWindow)
        SetDlgItemTextA(AlertWindow, id, text);
}

void SetControlString(int id, int stringId)
{
    char text[STRING_SIZE];
    LoadResString(stringId, text);
    SetControlText(id, text);
}

// A translated resource module may carry a string whose conversions do not match the argument
// passed; formatting it would read the wrong argument or crash. It is then shown as it stands,
// and traced the first time.
static bool UsableFormat(int stringId, const char* format, FormatArgument argument)
{
    if (FormatTakesOne(format, argument))
        return true;
    UnusableFormats& seen = unusableFormats;
    for (int i = 0; i < seen.Count; ++i)
        if (seen.Reported[i] == stringId)
            return false;
    if (seen.Count < UNUSABLE_FORMATS_KEPT)
        seen.Reported[seen.Count++] = stringId;
    Trace.Write("String %d of the resource module is no format for its value; shown as it stands", stringId);
    return false;
}

template <typename Value>
static void FormatChecked(char* out, size_t capacity, int stringId, FormatArgument argument, Value value)
{
    char format[STRING_SIZE];
    LoadResString(stringId, format);
    if (!UsableFormat(stringId, format, argument)) {
        lstrcpynA(out, format, static_cast<int>(capacity));
        return;
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral" // checked just above
    snprintf(out, capacity, format, value);
#pragma GCC diagnostic pop
}

void FormatResString(char* out, size_t capacity, int stringId, int value)
{
    FormatChecked(out, capacity, stringId, FormatArgument::Int, value);
}

void FormatResString(char* out, size_t capacity, int stringId, const char* value)
{
    FormatChecked(out, capacity, stringId, FormatArgument::Text, value);
}

void SetControlStringInt(int id, int stringId, int value)
{
    char text[STRING_SIZE];
    FormatResString(text, sizeof text, stringId, value);
    SetControlText(id, text);
}

void SetControlStringText(int id, int stringId, const char* value)
{
    char text[STRING_SIZE];
    FormatResString(text, sizeof text, stringId, value);
    SetControlText(id, text);
}

void SetControlTextW(int id, const wchar_t* text)
{
    if (AlertWindow)
        SetDlgItemTextW(AlertWindow, id, text);
}

// The wide format with its one text conversion made "%...ls", which takes a wide text in
// msvcrt's printf and in the standard's alike.
static bool WideTextFormat(const wchar_t* format, wchar_t* out, size_t capacity)
{
    size_t used = 0;
    bool inConversion = false;
    for (const wchar_t* p = format; *p; ++p) {
        if (used + 2 >= capacity)
            return false;
        if (inConversion && *p == L's')
            out[used++] = L'l';
        if (*p == L'%' && !inConversion && p[1] != L'%')
            inConversion = true;
        else if (*p == L'%' && !inConversion)
            out[used++] = *p++; // "%%" stays whole
        else if (inConversion && *p == L's')
            inConversion = false;
        out[used++] = *p;
    }
    out[used] = L'\0';
    return true;
}

void FormatResStringW(wchar_t* out, size_t capacity, int stringId, const wchar_t* value)
{
    if (capacity == 0)
        return;
    wchar_t format[STRING_SIZE];
    LoadResStringW(stringId, format, STRING_SIZE);
    char check[STRING_SIZE * 3];
    WideToUtf8(format, check, sizeof check);
    wchar_t wide[STRING_SIZE * 2];
    if (!UsableFormat(stringId, check, FormatArgument::Text) || !WideTextFormat(format, wide, STRING_SIZE * 2)) {
        lstrcpynW(out, format, static_cast<int>(capacity));
        return;
    }
    _snwprintf(out, capacity, wide, value);
    out[capacity - 1] = L'\0';
}

void SetControlStringWide(int id, int stringId, const wchar_t* value)
{
    wchar_t text[STRING_SIZE];
    FormatResStringW(text, STRING_SIZE, stringId, value);
    SetControlTextW(id, text);
}
