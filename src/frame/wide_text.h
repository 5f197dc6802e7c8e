// Text for the screen as wide characters: the caller's name arrives in the ANSI code page, the
// user's own names in the callers file are UTF-8, and controls that take wide text show both.
#pragma once
#include <stddef.h>

// `text` converted into `out` of `capacity` wide characters, cut to fit and always terminated.
void AnsiToWide(const char* text, wchar_t* out, size_t capacity);
void Utf8ToWide(const char* text, wchar_t* out, size_t capacity);
// `text` as UTF-8 into `out` of `capacity` bytes, cut before the first character that does not
// fit whole, so that no partial sequence is left at the end; always terminated.
void WideToUtf8(const wchar_t* text, char* out, size_t capacity);

// The name to show for a caller: the user's own (UTF-8) when there is one, else the one
// received (ANSI).
void CallerNameWide(const char* ownName, const char* receivedName, wchar_t* out, size_t capacity);

// String `id` of the resource module as wide text; empty when it is missing.
void LoadResStringW(int id, wchar_t* out, int capacity);
