// Small operations on the alert window's controls; each does nothing without the window.
#pragma once
#include <windows.h>
#include <stddef.h>
#include "../controller/screen.h"

// Besides the controller's own (see screen.h): a wide text as it stands.
void SetControlTextW(int id, const wchar_t* text);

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
