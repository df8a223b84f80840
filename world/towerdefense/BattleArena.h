#pragma once
// The developers' battle arena: the battle view runs the waves from a chosen position with the
// saved team placed, so the battle can be watched and measured before the world screen exists.
// At the end of each wave it logs "wave Z-W cleared" or "wave Z-W defeated" and moves on to the
// next position or retries the same one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "world/towerdefense/domain/TowerDefenseModel.h"
#include "world/towerdefense/presentation/TowerDefenseView.h"

namespace engine {
class Engine;
}

namespace Pellmora::World::TowerDefense {

inline constexpr const char* BattleArenaSceneName = "BattleArena";

// The position the next arena starts from (--zone / --wave); unset parts keep the saved one.
void SetArenaStart(std::optional<int> zone, std::optional<int> wave);
void RegisterBattleArenaScene(engine::Engine& engine);
void BuildBattleArenaScene();

class BattleArena : public engine::Component {
public:
    Presentation::TowerDefenseView* view = nullptr;
    engine::Camera* camera = nullptr;
    // Seconds between the end of a wave and the next one.
    float pauseBetweenWaves = 1.f;
    // Multiplies every defender's attack, to try the balance out (0 makes them harmless).
    float defenderAttackFactor = 1.f;

    // What happened, one line per event, with the frame it happened in: spawns, deaths,
    // defender strikes are left out to keep it short. Two runs with the same seed give the
    // same lines.
    const std::vector<std::string>& EventLog() const { return eventLog_; }
    int ClearedCount() const { return cleared_; }
    int DefeatedCount() const { return defeated_; }
    int WavesPlayed() const { return cleared_ + defeated_; }
    // The most rented agents beyond the placed defenders seen between two waves (none, unless
    // an attacker was not given back).
    size_t RentedBetweenWaves() const { return rentedBetweenWaves_; }
    bool Running() const { return running_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::task::Task<void> Run(engine::task::CancellationToken token);
    void Note(const std::string& line);

    std::unique_ptr<Domain::TowerDefenseModel> model_;
    std::vector<std::string> eventLog_;
    engine::rx::CompositeDisposable subscriptions_;
    int cleared_ = 0;
    int defeated_ = 0;
    size_t rentedBetweenWaves_ = 0;
    bool running_ = false;
};

}  // namespace Pellmora::World::TowerDefense
