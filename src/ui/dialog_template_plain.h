// The property sheet's dialog template, patched before the sheet is created: no context-help
// button in its caption. Bytes in, bytes out; no windows needed.
#pragma once
#include <stddef.h>

// Clears the context-help style bit (0x2000) of a dialog template in place. The extended form
// (second 16-bit word 0xFFFF) keeps its style at byte 12, the plain form at byte 0. False, and
// nothing changed, when `size` is too short for the style field.
bool ClearContextHelpStyle(unsigned char* dialogTemplate, size_t size);
