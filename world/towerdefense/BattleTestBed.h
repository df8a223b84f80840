#pragma once
// The developers' battle test bed: the tower-defense agents driven outside the game's battle by
// the test components: attackers streaming down the lanes against defenders on every place
// (the Q key strikes them all), two scouts walking the waypoint graph, a scripted duel on a lane
// of its own, and the hero walking to wherever the ground is held while every effect flashes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "world/towerdefense/presentation/testbed/AgentTestController.h"
#include "world/towerdefense/presentation/testbed/TestController.h"

namespace engine {
class Engine;
}

namespace Pellmora::World::TowerDefense {

inline constexpr const char* BattleTestBedSceneName = "BattleTestBed";

void RegisterBattleTestBedScene(engine::Engine& engine);
// Builds the test bed into the scene being built (or the active one).
void BuildBattleTestBedScene();

// The test bed's panel: how the stream goes and where the duel stands.
class BattleTestBedHud : public engine::Component {
public:
    engine::Handle<Presentation::TestController> testController;
    engine::Handle<Presentation::AgentTestController> agentTestController;
    engine::Handle<engine::Text> streamText;
    engine::Handle<engine::Text> duelText;

protected:
    void Update() override;
};

}  // namespace Pellmora::World::TowerDefense
