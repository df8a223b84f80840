/*
 * Runs the level-up control as one coroutine: it waits for a tap or hold repeat that can be paid,
 * raises the unit's level, spends the current cost row, moves to the next row and publishes a
 * LevelUpEvent. RunForMinion starts that loop for an owned minion and listens to the same event to
 * save, count and publish the next cost text. The token source in _running is what lets a new run
 * end the one before it. A cloned control has to rebind its detector before the loop uses it.
 */
#include "team/LevelUpButtonBehaviour.h"

#include <algorithm>

#include "data/LvEntityExtension.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/rx/RxTask.h"
#include "progression/AchievementUtility.h"
#include "shell/IconBase.h"
#include "shell/KPIEventSender.h"
#include "team/UITeamUtility.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::CancellationTokenSource;
using SaveData::LvEntityPtr;

// A clone takes over the scene settings only. The run state and both subjects start fresh, so it
// shares neither a running loop nor listeners with its source.
LevelUpButtonBehaviour::LevelUpButtonBehaviour(const LevelUpButtonBehaviour& o)
    : Clonable(o), LongTapButtonDetectBehaviour(o.LongTapButtonDetectBehaviour),
      InteractiveTrueSprite(o.InteractiveTrueSprite), InteractiveFalseSprite(o.InteractiveFalseSprite),
      InteractiveLabelText(o.InteractiveLabelText), LvMaxLabelText(o.LvMaxLabelText) {
    LongTapButtonDetectBehaviour.Capture(o.GetObject());
    bindPending_ = true;
}

// Called from Awake and again at the start of the loop, so the detector is bound whichever comes
// first; the flag turns the later call into a no-op. A control that was not cloned has nothing
// pending and keeps its scene reference.
void LevelUpButtonBehaviour::EnsureBound() {
    if (!bindPending_) return;
    bindPending_ = false;
    LongTapButtonDetectBehaviour.Rebind(GetObject());
}

void LevelUpButtonBehaviour::OnDestroy() {
    _onLvUpSubject.Dispose();
    _onUpdateCostText.Dispose();
}

// The result depends on the row and level alone, so it is the same when there is no detector to
// draw on. With a maximum of 10, a unit at 9 with a payable row gets an enabled button; at 9
// without the means the button is off but keeps the level-up label; at 10 it is off and shows the
// maximum label.
bool LevelUpButtonBehaviour::RefreshView(const CostData* row, const SaveData::LvEntity& selected, int32_t maxLv) {
    const bool belowMax = selected.lv < maxLv;
    // A table without rows, or a row short of an entry, has nothing to sell: the button stays
    // off rather than failing (the lookups log the broken row once).
    if (belowMax) {
        UITeamUtility::GetCostEntry(row, 0, "level-up");
        UITeamUtility::GetCostEntry(row, 1, "level-up");
    }
    const bool interactable = UITeamUtility::CanBuyRow(row) && belowMax;
    UILongTapButtonDetectBehaviour* detector = LongTapButtonDetectBehaviour.Get();
    if (!detector) return interactable;
    if (engine::Button* button = detector->Button()) {
        button->SetInteractable(interactable);
        // Prefers the button's target graphic and falls back to an Image on the button's own
        // object. An unset sprite leaves the present picture in place.
        engine::Image* picture = dynamic_cast<engine::Image*>(button->targetGraphic.Get());
        if (!picture) picture = button->GetComponent<engine::Image>();
        if (picture) {
            const engine::SpriteRef& s = interactable ? InteractiveTrueSprite : InteractiveFalseSprite;
            if (s) picture->SetSprite(s);
        }
    }
    if (engine::Text* label = detector->Label()) label->SetText(belowMax ? InteractiveLabelText : LvMaxLabelText);
    return interactable;
}

engine::task::Task<void> LevelUpButtonBehaviour::LongTapLvUpLoopAsync(CancellationToken cancellationToken,
                                                                      std::shared_ptr<const CostMaster> costMaster,
                                                                      int32_t lv, int32_t maxLv,
                                                                      LvUpSearchList searchTargetList,
                                                                      LvEntityPtr selectedEntity) {
    EnsureBound();
    if (_hasRunning) _running.Cancel();
    // Either the caller's token or the destruction of this object ends the loop.
    CancellationTokenSource source = CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, engine::task::GetCancellationTokenOnDestroy(*this)});
    _running = source;
    _hasRunning = true;
    // Cancelling on the way out also stops the detector's loop started below.
    struct Release {
        // Keeps this run's own source rather than reading _running, which a newer run may have
        // replaced by the time this one unwinds. The destructor covers the early returns below
        // too.
        CancellationTokenSource s;
        ~Release() {
            s.Cancel();
            s.Dispose();
        }
    } release{source};
    const CancellationToken token = source.Token();

    UILongTapButtonDetectBehaviour* detector = LongTapButtonDetectBehaviour.Get();
    if (!selectedEntity) {
        engine::log::Warning("LevelUpButtonBehaviour: no unit to level up.");
        co_return;
    }
    if (!detector || !detector->Button()) {
        engine::log::Warning("LevelUpButtonBehaviour: no level-up button to watch.");
        co_return;
    }
    detector->LongTapLoopAsync(token).Forget();
    engine::Button* button = detector->Button();

    // level selects the cost row, while the entity's lv is what stops at maxLv; they stay in step
    // only if the lv passed in is the unit's own. Starting at 4, row 4 is paid, both become 5, and
    // row 5 is the next price.
    int32_t level = lv;
    std::shared_ptr<const CostData> row = costMaster ? costMaster->GetDataByLv(level) : nullptr;
    bool interactable = RefreshView(row.get(), *selectedEntity, maxLv);

    // Captures by reference, so each request is judged against the current row and the resources
    // held at that moment, not those at the last refresh. The loop body uses row without a null
    // test and relies on this check having refused a missing one.
    auto affordable = [&] {
        return interactable && UITeamUtility::CanBuyRow(row.get()) && selectedEntity->lv < maxLv;
    };
    auto holdFires = detector->OnLongTapFiredAsObservable();
    // The click that ends a hold is the end of that hold, not one more level.
    auto taps = SignalAsObservable(button->onClick, *button).Where([detector, alive = detector->AliveToken()](
                                                                       const engine::rx::Unit&) {
        // The alive token is tested before the detector is touched, as the click may outlast it. A
        // hold that fired three times gives three levels and its release adds none; a short tap
        // gives one.
        auto a = alive.lock();
        return !(a && *a && detector->HoldFiredInCurrentPress());
    });
    auto requests = holdFires.Merge(taps);

    try {
        while (!token.IsCancellationRequested()) {
            // Filtering comes before FirstAsync, so a request that cannot be paid is dropped and
            // the wait goes on.
            auto affordableRequests = requests.Where([&](const engine::rx::Unit&) { return affordable(); });
            auto request = engine::rx::FirstAsync(affordableRequests, token);
            co_await request;

            LvEntityPtr entry;
            // Matches by ownId rather than by pointer, because the list may hold another copy of
            // the same unit. If it is not found, the loop ends before anything is paid.
            for (const auto& e : searchTargetList.Get()) {
                if (e && e->ownId == selectedEntity->ownId) {
                    entry = e;
                    break;
                }
            }
            if (!entry) break;

            // There is no suspension point from here to the event below, so cancellation cannot
            // fall between gaining the level and paying for it.
            entry->lv = std::min(entry->lv + 1, maxLv);
            // A list holding its own copy of the unit must not leave the selected one behind:
            // its level is what stops the control at the maximum.
            if (entry != selectedEntity) selectedEntity->lv = entry->lv;

            // Entries with resource id 0 or a negative price are skipped.
            for (const Cost& cost : row->costs)
                if (cost.resourceId != 0 && cost.price >= 0) SaveData::ConsumeUserResource(cost.resourceId, cost.price);

            ++level;
            row = costMaster->GetDataByLv(level);
            interactable = RefreshView(row.get(), *selectedEntity, maxLv);

            // The maximum is tested first: going from 9 to 10 of 10 reports the maximum even when
            // no further row exists.
            if (selectedEntity->lv >= maxLv) UITeamUtility::ShowOverlayMessage(true);
            else if (!row || !row->CanBuy()) UITeamUtility::ShowOverlayMessage(false);

            // Sent last, so a listener that reads the player's resources, as RunForMinion does,
            // sees what is left after paying.
            _onLvUpSubject.OnNext(LevelUpEvent{entry, level});
        }
    } catch (const engine::task::OperationCanceledException&) {
        // the screen moved on
    }
}

void LevelUpButtonBehaviour::RunForMinion(CancellationToken cancellationToken, LvEntityPtr minionEntity) {
    if (!minionEntity) return;
    std::shared_ptr<MinionData> data;
    std::shared_ptr<const RankData> rank;
    std::shared_ptr<const CostMaster> costMaster;
    LvEntityExtension::TryGetMinionData(minionEntity.get(), data);
    // The rank row supplies the maximum level, so without it no loop is started. A missing cost
    // table is tolerated: the loop runs with its button off.
    if (!LvEntityExtension::TryGetMinionRankData(minionEntity.get(), rank)) {
        engine::log::Warningf("LevelUpButtonBehaviour: no rank row for minion {}.", minionEntity->id);
        return;
    }
    MasterManager::Instance().TryGetMinionCostMaster(minionEntity->id, costMaster);
    const int32_t maxLv = rank->maxLv;

    LongTapLvUpLoopAsync(cancellationToken, costMaster, minionEntity->lv, maxLv,
                         SaveData::Team::PossessionMinionList(), minionEntity)
        .Forget();

    // Ends with the control (its subjects are disposed then) or, at the next level after the
    // token was cancelled, by itself; the loop of a cancelled token gains no more levels.
    auto subscription = std::make_shared<engine::rx::Disposable>();
    *subscription = OnLevelUpAsObservable().Subscribe(
        [this, minionEntity, costMaster, maxLv, cancellationToken, weak = std::weak_ptr(subscription)](
            const LevelUpEvent& e) {
            if (cancellationToken.IsCancellationRequested()) {
                if (auto s = weak.lock()) s->Dispose();
                return;
            }
            SaveData::Team::SetPossessionMinion(minionEntity);
            SaveData::Team::SetPlaceMinion(minionEntity);
            AchievementUtility::AddCount(AchievementType::MinionUpgrade, 1);
            KPIEventSender::SendMinionLvUpEvent(e.level, minionEntity->id);
            const bool isMax = minionEntity->lv >= maxLv;
            // Prices the level after the one just gained: having reached 5, the text shows the
            // first cost of row 5. A missing row or an empty cost list gives price 0, and the flag
            // sent with the text is also off at the maximum.
            std::shared_ptr<const CostData> next = costMaster ? costMaster->GetDataByLv(minionEntity->lv) : nullptr;
            const int32_t price = next && !next->costs.empty() ? next->costs[0].price : 0;
            const std::string text =
                UITeamUtility::GetCostString(price, SaveData::GetUserResource(UserResourceType::Coin), isMax);
            _onUpdateCostText.OnNext(CostTextEvent{text, UITeamUtility::CanBuyRow(next.get()) && !isMax});
        });
}

}  // namespace Pellmora::Team
