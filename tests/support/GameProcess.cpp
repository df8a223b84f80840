/*
 * Runs a command line through the shell with popen and returns its output with its exit code.
 */
#include "support/GameProcess.h"

#include <cstdio>
#include <sys/wait.h>

namespace test {

GameRun RunGame(const std::string& args) { return RunCommand(std::string("\"") + PELLMORA_BINARY + "\" " + args); }

GameRun RunCommand(const std::string& command) {
    std::string cmd = command + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int status = pclose(p);
    // An end by signal has no exit code and gives -1, as does a failed popen.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test
