// The built plug-in as a host runs it that keeps its thread after CreateMOH has returned and
// then unloads the library: nothing of the plug-in's may be left to run after the unload.
#include <windows.h>
#include <shlobj.h> // before the ids: it names parameters as some of our controls are named
#include "rig.h"
#include "modal.h"
#include "plugin_folder.h"
#include "tray_rig.h"
#include "../../resources/ids.h"
#include "moh.h"
#include <string.h>

using namespace rig;

namespace {

typedef int32_t(__stdcall* CreateMohProc)(HWND, uint32_t, uint32_t, DriverControlProc);

int32_t __cdecl QuietDriver(int32_t, int32_t, int32_t, void*, int32_t, int32_t*)
{
    return 0;
}

// The alert window of the loaded copy: this thread's dialog with the status line.
BOOL CALLBACK FindAlert(HWND window, LPARAM found)
{
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") == 0 && GetDlgItem(window, StatusText)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND LoadedAlert()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindAlert, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK Repaint(HWND window, LPARAM)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

// A private copy of dist/ under names of its own, so that its settings file is the test's.
class UnloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshFolder("unload");
        for (const char* name : {"moh.dll", "mohrc.dll", "ovira.ini", "logon.bmp"})
            ASSERT_TRUE(CopyInto(folder, (std::string(MOH_DIST_DIR "/") + name).c_str(), name)) << name;
        const std::string names = folder + "\\params.ini";
        WritePrivateProfileStringA("Names", "Title", "Ovira Modem on Hold", names.c_str());
        WritePrivateProfileStringA("Names", "Application", "Ovira", names.c_str());
        WritePrivateProfileStringA("Names", "Company", "moh-unit unload", names.c_str());
        char local[MAX_PATH];
        ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local)));
        company = std::string(local) + "\\moh-unit unload";
        settingsFile = company + "\\Ovira\\ovira.ini";
        RemoveFolder(company);
        host = CreateWindowExA(0, "static", "Host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        if (host)
            DestroyWindow(host);
        RemoveFolder(folder);
        RemoveFolder(company);
    }
    void Set(const char* section, const char* key, const char* value)
    {
        WritePrivateProfileStringA(section, key, value, settingsFile.c_str());
    }
    std::string folder, company, settingsFile;
    HWND host = nullptr;
};

// A shut-down within "LogonTime" takes the splash down in either form, the option dialog too,
// which belongs to the host's window; the library then unloads with its class, and the host's
// next repaint finds nothing of it.
TEST_F(UnloadTest, ShutDownDuringTheSplashThenUnloadLeavesNothingBehind)
{
    static const struct {
        const char* form;
        const char* showButton;
    } forms[] = {{"the plain splash", "0"}, {"the splash option dialog", "1"}};
    for (const auto& f : forms) {
        const std::string plugin = folder + "\\moh.dll";
        HMODULE module = LoadLibraryExA(plugin.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(nullptr, module) << f.form;
        auto createMoh = reinterpret_cast<CreateMohProc>(GetProcAddress(module, "CreateMOH"));
        ASSERT_NE(nullptr, createMoh) << f.form;
        Set("Reserved", "ShowButton", f.showButton);
        Set("Reserved", "LogonTime", "60");
        Set("Reserved", "LogonDisplay", "1");

        bool splashUp = false;
        int32_t result = -1;
        bool stuck = false;
        RunModal([&] { result = createMoh(host, 0, 0, QuietDriver); },
                 {[&] {
                      splashUp = ThreadWindowOfClass("Logon") != nullptr;
                      PostMessageA(LoadedAlert(), WM_COMMAND, CmdShutdown, 0);
                  },
                  [&] {
                      // Still running a tick after the shut-down: ended here.
                      stuck = true;
                      DestroyWindow(LoadedAlert());
                  }});
        EXPECT_FALSE(stuck) << f.form << ": CmdShutdown did not end CreateMOH";
        EXPECT_EQ(0, result) << f.form;
        EXPECT_TRUE(splashUp) << f.form << " was not up when the shut-down came";

        // What is left now would run the unloaded library's code: taken down here, while the
        // library is still there, so that a fault fails the test rather than ending the program.
        HWND splash = ThreadWindowOfClass("Logon");
        HWND dialog = DialogHolding(HideSplashCheck);
        EXPECT_EQ(nullptr, splash) << f.form << ": a splash outlived the shut-down";
        EXPECT_EQ(nullptr, dialog) << f.form << ": the option dialog outlived the shut-down";
        if (dialog)
            DestroyWindow(dialog);
        if (splash)
            DestroyWindow(splash);

        HMODULE resources = GetModuleHandleA((folder + "\\mohrc.dll").c_str());
        ASSERT_NE(nullptr, resources) << f.form;
        FreeLibrary(module);
        EXPECT_EQ(nullptr, GetModuleHandleA(plugin.c_str())) << f.form;
        EXPECT_EQ(nullptr, GetModuleHandleA((folder + "\\mohrc.dll").c_str())) << f.form;
        WNDCLASSA stale;
        EXPECT_FALSE(GetClassInfoA(resources, "Logon", &stale)) << f.form << ": the class outlived the library";
        EnumThreadWindows(GetCurrentThreadId(), Repaint, 0);
        Pump(300);
    }
}

} // namespace
