/*
 * Runs quest actions one after another. Each round of ActionLoop spends stamina, draws an event
 * and its rewards, pays them, tells the listeners and awaits the director's scene, and auto action
 * repeats it. AutoPlay shows enemy scenes without stamina or rewards. Both loops stop on the
 * caller's token or when the manager is destroyed.
 */
#include "world/quest/QuestManager.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "progression/RewardUtility.h"
#include "progression/StaminaUtility.h"
#include "shell/Dbg.h"

namespace Pellmora::World {

namespace {

const char* NameOf(QuestEventType type) {
    switch (type) {
        case QuestEventType::Enemy: return "Enemy";
        case QuestEventType::Treasure: return "Treasure";
        case QuestEventType::Food: return "Food";
    }
    return "Unknown";
}

// Whether the reward names something the tables hold: a player resource with an entry, or a
// minion or equipment record. Anything else would be granted as nothing, or as a unit nobody
// can show.
bool PointsAtSomething(const RewardData& reward) {
    // A table that is not there counts as holding nothing, so its rewards are skipped.
    auto& mm = MasterManager::Instance();
    switch (OffsetID::GetType(reward.id)) {
        case IdType::UserResource: {
            const auto resources = mm.ResourceMaster();
            return resources && resources->GetData(reward.id) != nullptr;
        }
        case IdType::Minion: {
            const auto minions = mm.MinionMaster();
            return minions && minions->GetDataById(reward.id) != nullptr;
        }
        case IdType::Equip: {
            const auto equips = mm.EquipMaster();
            return equips && equips->GetDataById(reward.id) != nullptr;
        }
        default: return false;
    }
}

}  // namespace

void QuestManager::Init(int32_t zone, int32_t stage) {
    if (QuestEventDirector* director = _questEventDirector.Get()) director->Init(zone, stage);
}

void QuestManager::OnDestroy() {
    _onStaminaNotEnough.Dispose();
    _onEvent.Dispose();
}

void QuestManager::Action(engine::task::CancellationToken token) {
    if (_isPlaying) return;
    // Set before the loop starts, because the loop may end at once for lack of stamina and its
    // guard clears the mark.
    _isPlaying = true;
    ActionLoop(token).Forget();
}

// A reward that cannot be resolved is logged and passed over; the others are still paid.
void QuestManager::PayRewards(const std::vector<RewardData>& rewards) const {
    for (const RewardData& reward : rewards) {
        if (!PointsAtSomething(reward)) {
            engine::log::Warningf("Quest reward {} x{} points at nothing in the tables; skipped", reward.id, reward.param);
            continue;
        }
        RewardUtility::Add(reward);
    }
}

engine::task::Task<void> QuestManager::ActionLoop(engine::task::CancellationToken token) {
    // Every way out of the loop (done, short of stamina, cancelled, failed) frees the next action.
    struct Unmark {
        // A handle, because the loop can unwind after the manager has been destroyed.
        engine::Handle<QuestManager> manager;
        ~Unmark() {
            if (QuestManager* m = manager.Get()) m->_isPlaying = false;
        }
    } unmark{engine::Handle<QuestManager>(this)};
    // The loop ends with the manager too.
    auto linked = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {token, engine::task::GetCancellationTokenOnDestroy(*this)});
    // Replaces the parameter, so the loop check and the director both see the linked token.
    token = linked.Token();
    while (!token.IsCancellationRequested()) {
        // Spent anew for each round, before anything is drawn; when it runs short, listeners are
        // told and no event takes place.
        if (!StaminaUtility::Consume()) {
            _onStaminaNotEnough.OnNext();
            co_return;
        }
        Dbg::Log("Action!");
        // With no draw function set, the event is an enemy and the reward list is empty.
        const QuestEventType type = lotQuestEvent ? lotQuestEvent() : QuestEventType::Enemy;
        Dbg::Log(NameOf(type));
        const std::vector<RewardData> rewards = lotQuestRewards ? lotQuestRewards(type) : std::vector<RewardData>{};
        // Paid once, before the event plays: a playback cut short has been paid all the same.
        PayRewards(rewards);
        // Listeners hear of the event once its rewards are paid and before its scene starts.
        _onEvent.OnNext(type);
        QuestEventDirector* director = _questEventDirector.Get();
        if (!director) {
            engine::log::Error("QuestManager has no event director; the action ends");
            co_return;
        }
        try {
            auto play = director->Play(type, rewards, token);
            co_await play;
        } catch (const engine::task::OperationCanceledException&) {
            // Caught ahead of the general handler so that a cancel is passed on and not logged as
            // a failed event.
            throw;
        } catch (const std::exception& e) {
            engine::log::Errorf("Quest event {} failed: {}", NameOf(type), e.what());
            co_return;
        }
        // Read after each event, so switching auto action off lets the running scene finish and
        // then ends the loop.
        if (!_isAutoAction) co_return;
    }
}

// Neither reads nor sets _isPlaying, so it runs independently of Action.
engine::task::Task<void> QuestManager::AutoPlay(engine::task::CancellationToken token) {
    auto linked = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {token, engine::task::GetCancellationTokenOnDestroy(*this)});
    token = linked.Token();
    while (!token.IsCancellationRequested()) {
        QuestEventDirector* director = _questEventDirector.Get();
        if (!director) co_return;
        _onEvent.OnNext(QuestEventType::Enemy);
        auto play = director->Play(QuestEventType::Enemy, {}, token);
        // A cancel during the scene leaves the loop here as an exception; the loop condition
        // catches one that comes between scenes.
        co_await play;
    }
}

}  // namespace Pellmora::World
