/*
 * Sets up a round of pulling and runs it frame by frame until the sword is out or the token is
 * cancelled. Init loads hero, sword and background and must come before Play, which ends at once
 * without a sword. While the button is held, Play drains sword and hero by the frame time;
 * otherwise both recover.
 */
#include "pullsword/PullSwordGameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "shell/HapticManager.h"
#include "shell/ModelLoader.h"

namespace Pellmora::PullSword {

namespace Haptics = Vantorel::Ossery::Haptics;

void PullSwordGameManager::Init(uint64_t swordId, int32_t zone) {
    _background = {};
    // Less stamina than the sword has hit points: with a pull time of 10, an unbroken pull empties
    // the hero after 9 seconds, one second before the sword comes out.
    if (auto* hero = _hero.Get()) hero->Init(0.9f * _pullTime);

    engine::Object* parent = _swordParent.Get();
    std::vector<engine::Object*> effects;
    // Listed before the model is loaded under the same parent, so the sword isn't among its own
    // effects.
    if (parent) effects = parent->Children();

    engine::Object* model = ModelLoader::Load(swordId, parent);
    if (!model) {
        // A zone whose rewards hold no sword still gets its pull, with the stick.
        engine::log::Warningf("[PullSwordGameManager] no model for sword {}; pulling the wooden stick", swordId);
        model = ModelLoader::LoadWoodStick(parent);
    }
    if (!model) model = engine::Object::Create("Sword", parent);
    if (parent && model->Parent() != parent) model->SetParent(parent, false);

    auto* sword = model->AddComponent<PullSword>();
    sword->Init(_pullTime, _pullLength);
    sword->UpdatePos(false);
    _sword = engine::Handle<PullSword>(sword);
    // Done once the sword is at its starting height; keeping their world place, the effects then
    // rise with it.
    for (engine::Object* e : effects) e->SetParent(model, true);

    // Zones count from 1, so zone 1 takes template 0. Any other number out of range leaves the
    // background empty.
    if (zone >= 1 && zone <= static_cast<int32_t>(_zoneBgTemplates.size())) {
        if (const auto& t = _zoneBgTemplates[static_cast<size_t>(zone - 1)]) _background = t->Instantiate()->GetHandle();
    }
    if (auto* progress = _progressParticleManager.Get()) progress->HideAll();
}

engine::task::Task<void> PullSwordGameManager::Play(engine::task::CancellationToken token) {
    using engine::task::NextFrame;
    try {
        if (auto* hero = _hero.Get()) co_await hero->Ready(token);
        bool out = false;
        while (!token.IsCancellationRequested()) {
            // Looked up again each frame, since the objects may be gone after the wait.
            PullSword* sword = _sword.Get();
            PullHero* hero = _hero.Get();
            if (!sword) co_return;
            const float dt = engine::Engine::Current().Time().deltaTime;
            if (engine::Input::GetMouseButton(0)) {
                const float power = dt;
                if (sword->Pull(power)) {
                    // Leaves before this frame's hero and progress updates, which is why the
                    // progress is set to 1 after the loop.
                    out = true;
                    break;
                }
                if (hero) hero->Pull(power);
                Haptics::HapticManager::Play(Haptics::HapticType::LightImpact);
            } else {
                // Per second of rest the sword regains 2% of its full hit points and the hero 10%
                // of full stamina.
                sword->FallDown(dt * 0.02f);
                if (hero) hero->FallDown(dt * 0.1f);
            }
            if (hero) hero->UpdateHero();
            if (auto* progress = _progressParticleManager.Get()) progress->Play(sword->PullRate());
            co_await NextFrame(token);
        }
        if (!out) co_return;
        Haptics::HapticManager::Play(Haptics::HapticType::Success);
        if (auto* hero = _hero.Get()) hero->Victory();
        if (auto* sword = _sword.Get()) sword->PlayFinishMove(_swordFinishMoveY, _swordFinishDuration, _swordFinishEasing);
        if (auto* progress = _progressParticleManager.Get()) progress->Play(1);
    } catch (const engine::task::OperationCanceledException&) {
        // Leaving the scene ends the pull where it stands.
    }
}

}  // namespace Pellmora::PullSword
