#pragma once
// The developers' boss sandbox (`pellmora --scene BossSandbox`): three units a side fighting
// under the battle test with pause and resume buttons, two display units played from the
// keyboard, head bars kept in place, a result view cycling on and off, and a sample save.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Pellmora::Boss::Sandbox {

inline constexpr const char* BossSandboxSceneName = "BossSandbox";

void BuildBossSandboxScene(engine::Scene& scene);
void RegisterBossSandboxScene(engine::Engine& engine);

}  // namespace Pellmora::Boss::Sandbox
