// The scenario reader. Pure text work: no windows, no plug-in.
#include "scenario.h"
#include <stdio.h>

static int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted word starting after its opening quote; `i` ends after the closing quote.
static bool ReadQuoted(const std::string& line, size_t& i, std::string* word, std::string* error)
{
    while (i < line.size()) {
        char c = line[i++];
        if (c == '"')
            return true;
        if (c != '\\' || i >= line.size()) {
            *word += c;
            continue;
        }
        char escape = line[i++];
        switch (escape) {
        case 'r': *word += '\r'; break;
        case 'n': *word += '\n'; break;
        case 't': *word += '\t'; break;
        case '0': *word += '\0'; break;
        case '\\': *word += '\\'; break;
        case '"': *word += '"'; break;
        case 'x': {
            int high = i < line.size() ? HexDigit(line[i]) : -1;
            int low = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
            if (high < 0 || low < 0) {
                *error = "\\x needs two hex digits";
                return false;
            }
            *word += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            *word += '\\';
            *word += escape;
            break;
        }
    }
    *error = "quote not closed";
    return false;
}

bool SplitScenarioLine(const std::string& line, std::vector<std::string>* words, std::string* error)
{
    words->clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        std::string word;
        if (c == '"') {
            ++i;
            if (!ReadQuoted(line, i, &word, error))
                return false;
        } else if (c == '\'') {
            size_t close = line.find('\'', i + 1);
            if (close == std::string::npos) {
                *error = "quote not closed";
                return false;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '\n')
                word += line[i++];
        }
        words->push_back(word);
    }
    return true;
}

// The folder part of `path`, with its separator; empty for a bare name.
static std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct IncludeSearch {
    const std::vector<std::string>& libraries;
};

static bool ReadSteps(const std::string& path, const IncludeSearch& search, int depth, std::vector<Step>* steps,
                      std::string* error);

bool ReadScenario(const char* path, std::vector<Step>* steps, std::string* error,
                  const std::vector<std::string>& libraries)
{
    steps->clear();
    return ReadSteps(path, IncludeSearch{libraries}, 0, steps, error);
}

static bool FileExists(const std::string& path)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (file)
        fclose(file);
    return file != nullptr;
}

// Where "include FILE" in the file at `path` finds FILE: beside that file, in the "include"
// folder beside it, in each library folder; beside it again when none holds it, so that the
// error names the first place looked.
static std::string FindIncluded(const std::string& path, const std::string& name, const IncludeSearch& search)
{
    std::vector<std::string> places{FolderOf(path) + name, FolderOf(path) + "include\\" + name};
    for (const std::string& library : search.libraries)
        places.push_back(library + name);
    for (const std::string& place : places)
        if (FileExists(place))
            return place;
    return places.front();
}

// "include FILE" splices the steps of FILE in its place.
static bool ReadSteps(const std::string& path, const IncludeSearch& search, int depth, std::vector<Step>* steps,
                      std::string* error)
{
    if (depth > 8) {
        *error = "includes nested too deeply at " + path;
        return false;
    }
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) {
        *error = "cannot open " + path;
        return false;
    }
    std::string text;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    fclose(file);

    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++number;
        Step step;
        std::string why;
        if (!SplitScenarioLine(line, &step.words, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        if (step.words.size() == 2 && step.words[0] == "include") {
            std::string included = FindIncluded(path, step.words[1], search);
            if (!ReadSteps(included, search, depth + 1, steps, &why)) {
                *error = "line " + std::to_string(number) + ": " + why;
                return false;
            }
        } else if (!step.words.empty()) {
            step.line = number;
            size_t first = line.find_first_not_of(" \t");
            step.source = line.substr(first);
            if (depth > 0)
                step.source = step.source + "    (" + path.substr(FolderOf(path).size()) + ")";
            steps->push_back(step);
        }
        start = end + 1;
    }
    return true;
}
