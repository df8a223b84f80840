#pragma once
// Plays one quest event as a short scene: the party runs, the zone's background scrolls the
// event's target into view, the hero strikes and the target plays out.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "progression/QuestUtility.h"
#include "world/quest/QuestHero.h"
#include "world/quest/ZoneBG.h"

namespace Pellmora::World {

// "ZoneBG/ZoneBG_001" for zone 1.
std::string ZoneBGPath(int32_t zone);
// "QuestEventTarget/Enemy", "QuestEventTarget/Treasure", "QuestEventTarget/Food"; empty for a
// type without a name.
std::string QuestEventTargetPath(QuestEventType type);

class QuestEventDirector : public engine::Component {
public:
    engine::Handle<QuestHero> _hero;

    // Takes the zone and stage the events belong to and lays out the zone's background (the one
    // laid before goes).
    void Init(int32_t zone, int32_t stage);
    // Ends when the hero strikes; the target then plays on by itself. The rewards are paid by
    // the caller, before. Cancelled before the strike, the target is taken away unplayed.
    virtual engine::task::Task<void> Play(QuestEventType type, std::vector<RewardData> rewards,
                                          engine::task::CancellationToken token);
    // A new target of that type at the scene's origin; null, with a log line, when there is
    // none.
    engine::Object* LoadTarget(QuestEventType type);

    int32_t Zone() const { return _zone; }
    int32_t Stage() const { return _stage; }
    ZoneBG* Background() const { return _zoneBg.Get(); }

private:
    int32_t _zone = 1;
    int32_t _stage = 1;
    engine::Handle<ZoneBG> _zoneBg;
};

}  // namespace Pellmora::World
