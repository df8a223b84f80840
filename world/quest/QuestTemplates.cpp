/*
 * Answers model paths with templates built in code: zone backgrounds, mini-maps and event targets.
 * Register adds three path prefixes to the art registry; each handler reads the rest of the path
 * and returns a template whose function builds the art and puts the matching component on the
 * root. Null means that the path names nothing here. Backgrounds and targets share one cache,
 * while maps stay out of it.
 */
#include "world/quest/QuestTemplates.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "art/QuestArt.h"
#include "data/MasterManager.h"
#include "world/quest/MiniMapPointUI.h"
#include "world/quest/MiniMapUI.h"
#include "world/quest/QuestEventTarget.h"
#include "world/quest/QuestEventTarget_Enemy.h"
#include "world/quest/ZoneBG.h"

namespace Pellmora::World::QuestTemplates {

namespace {

// "ZoneBG_001" after "ZoneBG/" gives zone 1; anything else none.
std::optional<int32_t> ZoneOf(std::string_view rest, std::string_view prefix) {
    if (rest.substr(0, prefix.size()) != prefix) return std::nullopt;
    rest.remove_prefix(prefix.size());
    int32_t zone = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), zone);
    // The number has to fill the rest of the name and be at least 1: "ZoneBG_001" gives 1, while
    // "ZoneBG_", "ZoneBG_1b", "ZoneBG_0" and a number too big for int32_t give none.
    if (rest.empty() || ec != std::errc() || p != rest.data() + rest.size() || zone < 1) return std::nullopt;
    return zone;
}

// Runs make with the lock held, so make must not call Cached again: std::mutex is not recursive. A
// null result is not stored and the next request tries again. The key is the path as written, so
// "ZoneBG_1" and "ZoneBG_001" get an entry each, though both are zone 1.
engine::TemplateRef Cached(const std::string& key, const std::function<engine::TemplateRef()>& make) {
    static std::mutex lock;
    static std::map<std::string, engine::TemplateRef> cache;
    std::lock_guard guard(lock);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto t = make();
    if (t) cache.emplace(key, t);
    return t;
}

engine::TemplateRef ZoneBackground(int32_t zone, const std::string& name) {
    // Captures the zone by value, because the template outlives this call.
    return std::make_shared<engine::Template>(name, [zone](engine::Object& root) {
        art::quest::ZoneBackgroundParts parts = art::quest::BuildZoneBackground(root, zone);
        auto* bg = root.AddComponent<ZoneBG>();
        for (engine::Object* segment : parts.segments) bg->_stages.emplace_back(segment);
    });
}

// The stages of a zone in the quest table, and which of them end with a boss.
struct ZoneStages {
    // The highest stage number found in the quest table, not the number of rows: rows for stages
    // 1, 2 and 5 give 5.
    int32_t count = 0;
    std::vector<int> bossStages;
};

ZoneStages StagesOf(int32_t zone) {
    ZoneStages out;
    auto& mm = MasterManager::Instance();
    if (const auto quests = mm.QuestMaster())
        for (const auto& row : quests->DataList())
            if (row && row->zone == zone) out.count = std::max(out.count, row->stage);
    if (const auto waves = mm.WaveMaster()) {
        for (const auto& row : waves->WaveDataList()) {
            if (!row || row->zone != zone) continue;
            if (out.count == 0) out.count = std::max(out.count, row->wave);
            // A wave can have several boss rows; its number is listed once.
            if (row->isBoss && std::find(out.bossStages.begin(), out.bossStages.end(), row->wave) == out.bossStages.end())
                out.bossStages.push_back(row->wave);
        }
    }
    return out;
}

engine::TemplateRef MiniMap(int32_t zone, const std::string& name) {
    const ZoneStages stages = StagesOf(zone);
    // A zone without stages has no map, so the load gives null and not an empty strip.
    if (stages.count <= 0) return nullptr;
    // Holds a copy of the stages, so the template keeps the counts of its own load even if the
    // tables change afterwards.
    return std::make_shared<engine::Template>(name, [zone, stages](engine::Object& root) {
        art::quest::MiniMapParts parts = art::quest::BuildMiniMap(root, zone, stages.count, stages.bossStages);
        auto* map = root.AddComponent<MiniMapUI>();
        // Turns the art's point object into the pattern for the map's points: its label and images
        // are wired once here, and the map gets a handle to it.
        if (parts.pointTemplate) {
            art::quest::MiniMapPointParts point = art::quest::BuildMiniMapPoint(*parts.pointTemplate, zone);
            auto* ui = parts.pointTemplate->AddComponent<MiniMapPointUI>();
            ui->_zoneStageLabel = point.label;
            ui->_activeImage = point.active;
            ui->_clearImage = point.clear;
            map->_pointTemplate = engine::Handle<MiniMapPointUI>(ui);
        }
    });
}

// The kind has to match exactly, case included. No zone is passed in, so one enemy template serves
// all zones, and what differs has to be set on the target later.
engine::TemplateRef Target(std::string_view kind) {
    if (kind == "Enemy") {
        return std::make_shared<engine::Template>("QuestEventTarget_Enemy", [](engine::Object& root) {
            art::quest::EnemyTargetParts parts = art::quest::BuildEnemyTarget(root);
            auto* enemy = root.AddComponent<QuestEventTarget_Enemy>();
            enemy->_rotate = parts.rotate;
            enemy->_bossParent = parts.bossParent;
            enemy->_trailParticle = parts.trail;
            enemy->_takenDamageParticle = parts.takenDamage;
        });
    }
    if (kind == "Treasure") {
        return std::make_shared<engine::Template>("QuestEventTarget_Treasure", [](engine::Object& root) {
            art::quest::BuildTreasure(root);
            root.AddComponent<QuestEventTarget_Treasure>();
        });
    }
    if (kind == "Food") {
        return std::make_shared<engine::Template>("QuestEventTarget_Food", [](engine::Object& root) {
            art::quest::BuildFood(root);
            root.AddComponent<QuestEventTarget_Food>();
        });
    }
    return nullptr;
}

}  // namespace

// May be called any number of times and from several threads: call_once lets one caller register
// while the others wait for it to finish.
void Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        art::RegisterArtKit();
        auto& registry = art::Models();
        registry.RegisterPrefix("ZoneBG/", [](std::string_view rest) -> engine::TemplateRef {
            const auto zone = ZoneOf(rest, "ZoneBG_");
            if (!zone) return nullptr;
            // The inner function may capture by reference, since Cached calls it before returning
            // and does not keep it. The template's name is a copy, because rest is only a view of
            // the caller's path.
            return Cached("ZoneBG/" + std::string(rest), [&] { return ZoneBackground(*zone, std::string(rest)); });
        });
        // A map follows the loaded tables, so it is built afresh for each load.
        registry.RegisterPrefix("MiniMap/", [](std::string_view rest) -> engine::TemplateRef {
            const auto zone = ZoneOf(rest, "MiniMap_");
            return zone ? MiniMap(*zone, std::string(rest)) : nullptr;
        });
        registry.RegisterPrefix("QuestEventTarget/", [](std::string_view rest) -> engine::TemplateRef {
            return Cached("QuestEventTarget/" + std::string(rest), [&] { return Target(rest); });
        });
    });
}

// Registers first, so a caller can load a path without having called Register.
engine::TemplateRef Load(std::string_view path) {
    Register();
    return art::Models().Load(path);
}

}  // namespace Pellmora::World::QuestTemplates
