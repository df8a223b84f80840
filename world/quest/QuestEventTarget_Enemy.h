#pragma once
// A quest enemy: one of the zone's foes stands in the party's way. Struck, it drops its coins and
// experience, is knocked away spinning and shrinks to nothing.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "world/quest/QuestEventTarget.h"

namespace Pellmora::World {

class QuestEventTarget_Enemy : public QuestEventTarget {
public:
    // The knock-back (relative, in world units), its height, when it starts after the target
    // plays (the hero's blow lands then), and how long it lasts.
    engine::Vec3 _jumpTarget{1.5f, 0, 12};
    float _jumpPower = 3.5f;
    float _delay = 0.3f;
    float _duration = 0.9f;
    // The enemy is shown larger than in the battle: it fills the road in front of the party.
    float _modelScale = 1.9f;
    engine::Handle<engine::Object> _rotate;
    engine::Handle<engine::Object> _bossParent;
    engine::Handle<engine::Object> _trailParticle;
    engine::Handle<engine::Object> _takenDamageParticle;

    // Draws the enemy of the zone and stage and stands its model on the target.
    void Init(int32_t zone, int32_t stage);
    void Play(engine::task::CancellationToken token) override;

    // One of the stage's boss-battle line-up (its escorts and the boss itself), drawn evenly.
    // Ids the boss table does not know are left out with a log line. A stage without a line-up
    // draws from the attackers of its wave, else the boss table's first foe; 0 when the boss
    // table is empty.
    static uint64_t LotBoss(int32_t zone, int32_t stage);

    // The foe drawn by Init (0 before, or when there was none to draw).
    uint64_t EnemyId() const { return enemyId_; }
    engine::Object* Model() const { return model_.Get(); }

private:
    engine::task::Task<void> RunSequence(engine::task::CancellationToken token);
    uint64_t enemyId_ = 0;
    engine::Handle<engine::Object> model_;
};

}  // namespace Pellmora::World
