// trace-viewer.exe: a stand-in for the diagnostic viewer. Shows the plug-in's trace lines and
// echoes each to stdout and, with --log FILE, to the end of that file. Runs until closed.
#include "dbs_viewer.h"
#include <stdio.h>
#include <string.h>

static FILE* LogFile;

static void EchoLine(const char* line)
{
    printf("%s\n", line);
    fflush(stdout);
    if (LogFile) {
        fprintf(LogFile, "%s\n", line);
        fflush(LogFile);
    }
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            LogFile = fopen(argv[++i], "a");
            if (!LogFile) {
                fprintf(stderr, "trace-viewer: cannot open %s\n", argv[i]);
                return 2;
            }
        } else {
            fprintf(stderr, "usage: trace-viewer [--log FILE]\n");
            return 2;
        }
    }
    if (!CreateDbsViewer(GetModuleHandleA(nullptr), true, EchoLine)) {
        fprintf(stderr, "trace-viewer: cannot create the viewer window\n");
        return 1;
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (LogFile)
        fclose(LogFile);
    return 0;
}
