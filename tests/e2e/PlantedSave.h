#pragma once
// Saves planted in the game driver's store before a start, and the tools to follow what of the
// save reaches storage while the game runs.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameDriver.h"
#include "engine/core/Engine.h"
#include "engine/storage/SaveFile.h"

namespace e2etest {

using Json = nlohmann::json;

inline Json Entry(const char* type, Json value) { return Json{{"type", type}, {"value", std::move(value)}}; }
inline Json Unit(const std::string& ownId, uint64_t id, int lv, int rank) {
    return Json{{"ownId", ownId}, {"id", id}, {"lv", lv}, {"rank", rank}, {"exp", 0}};
}
inline Json Position(int zone, int wave) { return Json{{"Zone", zone}, {"Wave", wave}}; }

// A player near the end of zone 2, at its wave 28 (27 paid), with a team of that zone: it clears
// the zone's last waves, but not a wave of zone 5, nor the end of zone 3 at once. The hero at
// level 45 with six rank-3 items on and eight rank-3 minions on the places, all at level 45, and
// nothing to spend, so that a scripted player only plays.
inline Json MidGameSave() {
    Json minions = Json::array();
    const uint64_t ids[] = {200012, 200014, 200015, 200011, 200009, 200010, 200006, 200005};
    for (size_t i = 0; i < std::size(ids); ++i) minions.push_back(Unit("minion-" + std::to_string(i), ids[i], 45, 3));
    Json items = Json::array();
    const std::pair<const char*, uint64_t> kit[] = {{"sword", 300004}, {"necklace", 310003}, {"ring", 320003},
                                                    {"hat", 330003},   {"clothes", 340003},  {"boots", 350003}};
    for (const auto& [name, id] : kit) items.push_back(Unit(name, id, 45, 3));
    return Json{
        {"InstallVersion", Entry("string", "0.1.0")},
        {"InstallTime", Entry("string", "2026060112")},
        {"UserId", Entry("string", "00000000-0000-0000-0000-000000000001")},
        {"PlayerLevel", Entry("int", 10)},
        {"HeroLv", Entry("int", 45)},
        {"QuestZone", Entry("int", 2)},
        {"QuestStage", Entry("int", 28)},
        {"BestWaveProgress", Entry("Progress", Position(2, 28))},
        {"MaxRewardedProgress", Entry("Progress", Position(2, 27))},
        {"PossessionMinions", Entry("LvEntity[]", minions)},
        {"MinionSlot", Entry("LvEntity[]", minions)},
        {"PossessionEquips", Entry("LvEntity[]", items)},
        {"EquipSlotKey", Entry("LvEntity[]", items)},
    };
}

inline void Plant(e2e::GameDriver& game, const Json& save) {
    game.Harness().Store().Put(engine::storage::SaveFile::DefaultFileName, save.dump());
}

// Follows a run: every version of the save file that reached storage, and the cached save as
// it stood at the very end of every frame (after the store's own end-of-frame write).
class SaveRecorder {
public:
    explicit SaveRecorder(e2e::GameDriver& game) : game_(game) {
        game.Harness().Store().SetWriteObserver([this](std::string_view name, std::string_view bytes) {
            if (name != engine::storage::SaveFile::DefaultFileName) return;
            versions_.push_back({std::string(bytes), framesSeen_ > 0});
        });
        inputHandler_ = game.Engine().AddPhaseHandler(engine::Phase::Input, [this] { ++framesSeen_; });
        // After the save store's handler, which runs at order 0.
        endHandler_ = game.Engine().AddPhaseHandler(engine::Phase::FrameEnd, [this] {
            frameEnds_.insert(std::hash<std::string>{}(engine::storage::DefaultSaveFile().CachedText()));
        }, 1);
    }
    ~SaveRecorder() {
        game_.Harness().Store().SetWriteObserver(nullptr);
        game_.Engine().RemovePhaseHandler(inputHandler_);
        game_.Engine().RemovePhaseHandler(endHandler_);
    }

    struct Version {
        std::string text;
        bool inFrames;  // written once frames ran (not by the start-up before the first)
    };
    const std::vector<Version>& Versions() const { return versions_; }
    bool IsFrameEndState(const std::string& text) const { return frameEnds_.count(std::hash<std::string>{}(text)) > 0; }

private:
    e2e::GameDriver& game_;
    std::vector<Version> versions_;
    std::unordered_set<size_t> frameEnds_;
    int64_t framesSeen_ = 0;
    int inputHandler_ = 0, endHandler_ = 0;
};

}  // namespace e2etest
