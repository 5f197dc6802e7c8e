// Message boxes over the alert window.
#include "../controller/screen.h"
#include "alert_window.h"
#include "../frame/paths.h"

int ShowPrompt(int stringId, UINT style, LANGID language)
{
    char text[STRING_SIZE];
    LoadResString(stringId, text);
    return MessageBoxExA(AlertWindow, text, paths.ProductTitle, style, language);
}
