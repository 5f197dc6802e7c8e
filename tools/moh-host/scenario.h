// Scenario files: one command per line, words separated by blanks, "quoted text" with C
// escapes (\r \n \t \\ \" \0 \xHH; any other backslash stays as it is), 'single quotes' for
// text taken as it stands (Windows paths: "\root" would hold a carriage return), '#' to the
// end of the line is a comment outside quotes. "include FILE" takes the steps of FILE in its
// place, found beside the including file, else in the "include" folder beside it, else in one
// of the library folders given to ReadScenario (moh-host's own scenarios folder).
#pragma once
#include <string>
#include <vector>

struct Step {
    int line = 0;
    std::string source; // the line as written, for the log
    std::vector<std::string> words;
};

// Splits one line into words; false with `error` set for an unterminated quote or a bad escape.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>* words, std::string* error);

// Reads a whole file; false with `error` ("line N: ...") at the first bad line.
bool ReadScenario(const char* path, std::vector<Step>* steps, std::string* error,
                  const std::vector<std::string>& libraries = {});
