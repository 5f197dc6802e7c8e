// Stands in for <windows.h> in the native build: the one type the plain functions take from
// Windows. Anything else a plain file pulls in from Windows fails that build, as it should.
#pragma once
#include <stdint.h>

typedef uint16_t WORD;

typedef struct _SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
} SYSTEMTIME;
