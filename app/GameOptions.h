#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace app {

struct GameOptions {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;     // stop after this many frames
    float fixedDt = 1.f / 60.f;        // frame length of the virtual clock in headless runs
    std::optional<std::string> screenshot;
    bool checkData = false;
    std::optional<std::string> scene;  // start in this scene instead of the splash
    std::optional<int> zone;
    std::optional<int> wave;
    // The least level of the log lines written to standard error.
    engine::log::Level logLevel = engine::log::Level::Info;
    bool help = false;
};

struct ParseResult {
    GameOptions options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The help text; it names every scene --scene takes.
std::string Usage();

}  // namespace app
