// Control helpers for the alert window and the resource module's strings.
#include "controls.h"
#include "alert_window.h"
#include "../frame/paths.h"
#include <stdio.h>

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

// The resource texts are ours and carry exactly the one argument each id is documented with.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

void SetControlStringInt(int id, int stringId, int value)
{
    char format[STRING_SIZE], text[STRING_SIZE];
    LoadResString(stringId, format);
    snprintf(text, sizeof text, format, value);
    SetControlText(id, text);
}

void SetControlStringText(int id, int stringId, const char* value)
{
    char format[STRING_SIZE], text[STRING_SIZE];
    LoadResString(stringId, format);
    snprintf(text, sizeof text, format, value);
    SetControlText(id, text);
}
