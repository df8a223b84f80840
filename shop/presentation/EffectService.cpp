/*
 * Plays draw results one sequence at a time. The public entry points wrap their results and start
 * one of two coroutines, which wait for a turn, fill the cards, show the objects, wait for the
 * animation and a tap, hide everything and finish. The flag busy_ marks the sequence that holds
 * the turn, while playing_ counts those started, waiting ones included. UI input goes off when a
 * turn is taken and comes back when it ends or the component is destroyed.
 */
#include "shop/presentation/EffectService.h"

#include <functional>

#include "engine/input/Input.h"
#include "engine/rx/MessageBroker.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/EventSystem.h"
#include "progression/HeaderSignal.h"
#include "shell/HapticManager.h"

namespace Pellmora::Shop::Presentation {

using Domain::GachaResult;
namespace task = engine::task;

namespace {
void SetActive(const engine::Handle<engine::Object>& o, bool active) {
    if (engine::Object* obj = o.Get()) obj->SetActive(active);
}
}  // namespace

void EffectService::EventSystemEnabled(bool enabled) { engine::ui::SetInputEnabled(enabled); }

task::Task<void> EffectService::WaitForTurn(task::CancellationToken token) {
    // Input is off while a sequence plays, so a second one only comes from code; it waits its
    // turn instead of sharing the cards.
    std::function<bool()> busy = [this] { return busy_; };
    co_await task::WaitWhile(busy, token);
    busy_ = true;
    EventSystemEnabled(false);
}

// Clears the state and restores input before notifying, so subscribers see this sequence as
// already over. With another one queued, playing_ drops from 2 to 1 and IsPlaying stays true.
void EffectService::Finish() {
    busy_ = false;
    --playing_;
    EventSystemEnabled(true);
    _onAnimationFinishedSubject.OnNext(engine::rx::Unit{});
}

task::Task<void> EffectService::PlayEquipAsync(std::vector<GachaResult> results, bool ten) {
    auto token = task::GetCancellationTokenOnDestroy(*this);
    // Counted before the wait, so IsPlaying also covers a sequence that is still queued.
    ++playing_;
    co_await WaitForTurn(token);
    EquipGachaAnimation* cards = (ten ? tenEquipGachaAnimation : singleEquipGachaAnimation).Get();
    // An empty list leaves the cards as they were, since front() needs at least one result; the
    // sequence still runs to its end.
    if (cards && !results.empty()) {
        if (ten) cards->SetData(results);
        else cards->SetData(results.front());
    }
    SetActive(backGroundCanvas, true);
    SetActive(equipGachaAnimationParent, true);
    // The cards start only after the chest has opened; a missing chest or card set skips its step.
    if (auto* chest = chestBoxAnimation.Get()) co_await chest->ShowAndPlayAsync(token);
    if (cards) co_await cards->ShowAndPlayAsync(token);
    co_await WaitTapScreenAsync(token);
    if (auto* chest = chestBoxAnimation.Get()) chest->Hide();
    if (cards) cards->Hide();
    SetActive(equipGachaAnimationParent, false);
    SetActive(backGroundCanvas, false);
    // Input stays off and the turn stays taken for one more second after everything is hidden.
    co_await task::Delay(1.0, token);
    Finish();
}

// Follows the equipment sequence, but the summoning is not awaited: the cards appear after a fixed
// delay, 1.2 seconds unless the scene sets another.
task::Task<void> EffectService::PlayMinionAsync(std::vector<GachaResult> results, bool ten) {
    auto token = task::GetCancellationTokenOnDestroy(*this);
    ++playing_;
    co_await WaitForTurn(token);
    MinionGachaAnimation* cards = (ten ? tenMinionGachaAnimation : singleMinionGachaAnimation).Get();
    if (cards && !results.empty()) {
        if (ten) cards->SetData(results);
        else cards->SetData(results.front());
    }
    SetActive(backGroundCanvas, true);
    SetActive(minionGachaAnimationParent, true);
    SetActive(summonAnimation, true);
    co_await task::Delay(minionGachaStartDelayTimeSec, token);
    if (cards) co_await cards->ShowAndPlayAsync(token);
    co_await WaitTapScreenAsync(token);
    if (cards) cards->Hide();
    SetActive(summonAnimation, false);
    SetActive(minionGachaAnimationParent, false);
    SetActive(backGroundCanvas, false);
    co_await task::Delay(1.0, token);
    Finish();
}

task::Task<void> EffectService::PlaySingleEquipAsync(GachaResult result) { return PlayEquipAsync({std::move(result)}, false); }
task::Task<void> EffectService::PlayTenEquipsGachaAnimationAsync(std::vector<GachaResult> results) {
    return PlayEquipAsync(std::move(results), true);
}
task::Task<void> EffectService::PlaySingleMinionGachaAnimationAsync(GachaResult result) {
    return PlayMinionAsync({std::move(result)}, false);
}
task::Task<void> EffectService::PlayTenMinionGachaAnimationAsync(std::vector<GachaResult> results) {
    return PlayMinionAsync(std::move(results), true);
}

// The coroutine takes its result by value, so the caller's reference need not outlive this call.
void EffectService::PlaySingleEquipGachaAnimation(const GachaResult& result) { PlaySingleEquipAsync(result).Forget(); }
void EffectService::PlayTenEquipsGachaAnimation(const std::vector<GachaResult>& results) {
    PlayTenEquipsGachaAnimationAsync(results).Forget();
}
void EffectService::PlaySingleMinionGachaAnimation(const GachaResult& result) {
    PlaySingleMinionGachaAnimationAsync(result).Forget();
}
void EffectService::PlayTenMinionGachaAnimation(const std::vector<GachaResult>& results) {
    PlayTenMinionGachaAnimationAsync(results).Forget();
}

void EffectService::PlayEmeraldParticle(const engine::RectTransform* origin) {
    // Without an origin the particles start from the zero vector.
    const engine::Vec3 from = origin ? origin->Position() : engine::Vec3{};
    engine::rx::MessageBroker::Default().Publish(Header::HeaderSignal(Header::HeaderSignal::SignalType::Emerald, from, -1));
}

task::Task<void> EffectService::WaitTapScreenAsync(task::CancellationToken token) {
    // Polls the pointer directly instead of listening for a UI click, because UI input is off at
    // this point.
    std::function<bool()> tapped = [] { return engine::Input::GetMouseButtonDown(0); };
    co_await task::WaitUntil(tapped, token);
    Vantorel::Ossery::Haptics::HapticManager::Play(Vantorel::Ossery::Haptics::HapticType::MediumImpact);
}

void EffectService::OnDestroy() {
    // The input switch is global: a sequence cut short with the shop must not leave the screen
    // underneath deaf to every touch.
    if (busy_) EventSystemEnabled(true);
    busy_ = false;
    playing_ = 0;
}

}  // namespace Pellmora::Shop::Presentation
