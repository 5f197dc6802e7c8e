// Small operations on the alert window's controls; each does nothing without the window.
#pragma once
#include <windows.h>
#include <stddef.h>

void SetControlText(int id, const char* text);
// The control's text from string resource `stringId`, formatted with one int or one string.
void SetControlStringInt(int id, int stringId, int value);
void SetControlStringText(int id, int stringId, const char* value);
void SetControlString(int id, int stringId);

// String `stringId` of the resource module formatted with one int or one text into `out`; a
// string whose conversions do not take that one value is copied as it stands (and traced once).
void FormatResString(char* out, size_t capacity, int stringId, int value);
void FormatResString(char* out, size_t capacity, int stringId, const char* value);

