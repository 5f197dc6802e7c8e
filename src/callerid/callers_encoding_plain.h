// The callers file's encodings told apart by its bytes, and its UTF-8 and UTF-16 forms turned
// into UTF-8 text and back. No Windows header: any bytes at all can be fed to it natively; only
// the ANSI code page, which needs Windows, is left to the file's reader.
#pragma once
#include <stddef.h>

// How the file's bytes are written; every edit keeps the file's own, a new file is Utf8Bom.
enum class CallersEncoding { Ansi, Utf8, Utf8Bom, Utf16Le };

// The encoding of the file's `length` bytes, by its mark and else by whether the bytes are
// UTF-8: an empty file is a new one (Utf8Bom); bytes that are UTF-8 without a mark (plain ASCII
// among them) are Utf8; any other bytes are Ansi. False for the marks of the encodings the
// file is never read in: UTF-16 BE (FE FF), UTF-32 LE (FF FE 00 00) and UTF-32 BE (00 00 FE FF).
// Whether the text behind a mark is what the mark says is DecodeCallersText's to find.
bool DetectCallersEncoding(const char* bytes, size_t length, CallersEncoding* encoding);

// Whether the bytes are UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing
// past U+10FFFF. A zero byte is UTF-8.
bool IsUtf8(const char* text, size_t length);

// The file's bytes in `encoding` (not Ansi) as UTF-8 text without its mark, into `out` of
// `capacity` bytes (2 * length is always enough). False, `written` 0, when the bytes are not
// what the encoding says: a UTF-8 mark before bytes that are not UTF-8, a UTF-16 mark before
// an odd number of bytes or an unpaired surrogate, no room.
bool DecodeCallersText(const char* bytes, size_t length, CallersEncoding encoding, char* out, size_t capacity,
                       size_t* written);

// UTF-8 text back in `encoding` (not Ansi), with the encoding's mark, into `out` of `capacity`
// bytes (2 * length + 3 is always enough). False, `written` 0, when the text is not UTF-8 or
// there is no room.
bool EncodeCallersText(const char* text, size_t length, CallersEncoding encoding, char* out, size_t capacity,
                       size_t* written);

// UTF-16 LE bytes (no mark) as UTF-8, 3 bytes of room for every 2 always enough; and UTF-8 as
// UTF-16 LE bytes, 2 bytes of room for every byte. The same refusals as above. On Windows the
// wide characters of an array lie in memory as UTF-16 LE bytes, so these serve the code-page
// conversions too.
bool Utf16LeToUtf8(const char* bytes, size_t length, char* out, size_t capacity, size_t* written);
bool Utf8ToUtf16Le(const char* text, size_t length, char* out, size_t capacity, size_t* written);

// The length of the first `length` bytes of `text` cut to at most `limit` bytes without splitting
// a UTF-8 sequence: a cut that would fall inside one moves back to its start.
size_t Utf8CutLength(const char* text, size_t length, size_t limit);
