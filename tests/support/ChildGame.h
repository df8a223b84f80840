#pragma once
// The game binary as a child process that a test can signal while it runs (a kill, a
// terminal's hang-up), rather than one it waits for. What the game prints goes to a file.
#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

class ChildGame {
public:
    // Starts the game with these arguments; its standard output and error go to logFile.
    ChildGame(const std::vector<std::string>& args, const std::string& logFile);
    ~ChildGame();  // kills the child if it still runs
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signal);
    // Waits up to the seconds for the child to end; false when it still runs.
    bool Wait(double seconds);
    bool Running();

    // After Wait: how it ended.
    bool Exited() const { return exited_; }
    int ExitCode() const { return exitCode_; }
    int TermSignal() const { return termSignal_; }
    // What it printed so far.
    std::string Output() const;

private:
    pid_t pid_ = -1;
    std::string logFile_;
    bool ended_ = false;
    bool exited_ = false;
    int exitCode_ = -1;
    int termSignal_ = 0;
};

}  // namespace test
