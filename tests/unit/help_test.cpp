// The about box from its information file, the help file's path and the help control's
// loading, and closing only this process's help window.
#include "rig.h"
#include "controller_rig.h"
#include "modal.h"
#include "plugin_folder.h"
#include "../fakes/fake_help.h"
#include "../../resources/ids.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include "ui/about_box.h"
#include "ui/help.h"
#include <objbase.h>
#include <string.h>

using namespace rig;

namespace {

const char HelpControlKey[] = "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

// The help control's registration as the test wants it; the prefix's own comes back after.
class HelpRegistration {
public:
    HelpRegistration()
    {
        char value[MAX_PATH] = "";
        LONG size = sizeof value;
        had = RegQueryValueA(HKEY_CLASSES_ROOT, HelpControlKey, value, &size) == ERROR_SUCCESS;
        saved = value;
    }
    ~HelpRegistration()
    {
        if (had)
            Set(saved.c_str());
        else
            Remove();
    }
    void Set(const char* path)
    {
        RegSetValueA(HKEY_CLASSES_ROOT, HelpControlKey, REG_SZ, path, static_cast<DWORD>(strlen(path)));
    }
    void Remove()
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, HelpControlKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, nullptr);
            RegCloseKey(key);
        }
    }

private:
    bool had = false;
    std::string saved;
};

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, sizeof path);
    return path;
}

std::string SystemHelpControl()
{
    char folder[MAX_PATH];
    GetSystemDirectoryA(folder, sizeof folder);
    return std::string(folder) + "\\hhctrl.ocx";
}

std::string Lower(std::string text)
{
    CharLowerA(&text[0]);
    return text;
}

} // namespace

class HelpTest : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
        ResetHelp();
    }
    void TearDown() override
    {
        ResetHelp();
        Rig::TearDown();
    }
    static void ResetHelp()
    {
        if (helpControl.HelpModule)
            FreeLibrary(helpControl.HelpModule);
        helpControl = HelpControl{};
    }
    // A fresh copy of the stand-in help control in the plug-in folder, by its full path.
    std::string FakeHelp(const char* name = "fakehelp.dll")
    {
        plugin.CopyIn(MOH_FAKE_HELP, name);
        return plugin.Path(name);
    }
    PluginFolder plugin;
    HelpRegistration registration;
};

TEST_F(HelpTest, HelpFileIsNamedByHelpNameElseTitleTxt)
{
    static const struct {
        const char* helpName; // null: the key is absent
        const char* titleTxt;
        const char* file;
    } cases[] = {
        {"Guide", "Manual", "Guide.CHM"},
        {"", "Manual", "Manual.CHM"},
        {nullptr, "Manual", "Manual.CHM"},
        {"", "", ".CHM"},
        {nullptr, nullptr, ".CHM"},
    };
    const std::string fake = FakeHelp();
    registration.Set(fake.c_str());
    for (const auto& c : cases) {
        EraseIni("MOH", "HelpName");
        EraseIni("MOH", "TitleTxt");
        if (c.helpName)
            SetIni("MOH", "HelpName", c.helpName);
        if (c.titleTxt)
            SetIni("MOH", "TitleTxt", c.titleTxt);
        ClearTimeline();
        ShowHelp(AlertWindow, -1);
        const std::string path = plugin.Path(c.file);
        EXPECT_SEQUENCE(TraceLines(), {"ShowHTML " + path});
        FakeHelpCalls* calls = FakeHelpRecordOf(helpControl.HelpModule);
        ASSERT_NE(nullptr, calls);
        EXPECT_EQ(path, calls->file);
    }
}

TEST_F(HelpTest, LoadsTheRegisteredControlAndPassesTheRequest)
{
    const std::string fake = FakeHelp();
    registration.Set(fake.c_str());
    SetIni("MOH", "HelpName", "Guide");
    EXPECT_EQ(reinterpret_cast<HWND>(0x4848), ShowHelp(AlertWindow, -1));
    ASSERT_NE(nullptr, helpControl.HelpModule);
    EXPECT_EQ(Lower(fake), Lower(ModulePath(helpControl.HelpModule)));
    FakeHelpCalls* calls = FakeHelpRecordOf(helpControl.HelpModule);
    ASSERT_NE(nullptr, calls);
    EXPECT_EQ(1, calls->count);
    EXPECT_EQ(AlertWindow, calls->owner);
    EXPECT_EQ(0u, calls->command) << "the whole help: the default topic";
    EXPECT_EQ(0u, calls->data);

    ShowHelp(AlertWindow, 7);
    EXPECT_EQ(2, calls->count) << "loaded once, kept";
    EXPECT_EQ(15u, calls->command) << "a topic by its context id";
    EXPECT_EQ(7u, calls->data);
}

// Without a registration, or with one that names no folder, the system folder's copy is taken
// by its full path; a copy planted in the current folder or beside the host never loads. (The
// search order looks in the system folder before the current one, on Wine as on Windows, so
// it is the copy beside the host that a search would pick up.)
TEST_F(HelpTest, FallsBackToTheSystemFoldersControlByFullPath)
{
    const std::string planted = FakeHelp("hhctrl.ocx");
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    *strrchr(exe, '\\') = 0;
    const std::string besideExe = std::string(exe) + "\\hhctrl.ocx";
    CopyFileA(planted.c_str(), besideExe.c_str(), FALSE);
    char savedFolder[MAX_PATH];
    GetCurrentDirectoryA(sizeof savedFolder, savedFolder);
    SetCurrentDirectoryA(plugin.Folder().c_str());
    for (const char* registered : {static_cast<const char*>(nullptr), "hhctrl.ocx", "C:\\nowhere\\hhctrl.ocx"}) {
        ResetHelp();
        if (registered)
            registration.Set(registered);
        else
            registration.Remove();
        ShowHelp(AlertWindow, -1);
        ASSERT_NE(nullptr, helpControl.HelpModule) << (registered ? registered : "no registration");
        EXPECT_EQ(Lower(SystemHelpControl()), Lower(ModulePath(helpControl.HelpModule)))
            << (registered ? registered : "no registration");
        EXPECT_EQ(nullptr, GetModuleHandleA(planted.c_str())) << "the planted copy stays unloaded";
        EXPECT_EQ(nullptr, GetModuleHandleA(besideExe.c_str())) << "the planted copy stays unloaded";
    }
    ResetHelp();
    DeleteFileA(besideExe.c_str());
    SetCurrentDirectoryA(savedFolder);
}

TEST_F(HelpTest, MakesNoSecondAttemptAfterAFailedLoad)
{
    // The state a failed load leaves: no library, and the mark.
    helpControl.HelpUnavailable = true;
    const std::string fake = FakeHelp();
    registration.Set(fake.c_str());
    EXPECT_EQ(nullptr, ShowHelp(AlertWindow, -1));
    EXPECT_EQ(nullptr, helpControl.HelpModule);
    EXPECT_EQ(nullptr, GetModuleHandleA(fake.c_str())) << "nothing loaded";
    EXPECT_EQ(1u, TraceLines().size()) << "the path is still traced";
}

TEST_F(HelpTest, ALibraryWithoutTheEntryGivesNothingAndIsAskedAgain)
{
    registration.Set(plugin.Path("mohrc.dll").c_str()); // loads, but has no ordinal 14
    EXPECT_EQ(nullptr, ShowHelp(AlertWindow, -1));
    EXPECT_TRUE(helpControl.HelpUnavailable);
    HMODULE loaded = helpControl.HelpModule;
    EXPECT_NE(nullptr, loaded);
    EXPECT_EQ(nullptr, ShowHelp(AlertWindow, -1));
    EXPECT_EQ(loaded, helpControl.HelpModule);
    EXPECT_EQ(nullptr, helpControl.HelpEntry);
}

namespace {
LRESULT CALLBACK OwnHelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}
} // namespace

// The other program's help window is found first (it is the newer, on top) and left open.
TEST_F(HelpTest, ClosesOnlyThisProcesssHelpWindow)
{
    WNDCLASSA helpClass{};
    helpClass.lpfnWndProc = OwnHelpProc;
    helpClass.hInstance = GetModuleHandleA(nullptr);
    helpClass.lpszClassName = "HH Parent";
    RegisterClassA(&helpClass);
    HWND own = CreateWindowA("HH Parent", "Our help", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, own);

    char command[MAX_PATH + 2];
    snprintf(command, sizeof command, "\"%s\"", MOH_HH_WINDOW);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION other{};
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &other));
    HWND foreign = nullptr;
    for (int i = 0; i < 200 && !foreign; ++i) {
        for (HWND w = FindWindowExA(nullptr, nullptr, "HH Parent", nullptr); w;
             w = FindWindowExA(nullptr, w, "HH Parent", nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(w, &process);
            if (process == other.dwProcessId)
                foreign = w;
        }
        Sleep(25);
    }
    ASSERT_NE(nullptr, foreign) << "the other program's help window appears";

    CloseHelpWindow();
    Pump(100);
    EXPECT_FALSE(IsWindow(own)) << "ours is closed";
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(other.hProcess, 300)) << "the other program's stays";
    EXPECT_TRUE(IsWindow(foreign));

    TerminateProcess(other.hProcess, 0);
    WaitForSingleObject(other.hProcess, 2000);
    CloseHandle(other.hProcess);
    CloseHandle(other.hThread);
    if (IsWindow(own))
        DestroyWindow(own);
    UnregisterClassA("HH Parent", GetModuleHandleA(nullptr));
}

namespace {

// The system's reader of help files (itss.dll), through which the help control opens a file and
// looks up a context: IITStorage opens the file as a storage whose streams are its files. Its
// interface comes with no header here; it is bound as C does, by its table of entries.
const CLSID ItStorageClass = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
const IID ItStorageInterface = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
struct ItStorage;
struct ItStorageEntries {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(ItStorage*, REFIID, void**);
    ULONG(STDMETHODCALLTYPE* AddRef)(ItStorage*);
    ULONG(STDMETHODCALLTYPE* Release)(ItStorage*);
    void* CreateDocfile;
    void* CreateDocfileOnLockBytes;
    void* IsStorageFile;
    void* IsStorageLockBytes;
    HRESULT(STDMETHODCALLTYPE* OpenStorage)(ItStorage*, const WCHAR*, IStorage*, DWORD, SNB, DWORD, IStorage**);
};
struct ItStorage {
    const ItStorageEntries* entries;
};

std::string ReadStream(IStorage* storage, const std::wstring& name)
{
    IStream* stream = nullptr;
    if (FAILED(storage->OpenStream(name.c_str(), nullptr, STGM_READ, 0, &stream)) || !stream)
        return "";
    std::string content;
    char buffer[4096];
    ULONG got = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &got)) && got)
        content.append(buffer, got);
    stream->Release();
    return content;
}

// The topic a context id opens, as the help control finds it: the id's entry in the context
// table (#IVB: its size, then pairs of id and offset), the name at that offset of the string
// file (#STRINGS), and that file of the help file. Empty when any step finds nothing.
struct MappedTopic {
    std::string name, content;
};
MappedTopic TopicOfContext(const char* helpFile, DWORD context)
{
    MappedTopic topic;
    ItStorage* reader = nullptr;
    if (FAILED(CoCreateInstance(ItStorageClass, nullptr, CLSCTX_INPROC_SERVER, ItStorageInterface,
                                reinterpret_cast<void**>(&reader))))
        return topic;
    wchar_t path[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, helpFile, -1, path, MAX_PATH);
    IStorage* storage = nullptr;
    if (SUCCEEDED(reader->entries->OpenStorage(reader, path, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                               &storage))) {
        const std::string table = ReadStream(storage, L"#IVB"), strings = ReadStream(storage, L"#STRINGS");
        for (size_t at = 4; at + 8 <= table.size(); at += 8) {
            DWORD id = 0, offset = 0;
            memcpy(&id, table.data() + at, 4);
            memcpy(&offset, table.data() + at + 4, 4);
            if (id == context && offset < strings.size()) {
                topic.name = strings.c_str() + offset;
                topic.content = ReadStream(storage, std::wstring(topic.name.begin(), topic.name.end()));
            }
        }
        storage->Release();
    }
    reader->entries->Release(reader);
    return topic;
}

} // namespace

// F1 on the settings page asks for IDH_SETTINGS_PAGE: in each language's help file the system's
// reader finds the settings topic under it, by the name the file carries it under.
TEST(HelpFiles, TheSettingsPagesContextOpensTheSettingsTopic)
{
    CoInitialize(nullptr);
    static const struct {
        const char* file;
        const char* title;
    } files[] = {
        {MOH_HELP_FILE, "<title>Settings</title>"},
        {MOH_HELP_FILE_DE, "<title>Einstellungen</title>"},
    };
    for (const auto& f : files) {
        const MappedTopic topic = TopicOfContext(f.file, IDH_SETTINGS_PAGE);
        EXPECT_EQ("settings.html", topic.name) << f.file;
        EXPECT_NE(std::string::npos, topic.content.find(f.title)) << f.file;
    }
    CoUninitialize();
}

class AboutTest : public Rig {
protected:
    struct Seen {
        std::string title, name, version, legal;
        HWND owner = nullptr;
    };
    static Seen Read()
    {
        Seen seen;
        HWND about = DialogHolding(ProductNameText);
        char text[256] = "";
        GetWindowTextA(about, text, sizeof text);
        seen.title = text;
        GetDlgItemTextA(about, ProductNameText, text, sizeof text);
        seen.name = text;
        GetDlgItemTextA(about, ProductVersionText, text, sizeof text);
        seen.version = text;
        GetDlgItemTextA(about, LegalNoticeText, text, sizeof text);
        seen.legal = text;
        seen.owner = GetWindow(about, GW_OWNER);
        return seen;
    }
    static std::string Version(const char* version) { return ResText(IDS_ABOUT_VERSION, version); }
    static void Press(int id) { PostMessageA(DialogHolding(ProductNameText), WM_COMMAND, id, 0); }
    PluginFolder plugin;
};

TEST_F(AboutTest, ShowsTheAboutFilesTexts)
{
    plugin.Write("aboutn.ini", "[Ovira.exe]\r\nTitle=About the fixture\r\n[Reserved]\r\nProductName=Fixture "
                               "Product\r\nProductVersion=2.5.1\r\nLegalCopyright=(C) Fixture & Co.\r\n");
    Seen seen;
    INT_PTR result = -5;
    ModalRun run = RunModal([&] { result = ShowAbout(AlertWindow); }, {[&] { seen = Read(); }, [] { Press(IDCANCEL); }});
    EXPECT_FALSE(run.forced);
    EXPECT_EQ(0, result);
    EXPECT_EQ("About the fixture", seen.title);
    EXPECT_EQ("Fixture Product", seen.name);
    EXPECT_EQ(Version("2.5.1"), seen.version);
    EXPECT_EQ("(C) Fixture & Co.", seen.legal);
    EXPECT_EQ(AlertWindow, seen.owner);
}

TEST_F(AboutTest, WithoutTheFileShowsEmptyTexts)
{
    Seen seen;
    ModalRun run = RunModal([&] { ShowAbout(AlertWindow); }, {[&] { seen = Read(); }, [] { Press(IDCANCEL); }});
    EXPECT_FALSE(run.forced);
    EXPECT_EQ("", seen.title);
    EXPECT_EQ("", seen.name);
    EXPECT_EQ(Version(""), seen.version);
    EXPECT_EQ("", seen.legal);
}

// Only Cancel (its button, Esc, the close box) ends it; a second request shows no second box.
TEST_F(AboutTest, OneBoxThatOnlyCancelCloses)
{
    size_t boxes = 0;
    INT_PTR second = -5;
    bool openAfterOk = false;
    ModalRun run = RunModal([&] { ShowAbout(AlertWindow); },
                            {[&] {
                                 second = ShowAbout(AlertWindow);
                                 SendMessageA(AlertWindow, WM_COMMAND, CmdAbout, 0);
                                 for (HWND dialog : OpenDialogs())
                                     boxes += GetDlgItem(dialog, ProductNameText) != nullptr;
                             },
                             [] { Press(IDOK); },
                             [&] { openAfterOk = DialogHolding(ProductNameText) != nullptr; },
                             [] { PostMessageA(DialogHolding(ProductNameText), WM_SYSCOMMAND, SC_CLOSE, 0); }});
    EXPECT_FALSE(run.forced);
    EXPECT_EQ(0, second);
    EXPECT_EQ(1u, boxes);
    EXPECT_TRUE(openAfterOk);
    EXPECT_FALSE(aboutBox.AboutBoxOpen);
}
