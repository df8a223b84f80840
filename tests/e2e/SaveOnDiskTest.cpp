// The game binary over a data folder whose save.json is not a save it can read: a symbolic link
// to nothing is left as it is (never replaced, never written through) and said in the log; a
// machine short of memory while the save is read at start-up starts without it instead of
// ending the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ArenaSession.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

bool Has(const test::GameRun& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

TEST(SaveOnDisk, ALinkToNothingIsLeftAloneAndSaid) {
    test::TempDir dir;
    const fs::path save = dir / "save.json", target = dir / "elsewhere" / "save.json";
    fs::create_symlink(target, save);
    test::GameRun r = test::RunGame("--headless --frames 120 --seed 3 --data-dir " + dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r, "could not be read (it is a symbolic link to \"" + target.string() + "\", which does not exist)"))
        << r.output;
    EXPECT_TRUE(fs::is_symlink(save)) << "the link was replaced";
    EXPECT_EQ(fs::read_symlink(save), target);
    EXPECT_FALSE(fs::exists(target)) << "written through the link";
}

// A save as large as a save may be (ten megabytes), read under address-space limits from tight to
// roomy: wherever the game starts without it, it starts with it too, and when memory runs out
// reading it, the file is kept as it was.
TEST(SaveOnDisk, MemoryRunningOutWhileTheSaveIsReadStartsWithoutIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
    nlohmann::json minions = nlohmann::json::array();
    for (int i = 0; i < 150000; ++i)
        minions.push_back({{"ownId", "minion-" + std::to_string(i)}, {"id", 200001}, {"lv", 1}, {"rank", 1}, {"exp", 0}});
    const std::string big = nlohmann::json{{"InstallVersion", {{"type", "string"}, {"value", "0.1.0"}}},
                                           {"PossessionMinions", {{"type", "LvEntity[]"}, {"value", minions}}}}
                                .dump();
    int outOfMemory = 0;
    for (int megabytes : {100, 120, 150, 180, 250}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const std::string limit = "ulimit -v " + std::to_string(megabytes * 1000) + "; exec \"" + PELLMORA_BINARY +
                                  "\" --headless --frames 30 --seed 3 --data-dir ";
        test::TempDir empty, full;
        if (test::RunCommand(limit + empty.Path()).exitCode != 0) continue;  // too little even without a save
        std::ofstream(full / "save.json", std::ios::binary) << big;
        const test::GameRun r = test::RunCommand(limit + full.Path());
        EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
        if (Has(r, "ran out of memory") || Has(r, "not enough memory")) {
            ++outOfMemory;
            EXPECT_EQ(e2etest::ReadFile(full / "save.json").value_or(""), big) << "the unread file was touched";
        }
    }
    EXPECT_GT(outOfMemory, 0) << "no limit was tight enough to run out of memory reading the save";
}

}  // namespace
