// Libraries by full path only: a copy of the same name in the current folder is never taken.
#include "tray_bench.h"
#include "frame/paths.h"
#include <string>

using namespace bench;

namespace {

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, sizeof path);
    return path;
}

class LibraryLoading : public testing::Test {
protected:
    void SetUp() override
    {
        GetCurrentDirectoryA(sizeof savedCwd, savedCwd);
        pluginFolder = FreshFolder("loading-plugin");
        plantedFolder = FreshFolder("loading-planted");
        ASSERT_TRUE(CopyInto(pluginFolder, ResourceModuleBuilt, "plugin.dll"));
        plugin = LoadLibraryA((pluginFolder + "\\plugin.dll").c_str());
        ASSERT_NE(nullptr, plugin);
        SetCurrentDirectoryA(plantedFolder.c_str());
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(savedCwd);
        if (plugin)
            FreeLibrary(plugin);
        RemoveFolder(pluginFolder);
        RemoveFolder(plantedFolder);
    }
    char savedCwd[MAX_PATH] = "";
    std::string pluginFolder, plantedFolder;
    HMODULE plugin = nullptr;
};

TEST_F(LibraryLoading, TakesTheLibraryFromItsFolderAndNoOther)
{
    struct Case {
        const char* what;
        bool besidePlugin;   // a copy of "library.dll" beside the plug-in
        bool byPath;         // LoadLibraryByPath with the bare name instead of LoadLibraryBeside
        bool loads;
    };
    static const Case cases[] = {
        {"beside the plug-in, and one planted in the current folder", true, false, true},
        {"only the planted one: nothing", false, false, false},
        {"a bare name: nothing, though the current folder has it", false, true, false},
    };
    ASSERT_TRUE(CopyInto(plantedFolder, ResourceModuleBuilt, "library.dll"));
    for (const Case& c : cases) {
        DeleteFileA((pluginFolder + "\\library.dll").c_str());
        if (c.besidePlugin) {
            ASSERT_TRUE(CopyInto(pluginFolder, ResourceModuleBuilt, "library.dll")) << c.what;
        }
        HMODULE module = c.byPath ? LoadLibraryByPath("library.dll") : LoadLibraryBeside(plugin, "library.dll");
        EXPECT_EQ(c.loads, module != nullptr) << c.what;
        if (module) {
            EXPECT_EQ(0, lstrcmpiA((pluginFolder + "\\library.dll").c_str(), ModulePath(module).c_str())) << c.what;
            FreeLibrary(module);
        }
        EXPECT_EQ(nullptr, GetModuleHandleA((plantedFolder + "\\library.dll").c_str())) << c.what;
    }
    EXPECT_EQ(nullptr, LoadLibraryByPath(nullptr));
}

} // namespace
