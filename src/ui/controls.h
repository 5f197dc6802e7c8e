// Small operations on the alert window's controls; each does nothing without the window.
#pragma once
#include <windows.h>
#include <stddef.h>

void SetControlText(int id, const char* text);
// The control's text from string resource `stringId`, formatted with one int or one string.
void SetControlStringInt(int id, int stringId, int value);
void SetControlStringText(int id, int stringId, const char* value);
void SetControlString(int id, int stringId);
// The same with a wide text, for names that the ANSI code page may not hold.
void SetControlTextW(int id, const wchar_t* text);
void SetControlStringWide(int id, int stringId, const wchar_t* value);

// The strings found to be no format for their value, each traced the first time only; beyond
// the first few, one is traced each time.
enum { UNUSABLE_FORMATS_KEPT = 16 };
struct UnusableFormats {
    int Reported[UNUSABLE_FORMATS_KEPT];
    int Count;
};
extern UnusableFormats unusableFormats;

// String `stringId` of the resource module formatted with one int or one text into `out`; a
// string whose conversions do not take that one value is copied as it stands (and traced once).
void FormatResString(char* out, size_t capacity, int stringId, int value);
void FormatResString(char* out, size_t capacity, int stringId, const char* value);

void FormatResStringW(wchar_t* out, size_t capacity, int stringId, const wchar_t* value);
