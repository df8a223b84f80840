// Every include points down the layers, as the libraries link them (CMakeLists.txt): a game
// subsystem may use the ones below it, never one above or beside it. A wrong include still
// compiles (every layer sees the whole tree), so this is where it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

// The top folder of a quoted include (#include "world/X.h" gives "world"); empty for any other line.
std::string IncludedFolder(const std::string& line) {
    const auto next = [&](size_t from) { return line.find_first_not_of(" \t", from); };
    size_t at = next(0);
    if (at == std::string::npos || line[at] != '#') return {};
    at = next(at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = next(at + 7);
    if (at == std::string::npos || line[at] != '"') return {};
    const size_t slash = line.find('/', at + 1);
    if (slash == std::string::npos) return {};
    const std::string folder = line.substr(at + 1, slash - at - 1);
    const bool name = !folder.empty() && folder.find_first_not_of(
                                             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_") == std::string::npos;
    return name ? folder : std::string();
}

TEST(Layers, EveryIncludePointsDown) {
    const fs::path root = PELLMORA_SOURCE_DIR;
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
                const std::string folder = IncludedFolder(line);
                if (!folder.empty() && !allowed.count(folder))
                    wrong += fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + ": " + line + "\n";
            }
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_EQ(wrong, "") << "includes that point up or across the layers";
}

}  // namespace
