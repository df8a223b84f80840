#include "team/TeamStateSupport.h"

#include "engine/rx/MessageBroker.h"
#include "engine/task/Awaitables.h"
#include "team/OverlayTextSignal.h"

namespace Pellmora::Team::TeamState {

void Play(engine::UIParticle* effect) {
    if (!effect) return;
    effect->GetObject().SetActive(true);
    for (engine::ParticleSystem* system : effect->Systems()) system->Play(false);
}

void PlayAll(const std::vector<engine::Handle<engine::UIParticle>>& effects) {
    for (const auto& h : effects) Play(h.Get());
}

void ShowFailure() {
    engine::rx::MessageBroker::Default().Publish(
        OverlayTextSignal(OverlayTextSignal::OverlayType::UITeam, "Something went wrong, try it later"));
}

engine::task::Task<void> WaitWhilePlaying(engine::Handle<engine::Animation> animation,
                                          engine::task::CancellationToken token) {
    auto playing = [animation] {
        engine::Animation* a = animation.Get();
        return a && a->IsPlaying();
    };
    auto wait = engine::task::WaitWhile(playing, token);
    co_await wait;
}

}  // namespace Pellmora::Team::TeamState
