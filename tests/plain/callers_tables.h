// The cases of the callers file and the missed calls: run under Wine and natively, and the
// callers fuzzer's seeds are written from them.
#pragma once
#include "callerid/callers_plain.h"
#include "callerid/callers_encoding_plain.h"
#include <stddef.h>
#include <string>
#include <vector>

namespace plain {

// The texts that replace the exchange's markers in these cases.
extern const char PrivateText[];
extern const char UnavailableText[];
CallerKey KeyOf(const std::string& number);

struct CallerKeyRow {
    const char* situation;
    std::string number; // as the caller record holds it
    CallerKind kind;
    std::string digits;
};
std::vector<CallerKeyRow> CallerKeyRows();

struct CallerRuleRow {
    std::string text;
    CallerRule rule;
};
std::vector<CallerRuleRow> CallerRuleRows();

struct FindCallerRow {
    const char* situation;
    std::string file;
    std::string number;
    std::string name;
    CallerRule rule;
};
std::vector<FindCallerRow> FindCallerRows();

enum class EditKind { Name, Rule };
struct EditCallerRow {
    const char* situation;
    std::string before;
    std::string number;
    EditKind edit;
    std::string name; // for a name edit
    CallerRule rule;  // for a rule edit
    bool done;
    std::string after;
};
std::vector<EditCallerRow> EditCallerRows();

// A file's bytes, the encoding they are taken for, and their text as UTF-8.
struct CallersEncodingRow {
    const char* situation;
    std::string bytes;
    bool known;               // false: an encoding the file is never read in
    CallersEncoding encoding;
    bool decodes;             // without a code page (not for Ansi) into `text`
    std::string text;
};
std::vector<CallersEncodingRow> CallersEncodingRows();

struct TipRow {
    const char* situation;
    std::string title, missed;
    std::string tip;
};
std::vector<TipRow> TipRows();

struct BalloonRow {
    const char* situation;
    std::string number, name;
    std::string text;
};
std::vector<BalloonRow> BalloonRows();

} // namespace plain
