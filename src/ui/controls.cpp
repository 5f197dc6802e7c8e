// Control helpers for the alert window and the resource module's strings.
#include "controls.h"
#include "alert_window.h"
#include "../frame/paths.h"
#include <stdio.h>

void LoadResString(int id, char* out, int capacity)
{
    if (capacity <= 0)
        return;
    out[0] = '\0';
    if (LoadStringA(ResourceModule, id, out, capacity) <= 0)
        out[0] = '\0';
}

void ShowControl(int id, bool show)
{
    if (HWND control = GetDlgItem(AlertWindow, id))
        ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void EnableControl(int id, bool enable)
{
    if (HWND control = GetDlgItem(AlertWindow, id))
        EnableWindow(control, enable);
}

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
