// Real pointer and keyboard input for the tests (see real_input.h), through the tools' own.
#include "real_input.h"
#include "user_input.h"
#include <gtest/gtest.h>

namespace bench {

void ClickCentreOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    std::string error;
    if (!ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, false, &error))
        ADD_FAILURE() << "click: " << error;
}

void PressKeys(std::initializer_list<WORD> keys)
{
    std::string error;
    for (WORD key : keys)
        if (!PressKey(key, 0, &error))
            ADD_FAILURE() << "key " << key << ": " << error;
}

} // namespace bench
