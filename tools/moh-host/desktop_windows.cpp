// The plug-in's windows by the names scenarios give them, the controls in them by number, name
// or caption, and the items of the open menu, with where each is on the screen.
#include "real_input.h"
#include "host.h"
#include "thread_windows.h"
#include "timeline.h"
#include "../../resources/ids.h"
#include <stdlib.h>

// A window's text without a message to its thread, which may be busy.
std::string TextOf(HWND window)
{
    WCHAR wide[256] = L"";
    InternalGetWindowText(window, wide, 256);
    char text[512] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

namespace {

bool Error(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

bool ParseNumber(const std::string& text, long* value)
{
    if (text.empty())
        return false;
    char* end;
    *value = strtol(text.c_str(), &end, 0);
    return !*end;
}

std::string ClassOf(HWND window)
{
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The kind of one top-level window of the plug-in's thread.
std::string KindOf(HWND window)
{
    if (IsOfClass(window, "#32768"))
        return "menu";
    if (!IsOfClass(window, "#32770"))
        return "";
    if (window == FindAlertWindow())
        return "alert";
    if (GetDlgItem(window, CallLogList))
        return "log";
    if (FindWindowExA(window, nullptr, "SysTabControl32", nullptr))
        return "settings";
    if (GetDlgItem(window, ProductNameText))
        return "about";
    if (GetDlgItem(window, HideSplashCheck))
        return "splash";
    if (GetDlgItem(window, NameCallerEdit))
        return "name";
    return "prompt";
}


// A caption as it reads: no mnemonic marks, nothing from a tab on.
std::string AsItReads(const std::string& caption)
{
    std::string out;
    for (size_t i = 0; i < caption.size() && caption[i] != '\t'; ++i) {
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&')
            continue;
        out += caption[i];
        if (caption[i] == '&')
            ++i;
    }
    return out;
}

const struct {
    const char* name;
    int id;
} ControlNames[] = {
    {"IDOK", IDOK}, {"IDCANCEL", IDCANCEL}, {"IDYES", IDYES}, {"IDNO", IDNO},
    {"AnswerButton", AnswerButton}, {"IgnoreButton", IgnoreButton}, {"ResumeButton", ResumeButton},
    {"DisconnectButton", DisconnectButton}, {"MohEnabledCheck", MohEnabledCheck},
    {"DisconnectAllYes", DisconnectAllYes}, {"DisconnectAllNo", DisconnectAllNo},
    {"CallerIdCheck", CallerIdCheck}, {"WarningCheck", WarningCheck}, {"WarningTimeCombo", WarningTimeCombo},
    {"SwitchCallsEdit", SwitchCallsEdit}, {"CallLogList", CallLogList}, {"HideSplashCheck", HideSplashCheck},
    {"StatusText", StatusText}, {"CallerNameText", CallerNameText}, {"CallerNumberText", CallerNumberText},
    {"NameCallerNumber", NameCallerNumber}, {"NameCallerEdit", NameCallerEdit},
    {"MissedBalloonsCheck", MissedBalloonsCheck}, {"RestoreWindowsCheck", RestoreWindowsCheck},
    {"CallDateText", CallDateText}, {"CallTimeText", CallTimeText}, {"DecisionCountdown", DecisionCountdown},
    {"HoldCountdown", HoldCountdown}, {"AlertPicture", AlertPicture}, {"TimerText", TimerText},
    {"AlertHotKeyControl", AlertHotKeyControl},
};

// The id `word` names, or -1 when it is a caption.
long ControlId(const std::string& word)
{
    long id;
    if (ParseNumber(word, &id))
        return id;
    for (const auto& control : ControlNames)
        if (word == control.name)
            return control.id;
    return -1;
}

struct ControlSearch {
    long id;
    const std::string* caption;
    HWND found;
};

BOOL CALLBACK CheckControl(HWND child, LPARAM context)
{
    auto* search = reinterpret_cast<ControlSearch*>(context);
    if (!IsWindowVisible(child))
        return TRUE;
    bool match = search->id >= 0 ? GetDlgCtrlID(child) == search->id
                                 : GlobMatch(search->caption->c_str(), AsItReads(TextOf(child)).c_str());
    if (match) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// The UI library draws its items itself and keeps their texts to itself; the resource module's
// menu says what each command reads.
std::string CaptionInResources(UINT id)
{
    std::string path = EffectiveDist() + "\\mohrc.dll";
    HMODULE resources = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HMENU menu = resources ? LoadMenuA(resources, MAKEINTRESOURCEA(IDM_TRAY)) : nullptr;
    char text[256] = "";
    if (menu) {
        GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
        DestroyMenu(menu);
    }
    if (resources)
        FreeLibrary(resources);
    return text;
}

} // namespace

const char* const WindowNames = "alert|settings|log|about|splash|name|prompt|menu|front";

bool KnownWindowName(const std::string& name)
{
    std::string names = std::string("|") + WindowNames + "|";
    return !name.empty() && names.find("|" + name + "|") != std::string::npos;
}

HWND FindNamedWindow(const std::string& name)
{
    if (name == "front")
        return GetForegroundWindow();
    DWORD thread = PluginThreadId();
    if (!thread || !PluginRunning())
        return nullptr;
    return FirstThreadWindow([&](HWND window) { return IsWindowVisible(window) && KindOf(window) == name; }, thread);
}

bool WaitForWindow(const std::string& name, HWND* window, std::string* error)
{
    if (!KnownWindowName(name))
        return Error(error, "no window called " + name + " (" + WindowNames + ")");
    WaitUntil([&] { return (*window = FindNamedWindow(name)) != nullptr; }, StepTimeoutMs());
    if (!*window)
        return Error(error, "no " + name + " window shown within " + std::to_string(StepTimeoutMs()) + " ms");
    return true;
}

std::string Describe(HWND window)
{
    return "\"" + TextOf(window) + "\" (" + ClassOf(window) + ")";
}

// The settings sheet holds its page's controls one level down.
HWND FindControl(HWND window, const std::string& word)
{
    ControlSearch search{ControlId(word), &word, nullptr};
    EnumChildWindows(window, CheckControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool FindMenuItem(HWND menuWindow, const std::string& word, MenuItem* item, std::string* error)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(menuWindow, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) || !answer)
        return Error(error, "the menu window gives no menu");
    HMENU menu = reinterpret_cast<HMENU>(answer);
    long wanted = 0;
    bool byId = ParseNumber(word, &wanted);
    std::string captions;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        UINT id = GetMenuItemID(menu, position);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue; // a separator or a submenu
        char text[256] = "";
        GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
        std::string caption = AsItReads(*text ? text : CaptionInResources(id));
        captions += (captions.empty() ? "\"" : ", \"") + caption + "\"";
        if (byId ? id != static_cast<UINT>(wanted) : !GlobMatch(word.c_str(), caption.c_str()))
            continue;
        item->id = id;
        item->caption = caption;
        item->grayed = (GetMenuState(menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
        if (!GetMenuItemRect(menuWindow, menu, position, &item->rect))
            return Error(error, "the menu does not say where \"" + caption + "\" is");
        return true;
    }
    return Error(error, "the menu has no item " + word + " (it has " + captions + ")");
}

