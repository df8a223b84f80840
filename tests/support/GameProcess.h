#pragma once
// Runs the game binary as a player or a script would, capturing what it prints.
#include <string>

namespace test {

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

GameRun RunGame(const std::string& args);
// Runs a shell command line, capturing what it prints.
GameRun RunCommand(const std::string& command);

}  // namespace test
