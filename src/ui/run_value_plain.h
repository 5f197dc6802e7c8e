// The Run value's data from the host's path, without windows: the clean-up of quotes and
// blanks, and the quotes that keep a path with a blank from starting another program.
#pragma once
#include <stddef.h>

// A path longer than 2 characters loses one leading double quote, then every blank and double
// quote at its end; a shorter one is taken unchanged. The result is cut to `capacity` - 1.
void CleanRunPath(const char* path, char* out, size_t capacity);

// The cleaned path, in double quotes as a whole when it holds a blank: unquoted,
// "C:\Program Files\Host\host.exe" would start C:\Program.exe when one exists.
// `capacity` should allow the path, two quotes and the terminator; a cut result is terminated.
void FormatRunValue(const char* path, char* out, size_t capacity);
