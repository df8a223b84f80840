/*
 * Starts the game with posix_spawn, its output sent to a log file, and follows it through pid_.
 * Wait polls the child and stores how it ended; Running, Signal and the destructor rely on the
 * ended_ it sets, so a collected pid is not signalled again. Output reads the log from its start
 * at each call.
 */
#include "support/ChildGame.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace test {

ChildGame::ChildGame(const std::vector<std::string>& args, const std::string& logFile) : logFile_(logFile) {
    std::vector<std::string> argv{PELLMORA_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    // posix_spawn takes a null-ended array of pointers; these point into argv, which must stay
    // unchanged until the call.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // A pid_ of -1 marks a failed start, for which Wait returns true at once.
    if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildGame::~ChildGame() {
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        // Collects the killed child so that it does not stay a zombie.
        Wait(10);
    }
}

void ChildGame::Signal(int signal) {
    if (pid_ > 0 && !ended_) ::kill(pid_, signal);
}

bool ChildGame::Running() {
    if (pid_ <= 0 || ended_) return false;
    return !Wait(0);
}

bool ChildGame::Wait(double seconds) {
    if (pid_ <= 0) return true;
    if (ended_) return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child runs. The deadline is tested afterwards, so Wait(0)
        // still looks once.
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            ended_ = true;
            exited_ = WIFEXITED(status);
            exitCode_ = exited_ ? WEXITSTATUS(status) : -1;
            termSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return true;
        }
        if (r < 0 || std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string ChildGame::Output() const {
    std::ifstream in(logFile_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test
