// The simulated driver. Runs on the plug-in's thread; the scenario changes the tables from
// the main thread, hence the lock.
#include "driver_sim.h"
#include "timeline.h"
#include "vocabulary.h"
#include "moh.h"
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <map>

namespace {

struct CallerIdBlock {
    bool present = false;
    bool terminated = true;
    std::string bytes;
};

struct DriverTables {
    std::map<int32_t, int32_t> params;
    std::map<int32_t, int32_t> results;
    CallerIdBlock callerId;
};

CRITICAL_SECTION Lock;
bool LockReady = [] {
    InitializeCriticalSection(&Lock);
    return true;
}();
DriverTables Tables;

struct Locked {
    Locked() { EnterCriticalSection(&Lock); }
    ~Locked() { LeaveCriticalSection(&Lock); }
};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string IdText(int32_t kind, int32_t id)
{
    const char* name = kind == KIND_COMMAND ? CommandName(id) : ParamName(id);
    return name ? name : Format("id %d", id);
}

std::string DwordText(int32_t id, int32_t value)
{
    const char* action = id == PARAM_MOH_ACTION ? ActionName(value) : nullptr;
    return action ? Format("%d (%s)", value, action) : Format("%d", value);
}

// Answers a read of the caller ID into at most `length` bytes; returns what the line says.
std::string AnswerCallerId(char* buffer, int32_t length)
{
    const CallerIdBlock& block = Tables.callerId;
    if (!block.present)
        return "unset";
    if (!buffer || length <= 0)
        return "no buffer";
    size_t room = static_cast<size_t>(length);
    size_t count = block.bytes.size() < room ? block.bytes.size() : room;
    memcpy(buffer, block.bytes.data(), count);
    bool zero = block.terminated && count < room;
    if (zero)
        buffer[count] = '\0';
    std::string shown = "\"" + EscapeBytes(block.bytes.data(), count, 120) + "\"";
    if (!zero)
        shown += Format(" (%u bytes, no terminator)", static_cast<unsigned>(count));
    return shown;
}

// The entry's contract on what each kind carries; anything else is worth a look.
std::string ContractNotes(int32_t kind, const void* buffer, int32_t bufferLength, const int32_t* value)
{
    std::string notes;
    bool bufferExpected = kind == KIND_BUFFER;
    bool valueExpected = kind == KIND_DWORD;
    if (!bufferExpected && (buffer || bufferLength))
        notes += Format(" [buffer %p, length %d]", buffer, bufferLength);
    if (bufferExpected && bufferLength != CALLER_ID_BUFFER_SIZE)
        notes += Format(" [length %d]", bufferLength);
    if (!valueExpected && value)
        notes += " [value pointer]";
    return notes;
}

std::string ResultNote(int32_t result)
{
    return result ? Format(" => %d", result) : std::string();
}

} // namespace

std::string RequestHead(int32_t op, int32_t kind, int32_t id)
{
    const char* opName = OpName(op);
    const char* kindName = KindName(kind);
    return Format("%s %s %s", opName ? opName : Format("op %d", op).c_str(),
                  kindName ? kindName : Format("kind %d", kind).c_str(), IdText(kind, id).c_str());
}

std::string DescribeWrite(int32_t op, int32_t kind, int32_t id, const void* buffer, int32_t bufferLength,
                          const int32_t* value, int32_t result)
{
    std::string line = RequestHead(op, kind, id);
    if (kind == KIND_DWORD)
        line += value ? " = " + DwordText(id, *value) : std::string(" = no value pointer");
    return line + ContractNotes(kind, buffer, bufferLength, value) + ResultNote(result);
}

std::string EscapeBytes(const char* bytes, size_t size, size_t limit)
{
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        default:
            if (c < 0x20 || c >= 0x7f)
                out += Format("\\x%02x", c);
            else
                out += static_cast<char>(c);
        }
    }
    return out;
}

void DriverSetParam(int32_t id, int32_t value)
{
    Locked locked;
    Tables.params[id] = value;
}

void DriverUnsetParam(int32_t id)
{
    Locked locked;
    Tables.params.erase(id);
}

void DriverSetCallerId(const std::string& text)
{
    Locked locked;
    Tables.callerId = {true, true, text};
}

void DriverFillCallerId(size_t size, char fill)
{
    Locked locked;
    std::string bytes = Tables.callerId.present ? Tables.callerId.bytes : std::string();
    bytes.resize(size, fill);
    Tables.callerId = {true, false, bytes};
}

void DriverSetResult(int32_t op, int32_t result)
{
    Locked locked;
    Tables.results[op] = result;
}

// Answers a read from the tables and appends what was answered to `line`.
static void AnswerRead(int32_t kind, int32_t id, void* buffer, int32_t bufferLength, int32_t* value,
                       std::string* line)
{
    if (kind == KIND_DWORD) {
        auto found = Tables.params.find(id);
        if (!value) {
            *line += " -> no value pointer";
        } else if (found != Tables.params.end()) {
            *value = found->second;
            *line += " -> " + DwordText(id, found->second);
        } else {
            *line += Format(" -> unset (left %d)", *value);
        }
    } else if (kind == KIND_BUFFER) {
        *line += " -> ";
        *line += id == PARAM_CALLER_ID ? AnswerCallerId(static_cast<char*>(buffer), bufferLength)
                                       : std::string("nothing");
    }
}

int32_t __cdecl SimulatedDriverControl(int32_t op, int32_t kind, int32_t id, void* buffer,
                                       int32_t bufferLength, int32_t* value)
{
    std::string line;
    int32_t result = 0;
    {
        Locked locked;
        auto answer = Tables.results.find(op);
        if (answer != Tables.results.end())
            result = answer->second;
        if (op != OP_GET) {
            line = DescribeWrite(op, kind, id, buffer, bufferLength, value, result);
        } else {
            line = RequestHead(op, kind, id);
            AnswerRead(kind, id, buffer, bufferLength, value, &line);
            line += ContractNotes(kind, buffer, bufferLength, value) + ResultNote(result);
        }
    }
    Record(EntryKind::Driver, line);
    return result;
}
