// The built plug-in as a host sees it: three exports by name at fixed ordinals, and nothing
// imported but Windows' own libraries.
#include <gtest/gtest.h>
#include <windows.h>
#include <set>
#include <string>

namespace {

// Mapped as an image but without running its initialisation.
struct MappedPlugin {
    HMODULE module = LoadLibraryExA(MOH_DIST_DIR "/moh.dll", nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ~MappedPlugin()
    {
        if (module)
            FreeLibrary(module);
    }
    const BYTE* base() const { return reinterpret_cast<const BYTE*>(module); }
    const IMAGE_DATA_DIRECTORY& directory(int index) const
    {
        auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base());
        auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base() + dos->e_lfanew);
        return nt->OptionalHeader.DataDirectory[index];
    }
};

} // namespace

TEST(Exports, ThreeEntriesByNameAtOrdinalsThreeToFive)
{
    MappedPlugin plugin;
    ASSERT_NE(nullptr, plugin.module);
    struct { const char* name; WORD ordinal; } exports[] = {{"CreateMOH", 3}, {"ConfigMOH", 4}, {"AlertMOH", 5}};
    for (const auto& e : exports) {
        FARPROC byName = GetProcAddress(plugin.module, e.name);
        EXPECT_NE(nullptr, byName) << e.name;
        EXPECT_EQ(byName, GetProcAddress(plugin.module, MAKEINTRESOURCEA(e.ordinal))) << e.name;
    }
    auto& dir = plugin.directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    auto table = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(plugin.base() + dir.VirtualAddress);
    EXPECT_EQ(3u, table->NumberOfNames) << "nothing else is exported";
    EXPECT_EQ(nullptr, GetProcAddress(plugin.module, "CreateMOH@16")) << "undecorated names only";
}

TEST(Exports, ImportsOnlyWindowsLibraries)
{
    MappedPlugin plugin;
    ASSERT_NE(nullptr, plugin.module);
    const std::set<std::string> system = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "COMCTL32.DLL",
                                          "SHELL32.DLL", "ADVAPI32.DLL", "WINMM.DLL", "OLE32.DLL",
                                          "OLEAUT32.DLL", "OLEACC.DLL", "MSVCRT.DLL"};
    auto& dir = plugin.directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    auto import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(plugin.base() + dir.VirtualAddress);
    int count = 0;
    for (; import->Name; ++import, ++count) {
        std::string name = reinterpret_cast<const char*>(plugin.base() + import->Name);
        for (char& c : name)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(system.count(name)) << name << " is not one of Windows' own libraries";
    }
    EXPECT_GT(count, 0);
}
