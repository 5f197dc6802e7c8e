// Small operations on the alert window's controls; each does nothing without the window.
#pragma once
#include <windows.h>

void SetControlText(int id, const char* text);
// The control's text from string resource `stringId`, formatted with one int or one string.
void SetControlStringInt(int id, int stringId, int value);
void SetControlStringText(int id, int stringId, const char* value);
void SetControlString(int id, int stringId);

