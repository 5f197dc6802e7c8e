// The run-at-startup registration: the value in the registry following LoadAtStartup through
// starts and toggles (the Run value's data from the host's path is tested in tests/plain).
#include "rig.h"
#include "../../resources/ids.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/run_value_plain.h"
#include "ui/startup.h"
#include <string>

using namespace rig;

namespace {

const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The value's data, or "<absent>".
std::string RunValue(const char* name)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, RunKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<absent>";
    char data[600] = "";
    DWORD size = sizeof data, type = 0;
    LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return "<absent>";
    if (type != REG_SZ)
        return "<type " + std::to_string(type) + ">";
    if (size != strlen(data) + 1)
        return "<size " + std::to_string(size) + ">";
    return data;
}

void SetRunValueData(const char* name, const char* data)
{
    HKEY key;
    RegCreateKeyExA(HKEY_CURRENT_USER, RunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), static_cast<DWORD>(strlen(data) + 1));
    RegCloseKey(key);
}

std::string ThisHost()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    char value[MAX_PATH + 2];
    FormatRunValue(path, value, sizeof value);
    return value;
}

} // namespace

TEST(SetRunAtStartup, WritesTheHostsPathAndDeletesIt)
{
    SetRunAtStartup("MohTestValue", 1);
    EXPECT_EQ(ThisHost(), RunValue("MohTestValue")) << "type REG_SZ, with its terminating zero";
    SetRunAtStartup("MohTestValue", 0);
    EXPECT_EQ("<absent>", RunValue("MohTestValue"));
    SetRunAtStartup("MohTestValue", 0);
    EXPECT_EQ("<absent>", RunValue("MohTestValue")) << "deleting a missing value is no error";
}

class StartupTest : public Rig {
protected:
    StartupTest() { createAlertInSetUp = false; }
};

// Two toggles leave the setting, the file and the Run value as they were, from either state.
TEST_F(StartupTest, ToggleTwiceLeavesEverythingAsItWas)
{
    for (const char* initial : {"0", "1"}) {
        SetIni("MOH", "LoadAtStartup", initial);
        CreateAlert();
        const std::string value = RunValue("ModemOnHold");
        EXPECT_EQ(*initial == '1' ? ThisHost() : "<absent>", value);
        SendMessageA(AlertWindow, WM_COMMAND, CmdToggleStartup, 0);
        EXPECT_EQ(*initial == '1' ? "<absent>" : ThisHost(), RunValue("ModemOnHold")) << "from " << initial;
        SendMessageA(AlertWindow, WM_COMMAND, CmdToggleStartup, 0);
        EXPECT_EQ(value, RunValue("ModemOnHold")) << "from " << initial;
        EXPECT_EQ(initial, GetIni("MOH", "LoadAtStartup"));
        EXPECT_EQ(atoi(initial), settings.LoadAtStartup);
        DestroyWindow(AlertWindow);
    }
}

// A value removed or changed behind the plug-in's back follows the setting at the next start.
TEST_F(StartupTest, TheNextStartRestoresTheValue)
{
    static const struct {
        const char* setting;
        const char* before; // null: no value
        std::string after;
    } cases[] = {
        {"1", nullptr, ThisHost()},
        {"1", "C:\\Elsewhere\\other.exe", ThisHost()},
        {"0", "C:\\Elsewhere\\other.exe", "<absent>"},
    };
    for (const auto& c : cases) {
        SetRunAtStartup("ModemOnHold", 0);
        if (c.before)
            SetRunValueData("ModemOnHold", c.before);
        SetIni("MOH", "LoadAtStartup", c.setting);
        CreateAlert();
        EXPECT_EQ(c.after, RunValue("ModemOnHold")) << c.setting << " over " << (c.before ? c.before : "nothing");
        DestroyWindow(AlertWindow);
    }
    SetRunAtStartup("ModemOnHold", 0);
}
