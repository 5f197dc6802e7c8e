// The files around the plug-in: the dist folder or a private copy of it (so that a scenario
// gets its own names file and thereby its own settings folder), libraries planted in the
// current folder, and the per-user settings file the plug-in keeps.
#include "host.h"
#include <shlobj.h>
#include <tlhelp32.h>
#include <vector>

static std::string Dist;
static std::string Work;
static std::string PrivateDist;
static std::vector<std::string> Planted;

std::string WindowsPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return path;
    std::string out = "Z:" + path;
    for (char& c : out)
        if (c == '/')
            c = '\\';
    return out;
}

static std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full)
        return path;
    std::string out = full;
    while (out.size() > 3 && out.back() == '\\')
        out.pop_back();
    return out;
}

static std::string CurrentFolder()
{
    char folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    return length && length < sizeof folder ? FullPath(folder) : std::string(".");
}

std::string HostFolder()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (!length || length >= sizeof path)
        return ".";
    std::string out = path;
    return out.substr(0, out.rfind('\\'));
}

void SetDistFolder(const std::string& folder)
{
    Dist = FullPath(WindowsPath(folder));
}

void SetWorkFolder(const std::string& folder)
{
    Work = FullPath(WindowsPath(folder));
}

const std::string& EffectiveDist()
{
    return PrivateDist.empty() ? Dist : PrivateDist;
}

static bool Fail(std::string* error, const std::string& what)
{
    *error = what + " (error " + std::to_string(GetLastError()) + ")";
    return false;
}

// The custom picture folder of a private copy, with what an earlier scenario put there.
static void RemoveCustomPictures(const std::string& dist)
{
    std::string custom = dist + "\\custom";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((custom + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((custom + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(custom.c_str());
}

bool MakePrivateDist(std::string* error)
{
    if (!PrivateDist.empty())
        return true;
    std::string folder = (Work.empty() ? CurrentFolder() : Work) + "\\moh-host-dist";
    CreateDirectoryA(folder.c_str(), nullptr);
    RemoveCustomPictures(folder);
    WIN32_FIND_DATAA found;
    // Whatever an earlier run left there goes first; only plain files, never folders.
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                std::string path = folder + "\\" + found.cFileName;
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    search = FindFirstFileA((Dist + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return Fail(error, "cannot list " + Dist);
    bool ok = true;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        std::string from = Dist + "\\" + found.cFileName;
        std::string to = folder + "\\" + found.cFileName;
        if (!CopyFileA(from.c_str(), to.c_str(), FALSE))
            ok = Fail(error, "cannot copy " + from);
    } while (ok && FindNextFileA(search, &found));
    FindClose(search);
    if (ok)
        PrivateDist = folder;
    return ok;
}

bool WriteParam(const std::string& key, const std::string& value, std::string* error)
{
    if (!MakePrivateDist(error))
        return false;
    std::string path = PrivateDist + "\\params.ini";
    if (!WritePrivateProfileStringA("Names", key.c_str(), value.c_str(), path.c_str()))
        return Fail(error, "cannot write " + path);
    return true;
}

bool RemoveParams(std::string* error)
{
    return RemoveDistFile("params.ini", error);
}

bool WriteTemplate(const std::string& section, const std::string& key, const std::string& value,
                   std::string* error)
{
    if (!MakePrivateDist(error))
        return false;
    std::string path = PrivateDist + "\\ovira.ini";
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()))
        return Fail(error, "cannot write " + path);
    return true;
}

bool RemoveDistFile(const std::string& name, std::string* error)
{
    if (!MakePrivateDist(error))
        return false;
    std::string path = PrivateDist + "\\" + name;
    if (!DeleteFileA(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return Fail(error, "cannot delete " + path);
    return true;
}

bool PlantFile(const std::string& name, std::string* error)
{
    std::string from = Dist + "\\" + name;
    std::string to = CurrentFolder() + "\\" + name;
    if (FullPath(from) == FullPath(to)) {
        *error = "the current folder is the dist folder";
        return false;
    }
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE))
        return Fail(error, "cannot copy " + from + " to " + to);
    Planted.push_back(to);
    return true;
}

static bool CopySample(const std::string& name, const std::string& folder, std::string* error)
{
    std::string from = HostFolder() + "\\samples\\" + name;
    if (!CopyFileA(from.c_str(), (folder + "\\" + name).c_str(), FALSE))
        return Fail(error, "cannot copy " + from + " to " + folder);
    return true;
}

bool AddCustomPicture(const std::string& name, std::string* error)
{
    if (!MakePrivateDist(error))
        return false;
    std::string custom = PrivateDist + "\\custom";
    CreateDirectoryA(custom.c_str(), nullptr);
    return CopySample(name, custom, error);
}

bool AddBesidePlugin(const std::string& name, std::string* error)
{
    return MakePrivateDist(error) && CopySample(name, PrivateDist, error);
}

void RemovePlantedFiles()
{
    for (const std::string& path : Planted)
        DeleteFileA(path.c_str());
    Planted.clear();
}

static std::string NameFromParams(const char* key, const char* fallback)
{
    char value[MAX_PATH];
    std::string path = EffectiveDist() + "\\params.ini";
    GetPrivateProfileStringA("Names", key, fallback, value, sizeof value, path.c_str());
    return value;
}

static std::string LocalAppData()
{
    char folder[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder)))
        return "";
    return folder;
}

static std::string CompanyFolder()
{
    return LocalAppData() + "\\" + NameFromParams("Company", "Varnholt Software");
}

static std::string SettingsFolder()
{
    return CompanyFolder() + "\\" + NameFromParams("Application", "Ovira");
}

std::string SettingsPath()
{
    return SettingsFolder() + "\\ovira.ini";
}

bool CleanSettings(std::string* error)
{
    std::string folder = SettingsFolder();
    // The files of the settings folder, then the two folders; nothing deeper.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string path = folder + "\\" + found.cFileName;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            // An empty folder where a file belongs (a scenario's call log that is a folder) goes too.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryA(path.c_str());
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(folder.c_str());
    RemoveDirectoryA(CompanyFolder().c_str());
    if (GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES) {
        *error = "cannot remove " + folder;
        return false;
    }
    return true;
}

bool MakeReadOnly(const std::string& path, std::string* error)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !SetFileAttributesA(path.c_str(), attributes | FILE_ATTRIBUTE_READONLY))
        return Fail(error, "cannot make " + path + " read-only");
    return true;
}

bool MakeFolder(const std::string& path, std::string* error)
{
    return CreateDirectoryA(path.c_str(), nullptr) ? true : Fail(error, "cannot create the folder " + path);
}

// ---- files held open by another process

struct HeldFile {
    std::string path;
    HANDLE process;
    HANDLE release;
};
static std::vector<HeldFile> Held;

bool HoldFileElsewhere(const std::string& path, std::string* error)
{
    static int count;
    std::string name = "moh-host-hold-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, (name + "-ready").c_str());
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, (name + "-release").c_str());
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string command = "\"" + std::string(self) + "\" --hold-file \"" + path + "\" " + name;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(self, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(ready);
        CloseHandle(release);
        return Fail(error, "cannot start a process to hold " + path);
    }
    CloseHandle(process.hThread);
    HANDLE waits[] = {ready, process.hProcess};
    bool holding = WaitForMultipleObjects(2, waits, FALSE, 10000) == WAIT_OBJECT_0;
    CloseHandle(ready);
    if (!holding) {
        *error = "the other process cannot open " + path + " for itself alone";
        SetEvent(release);
        CloseHandle(release);
        CloseHandle(process.hProcess);
        return false;
    }
    Held.push_back({path, process.hProcess, release});
    return true;
}

bool ReleaseFile(const std::string& path, std::string* error)
{
    for (size_t i = 0; i < Held.size(); ++i) {
        if (Held[i].path != path)
            continue;
        SetEvent(Held[i].release);
        WaitForSingleObject(Held[i].process, 10000);
        CloseHandle(Held[i].release);
        CloseHandle(Held[i].process);
        Held.erase(Held.begin() + static_cast<long>(i));
        return true;
    }
    *error = path + " is not held";
    return false;
}

void ReleaseAllFiles()
{
    std::string ignored;
    while (!Held.empty())
        ReleaseFile(Held.front().path, &ignored);
}

int HoldFile(const char* path, const char* name)
{
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(name) + "-ready").c_str());
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, (std::string(name) + "-release").c_str());
    if (!ready || !release)
        return 1;
    SetEvent(ready);
    WaitForSingleObject(release, 10 * 60 * 1000);
    CloseHandle(file);
    return 0;
}

bool ExpandVariables(const std::string& text, std::string* out, std::string* error)
{
    out->clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find("${", i);
        if (open == std::string::npos) {
            *out += text.substr(i);
            break;
        }
        size_t close = text.find('}', open);
        if (close == std::string::npos) {
            *error = "unclosed ${ in " + text;
            return false;
        }
        *out += text.substr(i, open - i);
        std::string name = text.substr(open + 2, close - open - 2);
        if (name == "DIST")
            *out += EffectiveDist();
        else if (name == "SETTINGS")
            *out += SettingsPath();
        else if (name == "SETTINGS_DIR")
            *out += SettingsFolder();
        else if (name == "COMPANY_DIR")
            *out += CompanyFolder();
        else if (name == "LOCALAPPDATA")
            *out += LocalAppData();
        else if (name == "CWD")
            *out += CurrentFolder();
        else if (name == "HOST_DIR")
            *out += HostFolder();
        else {
            *error = "unknown variable ${" + name + "}";
            return false;
        }
        i = close + 1;
    }
    return true;
}

bool ModuleLoaded(const std::string& path)
{
    std::string wanted = FullPath(path);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    bool found = false;
    for (BOOL more = Module32First(snapshot, &module); more && !found; more = Module32Next(snapshot, &module))
        found = lstrcmpiA(FullPath(module.szExePath).c_str(), wanted.c_str()) == 0;
    CloseHandle(snapshot);
    return found;
}
