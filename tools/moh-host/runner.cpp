// The scenario commands. Each is one small function; the table at the end names them, their
// word counts and their usage. The expectations among them are in expectations.cpp.
#include "runner.h"
#include "driver_sim.h"
#include "host.h"
#include "real_input.h"
#include "timeline.h"
#include "times.h"
#include "vocabulary.h"
#include "capture.h"
#include "moh.h"
#include "../../resources/ids.h"
#include <stdlib.h>
#include <string.h>

Run run;

bool Error(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

bool ParseInt(const std::string& text, long long low, long long high, long long* value)
{
    if (text.empty())
        return false;
    char* end;
    *value = strtoll(text.c_str(), &end, 0);
    return !*end && *value >= low && *value <= high;
}

namespace {

bool EnsureLoaded(std::string* error)
{
    return PluginLoaded() || LoadPlugin(EffectiveDist(), error);
}

// ---- the driver

bool DoSet(const Words& w, std::string* error)
{
    int32_t id, value;
    if (!ParseParam(w[0].c_str(), &id))
        return Error(error, "unknown parameter " + w[0]);
    if (!ParseValue(w[1].c_str(), &value))
        return Error(error, "not a value: " + w[1]);
    DriverSetParam(id, value);
    return true;
}

bool DoUnset(const Words& w, std::string* error)
{
    int32_t id;
    if (!ParseParam(w[0].c_str(), &id))
        return Error(error, "unknown parameter " + w[0]);
    DriverUnsetParam(id);
    return true;
}

bool DoCallerId(const Words& w, std::string*)
{
    DriverSetCallerId(w[0]);
    return true;
}

bool DoCallerIdFill(const Words& w, std::string* error)
{
    long long size;
    if (!ParseInt(w[0], 0, 1 << 20, &size))
        return Error(error, "not a size: " + w[0]);
    char fill = w.size() > 1 && !w[1].empty() ? w[1][0] : '9';
    DriverFillCallerId(static_cast<size_t>(size), fill);
    return true;
}

bool DoResult(const Words& w, std::string* error)
{
    int32_t op, value;
    if (!ParseOp(w[0].c_str(), &op))
        return Error(error, "unknown op " + w[0]);
    if (!ParseValue(w[1].c_str(), &value))
        return Error(error, "not a value: " + w[1]);
    DriverSetResult(op, value);
    return true;
}

// ---- files

bool DoParams(const Words& w, std::string* error) { return WriteParam(w[0], w[1], error); }
bool DoParamsAbsent(const Words&, std::string* error) { return RemoveParams(error); }
bool DoTemplate(const Words& w, std::string* error) { return WriteTemplate(w[0], w[1], w[2], error); }
bool DoDistRemove(const Words& w, std::string* error) { return RemoveDistFile(w[0], error); }
bool DoPlant(const Words& w, std::string* error) { return PlantFile(w[0], error); }
bool DoCleanSettings(const Words&, std::string* error) { return CleanSettings(error); }
bool DoReadOnly(const Words& w, std::string* error) { return MakeReadOnly(w[0], error); }
bool DoMakeFolder(const Words& w, std::string* error) { return MakeFolder(w[0], error); }
bool DoHold(const Words& w, std::string* error) { return HoldFileElsewhere(w[0], error); }
bool DoRelease(const Words& w, std::string* error) { return ReleaseFile(w[0], error); }

bool DoViewer(const Words& w, std::string* error)
{
    if (w[0] == "hang")
        return HangViewer(error);
    if (w[0] == "wake")
        return WakeViewer(error);
    if (w[0] == "close")
        return CloseViewer(error);
    if (w[0] == "open")
        return OpenViewer(error);
    return Error(error, "viewer hang|wake|close|open");
}

bool DoIni(const Words& w, std::string* error)
{
    // The plug-in creates the settings file from its template at its first load; a file
    // written before that would stop the copy.
    if (!PluginEverLoaded() && !EnsureLoaded(error))
        return false;
    const char* value = w.size() > 2 ? w[2].c_str() : nullptr;
    if (!WritePrivateProfileStringA(w[0].c_str(), w[1].c_str(), value, SettingsPath().c_str()))
        return Error(error, "cannot write " + SettingsPath());
    return true;
}

bool DoIniDelete(const Words& w, std::string* error)
{
    return DoIni({w[0], w[1]}, error);
}

// ---- the plug-in

bool DoLoad(const Words&, std::string* error)
{
    if (PluginLoaded())
        return Error(error, "already loaded");
    return LoadPlugin(EffectiveDist(), error);
}

bool DoUnload(const Words&, std::string* error)
{
    if (PluginRunning())
        return Error(error, "CreateMOH is still running");
    if (!JoinPlugin(1000))
        return Error(error, "the plug-in's thread has not ended");
    UnloadPlugin();
    return true;
}

bool DoStart(const Words&, std::string* error)
{
    return EnsureLoaded(error) && StartPlugin(error);
}

bool ShutDownPlugin(std::string* error)
{
    if (!PluginRunning())
        return true;
    SetPromptMode(PromptMode::Auto);
    std::string ignored;
    PostAlertCommand(CmdShutdown, &ignored);
    if (!JoinPlugin(5000))
        return Error(error, "CreateMOH did not return within 5 s of CmdShutdown");
    return true;
}

bool DoEnd(const Words&, std::string* error)
{
    if (!ShutDownPlugin(error))
        return false;
    JoinPlugin(1000);
    UnloadPlugin();
    return true;
}

bool ParseEventClass(const std::string& text, uint32_t* eventClass)
{
    if (text.size() == 1) {
        *eventClass = static_cast<unsigned char>(text[0]);
        return true;
    }
    long long value;
    if (!ParseInt(text, 0, UINT32_MAX, &value))
        return false;
    *eventClass = static_cast<uint32_t>(value);
    return true;
}

bool DoEvent(const Words& w, std::string* error)
{
    uint32_t eventClass;
    int32_t value;
    if (w.size() == 1) {
        if (!LookUpEvent(w[0].c_str(), &eventClass, &value))
            return Error(error, "unknown event " + w[0]);
    } else {
        if (!ParseEventClass(w[0], &eventClass))
            return Error(error, "not an event class: " + w[0]);
        if (!ParseValue(w[1].c_str(), &value))
            return Error(error, "not a value: " + w[1]);
    }
    return DeliverEvent(eventClass, value, error);
}

const NamedValue AlertCommands[] = {
    {"CmdResume", CmdResume},
    {"CmdAnswer", CmdAnswer},
    {"CmdDisconnect", CmdDisconnect},
    {"CmdConfigure", CmdConfigure},
    {"CmdIgnore", CmdIgnore},
    {"CmdShutdown", CmdShutdown},
    {"CmdShowLog", CmdShowLog},
    {"CmdToggleStartup", CmdToggleStartup},
    {"CmdOutgoingCall", CmdOutgoingCall},
    {"CmdHelp", CmdHelp},
    {"CmdAbout", CmdAbout},
    {"CmdExit", CmdExit},
};

bool DoCommand(const Words& w, std::string* error)
{
    long long id = -1;
    for (const NamedValue& command : AlertCommands)
        if (w[0] == command.name)
            id = command.value;
    if (id < 0 && !ParseInt(w[0], 0, 0xFFFF, &id))
        return Error(error, "unknown command " + w[0]);
    return PostAlertCommand(static_cast<int>(id), error);
}

bool DoEndSession(const Words& w, std::string* error)
{
    long long ending;
    if (!ParseInt(w[0], 0, 1, &ending))
        return Error(error, "endsession takes 1 (ending) or 0 (cancelled)");
    return SendAlertMessage(WM_ENDSESSION, static_cast<WPARAM>(ending), 0, error);
}

static std::string NotATime(const std::string& text)
{
    return "not a time of 0 to " + std::to_string(LONGEST_WAIT_MS) + " ms: " + text;
}

bool DoWait(const Words& w, std::string* error)
{
    unsigned long ms;
    if (!ParseMilliseconds(w[0], &ms))
        return Error(error, NotATime(w[0]));
    PumpFor(static_cast<DWORD>(ms));
    return true;
}

bool DoPrompts(const Words& w, std::string* error)
{
    if (w[0] == "auto")
        SetPromptMode(PromptMode::Auto);
    else if (w[0] == "manual")
        SetPromptMode(PromptMode::Manual);
    else
        return Error(error, "prompts auto or prompts manual");
    return true;
}

bool DoAnswer(const Words& w, std::string* error)
{
    bool no = !w.empty() && w[0] == "no";
    std::string text = w.size() > (no ? 1u : 0u) ? w.back() : std::string();
    return AnswerPrompt(no, text, run.timeoutMs, error);
}

bool DoTimeout(const Words& w, std::string* error)
{
    unsigned long ms;
    if (!ParseMilliseconds(w[0], &ms))
        return Error(error, NotATime(w[0]));
    run.timeoutMs = static_cast<DWORD>(ms);
    return true;
}

bool DoMark(const Words&, std::string*)
{
    run.cursor = TimelineSize();
    MarkHeard();
    return true;
}

bool DoShot(const Words& w, std::string* error)
{
    bool log = w.size() > 1;
    if (log && w[1] != "log")
        return Error(error, "shot FILE.png [log]");
    HWND window = nullptr;
    if (log)
        WaitUntil([&] { return (window = FindCallLogWindow()) != nullptr; }, run.timeoutMs);
    else
        window = FindAlertWindow();
    if (!window)
        return Error(error, log ? "no call-log viewer" : "no alert window");
    if (!SaveWindowPng(window, w[0].c_str()))
        return Error(error, "cannot write " + w[0]);
    Say("      picture of the %s in %s", log ? "call-log viewer" : "alert window", w[0].c_str());
    return true;
}

bool DoSoak(const Words& w, std::string* error)
{
    long long calls;
    if (!ParseInt(w[0], 1, 1000000, &calls))
        return Error(error, "not a number of calls: " + w[0]);
    bool ok = RunSoak(static_cast<int>(calls), error);
    run.cursor = TimelineSize(); // the soak keeps only its last call's lines
    return ok;
}

bool DoCustom(const Words& w, std::string* error)
{
    return AddCustomPicture(w[0], error);
}

bool DoDistAdd(const Words& w, std::string* error) { return AddBesidePlugin(w[0], error); }

// Cancel, as the viewer's close button sends it; returns once the viewer is gone.
bool DoCloseLog(const Words&, std::string* error)
{
    HWND viewer = FindCallLogWindow();
    if (!viewer)
        return Error(error, "no call-log viewer");
    PostMessageA(viewer, WM_COMMAND, IDCANCEL, 0);
    if (!WaitUntil([] { return FindCallLogWindow() == nullptr; }, run.timeoutMs))
        return Error(error, "the call-log viewer is still open");
    return true;
}

struct Command {
    const char* verb;
    size_t minWords, maxWords;
    bool (*run)(const Words&, std::string*);
    bool expectation;
    const char* usage;
    bool lastAsItStands = false; // the last word is taken without expanding ${...}
};

const Command Commands[] = {
    {"set", 2, 2, DoSet, false, "set PARAM VALUE"},
    {"unset", 1, 1, DoUnset, false, "unset PARAM"},
    {"callerid", 1, 1, DoCallerId, false, "callerid \"TEXT\""},
    {"callerid-fill", 1, 2, DoCallerIdFill, false, "callerid-fill SIZE [CHAR]"},
    {"result", 2, 2, DoResult, false, "result OP VALUE"},
    {"params", 2, 2, DoParams, false, "params KEY VALUE"},
    {"params-absent", 0, 0, DoParamsAbsent, false, "params-absent"},
    {"template", 3, 3, DoTemplate, false, "template SECTION KEY VALUE"},
    {"dist-remove", 1, 1, DoDistRemove, false, "dist-remove FILE"},
    {"plant", 1, 1, DoPlant, false, "plant FILE"},
    {"clean-settings", 0, 0, DoCleanSettings, false, "clean-settings"},
    {"readonly", 1, 1, DoReadOnly, false, "readonly PATH"},
    {"mkdir", 1, 1, DoMakeFolder, false, "mkdir PATH"},
    {"hold", 1, 1, DoHold, false, "hold PATH"},
    {"release", 1, 1, DoRelease, false, "release PATH"},
    {"viewer", 1, 1, DoViewer, false, "viewer hang|wake|close|open"},
    {"soak", 1, 1, DoSoak, true, "soak CALLS"},
    {"ini", 3, 3, DoIni, false, "ini SECTION KEY VALUE"},
    {"ini-delete", 2, 2, DoIniDelete, false, "ini-delete SECTION KEY"},
    {"load", 0, 0, DoLoad, false, "load"},
    {"unload", 0, 0, DoUnload, false, "unload"},
    {"start", 0, 0, DoStart, false, "start"},
    {"end", 0, 0, DoEnd, false, "end"},
    {"event", 1, 2, DoEvent, false, "event NAME | event CLASS VALUE"},
    {"command", 1, 1, DoCommand, false, "command NAME|ID"},
    {"endsession", 1, 1, DoEndSession, false, "endsession 1|0"},
    {"wait", 1, 1, DoWait, false, "wait MS"},
    {"prompts", 1, 1, DoPrompts, false, "prompts auto|manual"},
    {"answer", 0, 2, DoAnswer, true, "answer [no] [\"TEXT\"]"}, // checks the prompt text
    {"timeout", 1, 1, DoTimeout, false, "timeout MS"},
    {"mark", 0, 0, DoMark, false, "mark"},
    {"shot", 1, 2, DoShot, false, "shot FILE.png [log]"},
    {"custom", 1, 1, DoCustom, false, "custom FILE"},
    {"close-log", 0, 0, DoCloseLog, false, "close-log"},
    {"write", 2, 2, DoWriteFile, false, "write PATH \"TEXT\""},
    {"write-as", 3, 3, DoWriteAs, false, "write-as utf8|utf8-bom|utf16le|ansi PATH \"TEXT\"", true},
    {"write-bytes", 2, 64, DoWriteBytes, false, "write-bytes PATH HEX..."},
    {"dist-add", 1, 1, DoDistAdd, false, "dist-add FILE"},
    {"tray", 1, 2, DoTray, false, "tray right|left|double | tray key enter|space|menu"},
    {"app", 2, 2, DoApp, false, "app TITLE open|front|minimize|close"},
    {"click", 2, 2, DoClick, false, "click alert|settings|log|about|splash|prompt|menu|front CONTROL|ITEM"},
    {"keys", 1, 16, DoKeys, false, "keys KEY... (Enter, Esc, Tab, Space, Up, F1, Alt+F4, a, ...)"},
    {"type", 1, 1, DoType, false, "type \"TEXT\""},
    {"screen", 1, 8, DoScreen, false, "screen FILE.png [WINDOW|tray...]"},
    {"expect", 1, 5, DoExpect, true, "expect trace|driver|prompt \"TEXT\" | exit N | file|folder|writable|module PATH | ini SECTION KEY VALUE | title \"TEXT\" | visible|hidden|foreground | log-rows N | log-row N \"TEXT\" | window WINDOW | menu-image ITEM | text WINDOW CONTROL \"TEXT\" | file-text PATH ENCODING \"TEXT\" | balloon \"TEXT\" | app TITLE minimized|restored|front | accessible WINDOW CONTROL|self name|value|description|role|shortcut \"TEXT\" | winevent alert|focus|namechange WINDOW [CONTROL]"},
    {"expect-no", 2, 4, DoExpectNo, true, "expect-no trace|driver|prompt \"TEXT\" | file|folder|module PATH | ini SECTION KEY | window WINDOW | balloon \"TEXT\" | winevent alert|focus|namechange WINDOW [CONTROL]"},
};

const Command* FindCommand(const Step& step, size_t* first)
{
    *first = step.words[0] == "fails" ? 1 : 0;
    if (*first >= step.words.size())
        return nullptr;
    for (const Command& command : Commands)
        if (step.words[*first] == command.verb)
            return &command;
    return nullptr;
}

bool RunStep(const Step& step)
{
    size_t first;
    const Command* command = FindCommand(step, &first);
    bool inverted = first == 1;
    Say("[%d] %s", step.line, step.source.c_str());

    Words words;
    std::string error;
    bool ok = true;
    for (size_t i = first + 1; i < step.words.size() && ok; ++i) {
        std::string expanded = step.words[i];
        if (!(command->lastAsItStands && i + 1 == step.words.size()))
            ok = ExpandVariables(step.words[i], &expanded, &error);
        words.push_back(expanded);
    }
    size_t cursor = run.cursor;
    if (ok)
        ok = command->run(words, &error);
    if (command->expectation)
        ++run.expectations;

    if (inverted) {
        run.cursor = cursor; // a failure that was wanted moves nothing
        if (ok)
            error = "it held, but it should have failed";
        else
            Say("      failed, as it should: %s", error.c_str());
        ok = !ok;
    }
    if (!ok) {
        std::string failure = "line " + std::to_string(step.line) + ": " + step.source + ": " + error;
        Say("FAIL %s", failure.c_str());
        if (command->expectation && !inverted)
            DumpTimeline(cursor);
        run.failures.push_back(failure);
    }
    return ok;
}

} // namespace

DWORD StepTimeoutMs()
{
    return run.timeoutMs;
}

bool CheckScenario(const std::vector<Step>& steps, std::string* error)
{
    for (const Step& step : steps) {
        size_t first;
        const Command* command = FindCommand(step, &first);
        std::string where = "line " + std::to_string(step.line) + ": ";
        if (!command)
            return Error(error, where + "unknown command: " + step.source);
        size_t count = step.words.size() - first - 1;
        if (count < command->minWords || count > command->maxWords)
            return Error(error, where + "usage: " + command->usage);
        if (first == 1 && !command->expectation)
            return Error(error, where + "only an expectation can be marked \"fails\"");
    }
    return true;
}

int RunScenario(const std::vector<Step>& steps)
{
    for (const Step& step : steps)
        RunStep(step);
    std::string error;
    if (!DoEnd({}, &error)) {
        Say("FAIL at the end: %s", error.c_str());
        run.failures.push_back("end: " + error);
    }
    RemovePlantedFiles();
    ReleaseAllFiles();
    if (run.failures.empty()) {
        Say("verdict: PASS (%u steps, %d expectations)", static_cast<unsigned>(steps.size()), run.expectations);
        return 0;
    }
    Say("verdict: FAIL (%u of %u steps failed)", static_cast<unsigned>(run.failures.size()),
        static_cast<unsigned>(steps.size()));
    for (const std::string& failure : run.failures)
        Say("  %s", failure.c_str());
    return 1;
}
