#pragma once
// The game of pulling: while the player holds the screen the sword slides up, when the
// finger is lifted it sinks back slowly and the hero gets his breath back; once it is out the
// hero cheers and the sword bobs in the air. Nothing is granted here: the sword was given
// before the scene was entered.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/task/Task.h"
#include "engine/tween/Ease.h"
#include "pullsword/ProgressParticleManager.h"
#include "pullsword/PullHero.h"
#include "pullsword/PullSword.h"

namespace Pellmora::PullSword {

class PullSwordGameManager : public engine::Component {
public:
    // Set in the scene.
    float _pullTime = 3;
    float _pullLength = 1;
    engine::Handle<PullHero> _hero;
    engine::Handle<engine::Object> _swordParent;
    std::vector<engine::TemplateRef> _zoneBgTemplates;
    engine::Handle<ProgressParticleManager> _progressParticleManager;
    float _swordFinishMoveY = 0.15f;
    float _swordFinishDuration = 0.8f;
    engine::tween::EaseFunction _swordFinishEasing;

    // The hero, the sword of swordId (the wooden stick, with a warning, for an id without a
    // model) and the zone's background (none outside the backgrounds).
    void Init(uint64_t swordId, int32_t zone);
    // Runs until the sword is out or the token is cancelled (which ends it quietly).
    engine::task::Task<void> Play(engine::task::CancellationToken token);

    PullSword* Sword() const { return _sword.Get(); }
    engine::Object* Background() const { return _background.Get(); }

private:
    engine::Handle<PullSword> _sword;
    engine::Handle<engine::Object> _background;
};

}  // namespace Pellmora::PullSword
