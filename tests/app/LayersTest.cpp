// Every include points down the layers, as the libraries link them (CMakeLists.txt): a game
// subsystem may use the ones below it, never one above or beside it. A wrong include still
// compiles (every layer sees the whole tree), so this is where it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folders each layer may include from, itself included.
std::map<std::string, std::set<std::string>> AllowedIncludes() {
    std::map<std::string, std::set<std::string>> a;
    a["engine"] = {"engine"};
    a["sdk"] = {"sdk", "engine"};
    a["art"] = {"art", "engine"};
    a["data"] = {"data", "sdk", "engine"};
    a["shell"] = {"shell", "data", "sdk", "art", "engine"};
    auto above = [&](const std::string& layer, std::initializer_list<const char*> below) {
        std::set<std::string> s{layer};
        for (const char* b : below) s.insert(a[b].begin(), a[b].end());
        a[layer] = s;
    };
    above("progression", {"shell"});
    above("team", {"progression"});
    above("pullsword", {"progression"});
    above("world", {"team", "pullsword"});
    above("shop", {"world"});
    // The boss scene shows the world's boss confirmation dialog.
    above("boss", {"world"});
    a["platform"] = {"platform", "engine"};
    return a;
}

TEST(Layers, EveryIncludePointsDown) {
    const fs::path root = PELLMORA_SOURCE_DIR;
    const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_]+)/)");
    std::string wrong;
    int files = 0;
    for (const auto& [layer, allowed] : AllowedIncludes()) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (std::regex_search(line, m, include) && !allowed.count(m[1].str()))
                    wrong += fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + ": " + line + "\n";
            }
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_EQ(wrong, "") << "includes that point up or across the layers";
}

}  // namespace
