// Writes each fuzz target's seed corpus from the tables of the plain tests:
// write_seeds DIR gives DIR/TARGET/NN, one file per table row, in the target's input form.
#include "inputs.h"
#include "tables.h"
#include "callers_tables.h"
#include <sys/stat.h>
#include <errno.h>

using namespace plain;

static std::string Root;
static int Failures;

static void Seed(const char* target, int number, const std::string& bytes)
{
    std::string folder = Root + "/" + target;
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        ++Failures;
    char name[16];
    snprintf(name, sizeof name, "/%02d", number);
    FILE* file = fopen((folder + name).c_str(), "wb");
    if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        ++Failures;
    if (file)
        fclose(file);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: write_seeds DIR\n");
        return 2;
    }
    Root = argv[1];
    mkdir(Root.c_str(), 0755);
    int n = 0;
    for (const CallerIdRow& row : CallerIdRows())
        Seed("caller_id", n++, row.text);
    n = 0;
    for (const StampRow& row : StampRows())
        Seed("caller_stamp", n++, SeedBytes().Text(row.date, true).Text(row.time, false).bytes);
    n = 0;
    for (const ComposeRow& row : ComposeRows())
        Seed("call_log_compose", n++, Bytes(NewestCaller()) + OldLog(row));
    n = 0;
    std::string log;
    for (const ReaderRow& row : ReaderRows()) {
        Seed("call_log_reader", n++, Bytes(row.record));
        log += Bytes(row.record);
    }
    Seed("call_log_reader", n++, log + "an incomplete last record");
    n = 0;
    for (const ProfileIntRow& row : ProfileIntRows())
        Seed("profile_int", n++, SeedBytes().Put(row.defaultValue).Text(row.text, false).bytes);
    n = 0;
    for (const FormatRow& row : FormatRows())
        if (row.format)
            Seed("format_check", n++,
                 SeedBytes().Put(uint8_t(row.argument == FormatArgument::Int ? 0 : 1)).Text(row.format, false).bytes);
    n = 0;
    for (const TraceRow& row : TraceRows())
        Seed("trace_line", n++,
             SeedBytes().Put(row.hour).Put(row.minute).Put(row.second).Put(row.milliseconds).Text(row.message, false).bytes);
    n = 0;
    for (const ResponseRow& row : ResponseRows())
        Seed("decision", n++, SeedBytes().Put(row.response).Put(uint8_t(row.acceptV90)).bytes);
    for (const DecisionRow& row : DecisionRows())
        Seed("decision", n++, SeedBytes().Put(int32_t(0)).Put(uint8_t(0)).Put(row.driverTimeout).Put(row.limit).bytes);
    for (const SubtractRow& row : SubtractRows())
        Seed("decision", n++,
             SeedBytes().Put(int32_t(0)).Put(uint8_t(0)).Put(int32_t(0)).Put(int32_t(0)).Put(row.seconds).Put(row.amount).bytes);
    n = 0;
    for (const ClockRow& row : ClockRows())
        Seed("clock", n++, SeedBytes().Put(row.seconds).Put(uint8_t(row.capacity)).bytes);
    n = 0;
    for (const ColumnRow& row : ColumnRows())
        Seed("call_log_layout", n++, SeedBytes().Put(int32_t(row.width)).Put(int32_t(row.dpi)).bytes);
    for (const GrowRow& row : GrowRows())
        Seed("call_log_layout", n++,
             SeedBytes().Put(int32_t(400)).Put(int32_t(96)).Put(uint32_t(row.platform)).Put(uint32_t(row.major)).bytes);
    n = 0;
    for (const TemplateRow& row : TemplateRows())
        Seed("dialog_template", n++, std::string(row.bytes.begin(), row.bytes.begin() + static_cast<long>(row.size)));
    n = 0;
    for (const LinkColorRow& row : LinkColorRows())
        Seed("splash_colors", n++, SeedBytes().Put(row.red).Put(row.green).Put(row.blue).bytes);
    for (const PaletteRow& row : PaletteRows()) {
        SeedBytes seed;
        seed.Put(int32_t(0)).Put(int32_t(0)).Put(int32_t(0)).Put(int32_t(row.count));
        seed.bytes.append(reinterpret_cast<const char*>(row.table.data()), row.table.size() * sizeof(ColorTableEntry));
        Seed("splash_colors", n++, seed.bytes);
    }
    n = 0;
    for (const RunValueRow& row : RunValueRows())
        Seed("run_value", n++, SeedBytes().Put(uint16_t(row.capacity)).Text(row.path, false).bytes);
    n = 0;
    for (const char* text : {"Ctrl+Alt+M", "alt + shift + f12", "Win+PageUp", "Ctrl+Alt+", "M+Ctrl", ""})
        Seed("hot_key_text", n++, SeedBytes().Put(uint8_t(64)).Put(uint8_t(3)).Put(uint16_t('M')).Text(text, false).bytes);
    n = 0;
    for (const char* pattern : {"Incoming call from %s, %s to decide.", "Number: %s", "%d%%: %s", "%s"})
        Seed("spoken", n++,
             SeedBytes().Put(uint8_t(60)).Put(uint8_t(2)).Put(int32_t(100)).Text(pattern, true).Text("Number: &5551234", true)
                 .Text("P", false).bytes);
    n = 0;
    for (const FindCallerRow& row : FindCallerRows())
        if (row.file.size() <= 4096) { // a long line for the tests, too long to be worth fuzzing from
            uint8_t edit = static_cast<uint8_t>(n);
            Seed("callers", n++,
                 SeedBytes().Text(row.number, true).Text("Aunt Jo", true).Text("5", true).Put(edit).Text(row.file, false).bytes);
        }
    for (const EditCallerRow& row : EditCallerRows())
        Seed("callers", n++,
             SeedBytes()
                 .Text(row.number, true)
                 .Text(row.name, true)
                 .Text("1", true)
                 .Put(uint8_t(row.edit == EditKind::Name ? 1 : static_cast<int>(row.rule) << 1))
                 .Text(row.before, false)
                 .bytes);
    for (const CallersEncodingRow& row : CallersEncodingRows()) {
        const int seed = n++;
        Seed("callers", seed,
             SeedBytes().Text("1", true).Text("J\xC3\xBCrgen", true).Text("2", true).Put(uint8_t(seed + 1)).Text(row.bytes, false).bytes);
    }
    if (Failures) {
        fprintf(stderr, "write_seeds: %d files could not be written under %s\n", Failures, Root.c_str());
        return 1;
    }
    return 0;
}
