// Helpers for the call-waiting controller's tests (see controller_rig.h).
#include "controller_rig.h"
#include "moh.h"
#include "../../resources/ids.h"
#include "frame/paths.h"
#include "ui/controls.h"
#include <stdio.h>
#include <string.h>

#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace rig {

std::string Res(int id)
{
    char text[STRING_SIZE];
    LoadResString(id, text);
    return text;
}

std::string ResInt(int id, int value)
{
    char text[STRING_SIZE];
    snprintf(text, sizeof text, Res(id).c_str(), value);
    return text;
}

std::string ResText(int id, const char* value)
{
    char text[STRING_SIZE];
    snprintf(text, sizeof text, Res(id).c_str(), value);
    return text;
}

std::string PromptOf(int id) { return "prompt " + Res(id); }

void SendEvent(uint32_t eventClass, int32_t value)
{
    DriverEvent event{&value};
    AlertMOH(eventClass, &event);
}

static bool IsDesktopLine(const std::string& entry)
{
    return entry.compare(0, 15, "trace Minimize ") == 0;
}

std::vector<std::string> Steps(std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> out;
    for (const std::string& entry : Only(prefixes))
        if (!IsDesktopLine(entry))
            out.push_back(entry);
    return out;
}

std::vector<std::string> AllSteps()
{
    std::vector<std::string> out;
    for (const std::string& entry : Timeline)
        if (!IsDesktopLine(entry))
            out.push_back(entry);
    return out;
}

std::vector<std::string> Join(std::vector<std::string> base, const std::vector<std::string>& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

std::vector<std::string> UnidentifiedCallerTrace()
{
    return {"trace GetCallerId", "trace CallerId Name: " + Res(IDS_CALLER_UNIDENTIFIED), "trace CallerId Number: "};
}

HWND OtherProgramWindow(const char* title)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MohTestApp";
    RegisterClassA(&windowClass); // already registered by an earlier test: fine
    return CreateWindowA("MohTestApp", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400, 240, 120, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

} // namespace rig
