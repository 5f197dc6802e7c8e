// Whether a text from outside (a translated resource module) is safe to use as a printf format
// with the one argument the code passes. Needs no window, so that it can be fuzzed natively.
#pragma once

enum class FormatArgument { Int, Text };

// True when `format` holds exactly one conversion, of the kind that takes `argument` ('d' or
// 'i' for Int, 's' for Text), with flags, a width and a precision in digits only, of at most
// three digits each; "%%" is text.
bool FormatTakesOne(const char* format, FormatArgument argument);
