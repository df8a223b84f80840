/*
 * Turns dialog controls into one stream of flow records, and starts the work a state needs around
 * them: effects, the level-up loop, a failure message and the wait for a clip. The effect and clip
 * helpers accept a missing target and do nothing with it. The level-up loop and the wait both take
 * a token, through which the caller ends them.
 */
#include "team/TeamStateSupport.h"

#include "engine/rx/MessageBroker.h"
#include "engine/task/Awaitables.h"
#include "team/OverlayTextSignal.h"

namespace Pellmora::Team::TeamState {

void Play(engine::UIParticle* effect) {
    if (!effect) return;
    // Sparkles are built inactive, so the object has to be switched on before its systems are
    // played.
    effect->GetObject().SetActive(true);
    for (engine::ParticleSystem* system : effect->Systems()) system->Play(false);
}

void PlayAll(const std::vector<engine::Handle<engine::UIParticle>>& effects) {
    for (const auto& h : effects) Play(h.Get());
}

engine::rx::Observable<TeamSceneFlowInfo> DialogRecords(UITeamDetailDialogBehaviour& dialog, TeamUIOperationType self,
                                                        TeamUIOperationType attach, TeamUIOperationType detach) {
    std::vector<engine::rx::Observable<TeamSceneFlowInfo>> controls;
    // The back key goes with this button alone; the outside tap below answers clicks only.
    controls.push_back(BackButtonRecord(dialog, dialog.ButtonBack.Get(), TeamUIOperationType::None, self));
    controls.push_back(ButtonRecord(dialog.OutsideClickTrigger.Get(), TeamUIOperationType::None, self));
    controls.push_back(ButtonRecord(dialog.ButtonAttach.Get(), attach, self));
    controls.push_back(ButtonRecord(dialog.ButtonDetach.Get(), detach, self));
    return engine::rx::Merge(std::move(controls));
}

void StartLevelUp(LevelUpButtonBehaviour& control, engine::task::CancellationToken token,
                  std::shared_ptr<const CostMaster> costMaster, const SaveData::LvEntityPtr& unit,
                  const RankData* rankRow, bool fromList, const std::vector<SaveData::LvEntityPtr>& owned,
                  const std::vector<SaveData::LvEntityPtr>& slots) {
    // Without a rank row a unit at level 7 gets 7 as its limit too. The unit itself must not be
    // null.
    const int32_t maxLv = rankRow ? rankRow->maxLv : unit->lv;
    control.LongTapLvUpLoopAsync(token, std::move(costMaster), unit->lv, maxLv, fromList ? owned : slots, unit).Forget();
}

void ShowFailure() {
    engine::rx::MessageBroker::Default().Publish(
        OverlayTextSignal(OverlayTextSignal::OverlayType::UITeam, "Something went wrong, try it later"));
}

engine::task::Task<void> WaitWhilePlaying(engine::Handle<engine::Animation> animation,
                                          engine::task::CancellationToken token) {
    // The handle is resolved again on each check, so the wait also ends once it gives null.
    auto playing = [animation] {
        engine::Animation* a = animation.Get();
        return a && a->IsPlaying();
    };
    auto wait = engine::task::WaitWhile(playing, token);
    co_await wait;
}

}  // namespace Pellmora::Team::TeamState
