// Message boxes over the alert window: the handset prompts and the exit question.
#pragma once
#include <windows.h>

// String `stringId` of the resource module in a modal box owned by the alert window, captioned
// with the product title; `language` picks the buttons' language (0: the user's). Returns the
// button pressed. The alert window's timers keep ticking while the box is open.
int ShowPrompt(int stringId, UINT style, LANGID language);
