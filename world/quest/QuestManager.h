#pragma once
// The quest mode's actions: each spends stamina, draws an event (an enemy, a treasure or food),
// pays its rewards and plays it. One action loop runs at a time; with auto action it repeats
// until the stamina runs out.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "progression/QuestUtility.h"
#include "world/quest/QuestEventDirector.h"

namespace Pellmora::World {

class QuestManager : public engine::Component {
public:
    engine::Handle<QuestEventDirector> _questEventDirector;

    // Where events and their rewards are drawn from: the quest rules (tests put their own).
    std::function<QuestEventType()> lotQuestEvent = QuestUtility::LotQuestEvent;
    std::function<std::vector<RewardData>(QuestEventType)> lotQuestRewards = QuestUtility::LotQuestRewards;

    void Init(int32_t zone, int32_t stage);
    // Starts the action loop without waiting; returns at once while an action plays.
    void Action(engine::task::CancellationToken token);
    // Plays enemy events one after another, without stamina or rewards, until cancelled.
    engine::task::Task<void> AutoPlay(engine::task::CancellationToken token);

    bool IsAutoAction() const { return _isAutoAction; }
    void SetAutoAction(bool value) { _isAutoAction = value; }
    bool IsPlaying() const { return _isPlaying; }
    // Sent when an action finds too little stamina.
    engine::rx::Observable<engine::rx::Unit> OnStaminaNotEnoughAsObservable() const {
        return _onStaminaNotEnough.AsObservable();
    }
    // Told the type of every event as it starts, paid or not.
    engine::rx::Observable<QuestEventType> OnEventAsObservable() const { return _onEvent.AsObservable(); }

protected:
    void OnDestroy() override;

private:
    engine::task::Task<void> ActionLoop(engine::task::CancellationToken token);
    void PayRewards(const std::vector<RewardData>& rewards) const;

    bool _isPlaying = false;
    bool _isAutoAction = false;
    engine::rx::Subject<engine::rx::Unit> _onStaminaNotEnough;
    engine::rx::Subject<QuestEventType> _onEvent;
};

}  // namespace Pellmora::World
