// The plug-in's message boxes: #32770 windows of its thread that are not the alert window.
// Each is recorded once; in auto mode it is answered at once with Yes or OK, in manual mode
// it waits for the scenario's `answer`.
#include "host.h"
#include "timeline.h"
#include "../../resources/ids.h"
#include <initializer_list>
#include <vector>

enum { MESSAGE_BOX_TEXT_ID = 0xFFFF };

struct Prompt {
    HWND window;
    std::string text;
    bool answered;
};

static PromptMode Mode = PromptMode::Auto;
static std::vector<Prompt> Prompts;

void SetPromptMode(PromptMode mode)
{
    Mode = mode;
}

// The plug-in's own dialogs are #32770 windows of its thread too, but no prompts.
static bool IsPromptWindow(HWND window)
{
    char className[16];
    if (!IsWindowVisible(window) || !GetClassNameA(window, className, sizeof className) ||
        lstrcmpA(className, "#32770") != 0)
        return false;
    // The plug-in's own dialogs (the alert, the call log, the settings, the about box, the
    // splash option) are no message boxes.
    for (int ours : {StatusText, CallLogList, MohEnabledCheck, ProductNameText, HideSplashCheck, NameCallerEdit})
        if (GetDlgItem(window, ours))
            return false;
    // The settings sheet holds its page's controls one level down, beside its tab control.
    return !FindWindowExA(window, nullptr, "SysTabControl32", nullptr);
}

static void Press(HWND window, int id)
{
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

static BOOL CALLBACK NoteDefaultButton(HWND child, LPARAM context)
{
    LONG style = GetWindowLongA(child, GWL_STYLE);
    if ((style & BS_TYPEMASK) != BS_DEFPUSHBUTTON)
        return TRUE;
    *reinterpret_cast<int*>(context) = GetDlgCtrlID(child);
    return FALSE;
}

// The button drawn as the default one. DM_GETDEFID alone will not do: Wine answers IDOK for
// a Yes/No box, which has no such button.
static int DefaultButton(HWND window)
{
    int id = 0;
    EnumChildWindows(window, NoteDefaultButton, reinterpret_cast<LPARAM>(&id));
    if (id)
        return id;
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(window, DM_GETDEFID, 0, 0, SMTO_NORMAL, 1000, &answer) &&
        HIWORD(answer) == DC_HASDEFID && GetDlgItem(window, LOWORD(answer)))
        return LOWORD(answer);
    return GetDlgItem(window, IDYES) ? IDYES : IDOK;
}

static BOOL CALLBACK NotePrompt(HWND window, LPARAM)
{
    if (!IsPromptWindow(window))
        return TRUE;
    for (const Prompt& prompt : Prompts)
        if (prompt.window == window)
            return TRUE;
    char text[1024] = "";
    GetDlgItemTextA(window, MESSAGE_BOX_TEXT_ID, text, sizeof text);
    Prompts.push_back({window, text, false});
    Record(EntryKind::Prompt, text);
    if (Mode == PromptMode::Auto) {
        Press(window, GetDlgItem(window, IDYES) ? IDYES : IDOK);
        Prompts.back().answered = true;
    }
    return TRUE;
}

void PollPrompts()
{
    for (size_t i = 0; i < Prompts.size();)
        if (!IsWindow(Prompts[i].window))
            Prompts.erase(Prompts.begin() + static_cast<long>(i));
        else
            ++i;
    DWORD thread = PluginThreadId();
    if (thread)
        EnumThreadWindows(thread, NotePrompt, 0);
}

static Prompt* Waiting()
{
    for (Prompt& prompt : Prompts)
        if (!prompt.answered && IsWindow(prompt.window))
            return &prompt;
    return nullptr;
}

bool PromptWaiting()
{
    return Waiting() != nullptr;
}

bool AnswerPrompt(bool no, const std::string& text, DWORD timeoutMs, std::string* error)
{
    if (!WaitUntil([] { return PromptWaiting(); }, timeoutMs)) {
        *error = "no prompt waiting";
        return false;
    }
    Prompt* prompt = Waiting();
    prompt->answered = true;
    if (no && !GetDlgItem(prompt->window, IDNO)) {
        *error = "the prompt has no No button: \"" + prompt->text + "\"";
        return false;
    }
    if (prompt->text.find(text) == std::string::npos) {
        *error = "the prompt says \"" + prompt->text + "\"";
        Press(prompt->window, DefaultButton(prompt->window));
        return false;
    }
    Press(prompt->window, no ? IDNO : DefaultButton(prompt->window));
    return true;
}
