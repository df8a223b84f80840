#pragma once
// The party of the quest mode: the hero with the equipped sword and the minions placed in the
// team, each in its own spot of the formation. They run while the road scrolls and halt when
// the hero strikes.
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "progression/QuestUtility.h"
#include "shell/ModelAnimator.h"

namespace Pellmora::World {

class QuestHero : public engine::Component {
public:
    // The hero's controller (none: the model's own).
    engine::AnimatorControllerRef _heroAnimationController;
    // One spot per placement slot of the team.
    std::vector<engine::Handle<engine::Object>> _minionParents;

    void Run();
    // The hero strikes; everyone comes to a halt.
    void Play(QuestEventType type);

    ModelAnimator* HeroAnimator() const { return _heroAnimator.Get(); }
    std::vector<ModelAnimator*> MinionAnimators() const;

protected:
    void Awake() override;

private:
    engine::Handle<ModelAnimator> _heroAnimator;
    std::vector<engine::Handle<ModelAnimator>> _minionAnimators;
};

}  // namespace Pellmora::World
