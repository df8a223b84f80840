#pragma once
// Small pieces every state of the team screen is made of: its own cancellation, the records its
// buttons and cells make, and the effects and clips it plays.
#include <any>
#include <vector>

#include "data/LvEntity.h"
#include "engine/anim/Animation.h"
#include "engine/core/Handle.h"
#include "engine/rx/Observable.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "shell/IconBase.h"
#include "team/LevelUpButtonBehaviour.h"
#include "team/TeamSceneFlowInfo.h"
#include "team/UITeamDetailDialogBehaviour.h"
#include "team/UITeamUtility.h"

namespace Pellmora::Team::TeamState {

// A cancellation source linked to the loop's token, cancelled and released when the state ends
// however it ends.
class LocalCancellation {
public:
    explicit LocalCancellation(engine::task::CancellationToken parent)
        : source_(engine::task::CancellationTokenSource::CreateLinkedTokenSource({parent})) {}
    LocalCancellation(const LocalCancellation&) = delete;
    LocalCancellation& operator=(const LocalCancellation&) = delete;
    ~LocalCancellation() { Release(); }

    engine::task::CancellationToken Token() const { return source_.Token(); }
    bool IsCancellationRequested() const { return source_.IsCancellationRequested(); }
    void Release() {
        source_.Cancel();
        source_.Dispose();
    }

private:
    engine::task::CancellationTokenSource source_;
};

// The unit a record carries; null when it carries none or something else.
inline SaveData::LvEntityPtr EntityOf(const std::any& contextObject) {
    const auto* unit = std::any_cast<SaveData::LvEntityPtr>(&contextObject);
    return unit ? *unit : nullptr;
}
inline bool CarriesUnit(const TeamSceneFlowInfo& info) {
    auto unit = EntityOf(info.ContextObject());
    return unit && !unit->IsEmpty();
}

// A button's clicks as records; a missing button never gives one.
inline engine::rx::Observable<TeamSceneFlowInfo> ButtonRecord(engine::Button* button, TeamUIOperationType next,
                                                              TeamUIOperationType last) {
    if (!button) return engine::rx::Observable<TeamSceneFlowInfo>::Never();
    return SignalAsObservable(button->onClick, *button).Select([next, last](const engine::rx::Unit&) {
        return TeamSceneFlowInfo(next, last);
    });
}

// A screen's back button as records: its clicks, and the back key standing for it while the
// view is the open screen on top and a tap on the button would count.
inline engine::rx::Observable<TeamSceneFlowInfo> BackButtonRecord(const engine::Component& view, engine::Button* button,
                                                                  TeamUIOperationType next, TeamUIOperationType last) {
    if (!button) return engine::rx::Observable<TeamSceneFlowInfo>::Never();
    auto key = engine::ui::OnBackAsObservable(view.GetObject(), engine::Handle<engine::Selectable>(button))
                   .Select([next, last](const engine::rx::Unit&) { return TeamSceneFlowInfo(next, last); });
    return ButtonRecord(button, next, last).Merge(key);
}

// The first tap on a set of cells as a record naming the cell's index and unit. A set without
// cells gives nothing (and does not end the merged wait).
template <class Cell>
engine::rx::Observable<TeamSceneFlowInfo> CellRecord(const std::vector<Cell*>& cells, TeamUIOperationType next,
                                                     TeamUIOperationType last) {
    bool any = false;
    for (Cell* c : cells) any = any || c;
    if (!any) return engine::rx::Observable<TeamSceneFlowInfo>::Never();
    auto clicks = [&] {
        if constexpr (std::is_same_v<Cell, UIMinionIconBehaviour>) return UITeamUtility::OnClickMinionIconAsObservable(cells);
        else return UITeamUtility::OnClickEquipIconAsObservable(cells);
    }();
    return clicks.Select([next, last](Cell* const& c) { return TeamSceneFlowInfo(next, last, c->Index, c->EntityData); });
}

// The record a dialog returns: back to the screen that opened it (the entering record turned
// round, its index kept), carrying context.
inline TeamSceneFlowInfo BackRecord(const TeamSceneFlowInfo& entering, std::any context = {}) {
    return TeamSceneFlowInfo(entering.LastOperation(), entering.NextOperation(), entering.ContextInt(),
                             std::move(context));
}

// The taps of a detail dialog's four ways out: Back and a tap around it (None, the dialog turns
// the entering record round), attach and detach.
engine::rx::Observable<TeamSceneFlowInfo> DialogRecords(UITeamDetailDialogBehaviour& dialog, TeamUIOperationType self,
                                                        TeamUIOperationType attach, TeamUIOperationType detach);

// Starts a dialog's level-up control on the unit, searching the owned list when the dialog was
// opened from a list, else the slots (equipment slots or defender places). A unit without a
// rank row is held at its level.
void StartLevelUp(LevelUpButtonBehaviour& control, engine::task::CancellationToken token,
                  std::shared_ptr<const CostMaster> costMaster, const SaveData::LvEntityPtr& unit,
                  const RankData* rankRow, bool fromList, const std::vector<SaveData::LvEntityPtr>& owned,
                  const std::vector<SaveData::LvEntityPtr>& slots);

template <class T>
void HideAll(const std::vector<engine::Handle<T>>& objects) {
    for (const auto& h : objects)
        if (T* o = h.Get()) o->GetObject().SetActive(false);
}
// Activates and plays every effect.
void PlayAll(const std::vector<engine::Handle<engine::UIParticle>>& effects);
void Play(engine::UIParticle* effect);

// Tells the player that what they asked for did not happen.
void ShowFailure();

// Waits, a frame at a time, while the clip plays (not at all without one).
engine::task::Task<void> WaitWhilePlaying(engine::Handle<engine::Animation> animation,
                                          engine::task::CancellationToken token);

}  // namespace Pellmora::Team::TeamState
