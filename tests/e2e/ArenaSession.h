#pragma once
// A save-heavy headless session for the tests that stop the game from outside: the battle
// arena with a team strong enough to clear wave after wave, so the battle position keeps
// moving and the save keeps being written. The team is planted before the first start, but
// not the install mark, so the first start is still a first launch with its gifts.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2etest {

inline void PlantStrongTeam(const std::filesystem::path& dir) {
    nlohmann::json team = nlohmann::json::array();
    const uint64_t ids[] = {200012, 200014, 200015, 200011, 200009, 200010, 200006, 200005};
    for (size_t i = 0; i < std::size(ids); ++i)
        team.push_back({{"ownId", "strong-" + std::to_string(i)}, {"id", ids[i]}, {"lv", 150}, {"rank", 5}, {"exp", 0}});
    const nlohmann::json save = {{"MinionSlot", {{"type", "LvEntity[]"}, {"value", team}}},
                                 {"PossessionMinions", {{"type", "LvEntity[]"}, {"value", team}}},
                                 {"HeroLv", {{"type", "int"}, {"value", 100}}}};
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "save.json") << save.dump();
}

inline std::vector<std::string> ArenaArgs(const std::filesystem::path& dir, int seed) {
    // Frames enough never to end on their own: the test ends the run.
    return {"--headless", "--scene", "BattleArena", "--data-dir", dir.string(), "--seed", std::to_string(seed),
            "--frames", "100000000"};
}

// What a save file says that these tests look at.
struct SaveState {
    int zone = 0, stage = 0;  // the battle position; it only moves on
    bool installed = false;   // the first launch reached storage
    int freeEmerald = 0, characterExp = 0, coin = 0;
    int startingMinions = 0, startingSwords = 0;  // owned units of the first launch's grant

    int Position() const { return zone * 1000 + stage; }
};

inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The state in a save file's text; none when the text does not parse.
inline std::optional<SaveState> ParseSave(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto value = [&](const char* key) { return j.contains(key) ? j[key]["value"] : nlohmann::json(); };
    auto number = [&](const char* key, int absent) { return value(key).is_number() ? value(key).get<int>() : absent; };
    SaveState s;
    s.zone = number("QuestZone", 1);
    s.stage = number("QuestStage", 1);
    s.installed = j.contains("InstallVersion");
    s.freeEmerald = number("FreeEmerald", 0);
    s.characterExp = number("CharacterExp", 0);
    s.coin = number("Coin", 0);
    auto count = [&](const char* key, uint64_t id) {
        int n = 0;
        for (const auto& e : value(key))
            if (e.is_object() && e.value("id", uint64_t{0}) == id) ++n;
        return n;
    };
    s.startingMinions = count("PossessionMinions", 200013);
    s.startingSwords = count("PossessionEquips", 300001);
    return s;
}

}  // namespace e2etest
