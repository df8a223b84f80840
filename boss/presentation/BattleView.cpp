/*
 * Runs a boss battle on screen, from spawning the units to announcing the winner. SetBattleData
 * has to come first: it creates both sides, registers them with the service and puts them in
 * formation; StartBattle then wakes them and refreshes the HUD at each frame. The service reports
 * either a winner or time up, and both paths hide the UI, put the time scale back to 1 and finish
 * by sending the result through battleCompleteSubject. Pause, double speed and the closing slow
 * motion share one global time scale, which is written through SetTimeScale.
 */
#include "boss/presentation/BattleView.h"

#include <algorithm>
#include <memory>

#include "art/Models.h"
#include "boss/presentation/BattleAgentLoader.h"
#include "data/SaveData.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/MessageBroker.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "engine/time/Clocks.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "shell/ApplyBossScale.h"
#include "shell/BossSceneEvent.h"
#include "shell/GameGeneralSettings.h"

namespace Pellmora::Boss::Presentation {

using Domain::UnitKind;
using engine::Vec3;
using engine::task::CancellationToken;
using engine::task::Task;

namespace {

constexpr float DieDownAfterSec = 0.5f;
constexpr float FallbackSpacing = 2.4f;
constexpr float FallbackFrontZ = 8;

// A plain formation for a side the scene has no locator set for: rows of three, the first in
// front, filling from the middle.
std::vector<Vec3> FallbackPositions(int count, UnitKind side) {
    // The player side stands at negative z and the enemy side at positive z. Four player units get
    // (0, 0, -8), (-2.4, 0, -8), (2.4, 0, -8) and, in the second row, (0, 0, -10.4).
    std::vector<Vec3> out;
    const float away = side == UnitKind::Player ? -1.f : 1.f;
    for (int i = 0; i < count; ++i) {
        const int row = i / 3, col = i % 3;
        const float x = col == 0 ? 0.f : (col == 1 ? -FallbackSpacing : FallbackSpacing);
        out.push_back({x, 0, away * (FallbackFrontZ + row * FallbackSpacing)});
    }
    return out;
}

}  // namespace

// The service is made here so that it exists whichever of Start and SetBattleData runs first.
BattleView::BattleView() : service(std::make_unique<BattleProgressService>()) {}

BattleView::~BattleView() = default;

void BattleView::Start() {
    // The draws of the battle (the swings' small delays) vary with the minute's second.
    engine::random::Global().Seed(static_cast<uint64_t>(engine::clock::UtcNow().Second()));
    SetupHUD();
    service->BattleTimeUpAsObservable().Subscribe([this] { OnTimeUpBattle(); }).AddTo(disposables_);
    service->BattleCompleteAsObservable().Subscribe([this](UnitKind w) { OnCompleteBattle(w); }).AddTo(disposables_);
}

void BattleView::OnDestroy() {
    disposables_.Dispose();
    // The time scale is global and outlives this object; left at 0 or at double speed it would
    // carry over into whatever runs next.
    SetTimeScale(1);
    service->Dispose();
}

void BattleView::SetupHUD() {
    BossHUD* hud = bossHUD.Get();
    if (!hud) return;
    hud->SetTimeSec(BattleProgressService::BattleDuration);
    // Shows the saved choice on the button only; the time scale itself follows in StartBattle.
    hud->SetSpeedUp(SaveData::IsBossBattleSpeedUp());
    hud->OnPauseClick().Subscribe([this] { TogglePause(); }).AddTo(disposables_);
    hud->OnSpeedChangeClick()
        .Subscribe([this](bool faster) {
            if (faster) SetSpeedUp();
            else SetDefaultSpeed();
        })
        .AddTo(disposables_);
}

BattleAgent* BattleView::Spawn(const Domain::BattleAgentEntity& entity, bool hero) {
    // The hero is loaded by a fixed id of its own, so entity.Id is not used to pick the model
    // there.
    BattleAgent* unit = hero ? BattleAgentLoader::LoadHeroAgent(true, &GetObject()) : BattleAgentLoader::LoadBattleAgent(entity.Id, &GetObject());
    if (!unit) {
        engine::log::Errorf("BattleView: unit {} has no template; it stays out of the battle", entity.Id);
        return nullptr;
    }
    unit->defaultStatus = entity.Status;
    // Rank 0 or below leaves the look as the template has it.
    if (entity.Rank > 0)
        if (auto* look = unit->GetObject().GetComponentInChildren<art::ModelLook>(true)) look->SetRank(entity.Rank);
    service->RegisterAgent(*unit);
    return unit;
}

void BattleView::Place(std::vector<engine::Handle<BattleAgent>>& side, UnitKind kind) {
    // The leader (the hero, the boss) stands first; the rest by reach, the shortest first.
    std::vector<BattleAgent*> order;
    for (const auto& h : side)
        if (BattleAgent* a = h.Get()) order.push_back(a);
    // The size check keeps begin() + 1 valid for an empty side. The sort is stable, so units of
    // equal reach keep their list order: a leader followed by reaches 5, 2, 2 becomes the leader,
    // 2, 2, 5.
    if (order.size() > 1)
        std::stable_sort(order.begin() + 1, order.end(),
                         [](const BattleAgent* a, const BattleAgent* b) { return a->AttackRangeValue() < b->AttackRangeValue(); });
    const int count = static_cast<int>(order.size());
    std::vector<Vec3> positions;
    if (PositionSelector* selector = positionSelector.Get())
        positions = selector->SelectPositions(count, kind, LocatorSet::LocatorSetKind::None);
    // A selector that returns too few places is dropped as a whole: with 3 places for 4 units, all
    // four line up in rows, which keeps the indexing below in range.
    if (static_cast<int>(positions.size()) < count) {
        if (count > 0)
            engine::log::Warningf("BattleView: no formation for {} {} units; they line up in rows", count,
                                  kind == UnitKind::Player ? "player" : "enemy");
        positions = FallbackPositions(count, kind);
    }
    for (int k = 0; k < count; ++k) {
        BattleAgent* a = order[static_cast<size_t>(k)];
        a->GetTransform().SetPosition(positions[static_cast<size_t>(k)]);
        if (kind == UnitKind::Enemy) a->GetTransform().SetRotation(engine::Quat::AngleAxis(180, Vec3::Up()));
        if (HeadUIPresenter* heads = headUIPresenter.Get()) heads->AddFollowTarget(*a, kind, false);
    }
}

bool BattleView::SetBattleData(const std::vector<Domain::BattleAgentEntity>& players,
                               const std::vector<Domain::BattleAgentEntity>& enemies) {
    // The HUD has five slots: the hero and the first four minions.
    if (BossHUD* hud = bossHUD.Get()) {
        for (int i = 0; i < BossHUD::SlotCount; ++i) {
            const bool used = i < static_cast<int>(players.size());
            hud->SetVisible(i, used);
            if (used) hud->SetIcon(i, players[static_cast<size_t>(i)].Id, players[static_cast<size_t>(i)].Rank);
        }
    }
    for (size_t i = 0; i < players.size(); ++i) {
        BattleAgent* unit = Spawn(players[i], i == 0);
        if (i == 0) heroAgent.Reset(unit);
        // A unit that stays out keeps its place in the list, so the HUD slots stay in step.
        playerAgents.emplace_back(unit);
    }
    Place(playerAgents, UnitKind::Player);

    for (size_t i = 0; i < enemies.size(); ++i) {
        BattleAgent* unit = Spawn(enemies[i], false);
        if (unit && i == 0) {
            if (auto* scale = unit->GetObject().GetComponent<ApplyBossScale>()) scale->SetIsBoss(true);
            if (EffectPlayer* fx = unit->effectPlayer.Get()) fx->SetIsBoss(true);
        }
        enemyAgents.emplace_back(unit);
    }
    Place(enemyAgents, UnitKind::Enemy);

    // Failed spawns sit in the lists as null handles, so the list size proves nothing; each side
    // needs at least one handle that holds a unit for the result to be true.
    auto fielded = [](const std::vector<engine::Handle<BattleAgent>>& side) {
        return std::any_of(side.begin(), side.end(), [](const engine::Handle<BattleAgent>& h) { return static_cast<bool>(h); });
    };
    return fielded(playerAgents) && fielded(enemyAgents);
}

void BattleView::StartBattle() {
    if (started_) return;
    started_ = true;
    if (SaveData::IsBossBattleSpeedUp()) SetSpeedUp();
    if (HeadUIPresenter* heads = headUIPresenter.Get()) {
        // Positions are brought up to date before Show, so the bars do not appear at an old place
        // for a frame.
        heads->UpdatePositions();
        heads->Show();
    }
    service->StartBattle();
    engine::rx::EveryUpdate().Subscribe([this] { RefreshHUD(); }).AddTo(disposables_);
}

void BattleView::RefreshHUD() {
    if (HeadUIPresenter* heads = headUIPresenter.Get()) heads->UpdatePositions();
    BossHUD* hud = bossHUD.Get();
    if (!hud) return;
    hud->SetTimeSec(service->CurrentTimeSec());
    // List index and HUD slot are the same number; players beyond the last slot fight without a
    // bar.
    const size_t slots = std::min<size_t>(playerAgents.size(), BossHUD::SlotCount);
    for (size_t i = 0; i < slots; ++i) {
        // A unit whose body is gone keeps what its slot showed last (0 or below).
        if (BattleAgent* a = playerAgents[i].Get(); a && !a->GetObject().IsDestroyRequested())
            hud->SetHp(static_cast<int>(i), a->NormalizedHp());
    }
}

void BattleView::SetSpeedUp() {
    currentTimeScale = SpeedUpValue;
    SaveData::SetIsBossBattleSpeedUp(true);
    if (BossHUD* hud = bossHUD.Get()) hud->SetSpeedUp(true);
    ApplyTimeScale();
}

void BattleView::SetDefaultSpeed() {
    currentTimeScale = 1;
    SaveData::SetIsBossBattleSpeedUp(false);
    if (BossHUD* hud = bossHUD.Get()) hud->SetSpeedUp(false);
    ApplyTimeScale();
}

void BattleView::ApplyTimeScale() {
    // While paused, only currentTimeScale changes. Choosing double speed during a pause leaves the
    // scale at 0, and TogglePause applies the new speed on resuming.
    if (!isPause) SetTimeScale(currentTimeScale);
}

void BattleView::TogglePause() {
    if (isPause) {
        isPause = false;
        SetTimeScale(currentTimeScale);
    } else {
        isPause = true;
        SetTimeScale(0);
    }
}

void BattleView::SetTimeScale(float scale) {
    // The engine and the game settings each hold a copy of the scale; changing one alone would let
    // them drift apart.
    engine::Time::SetTimeScale(scale);
    GameGeneralSettings::SetTimeScale(scale);
}

void BattleView::HideUI() {
    if (BossHUD* hud = bossHUD.Get()) hud->Hide();
    if (HeadUIPresenter* heads = headUIPresenter.Get()) heads->Hide();
}

void BattleView::OnTimeUpBattle() {
    HideUI();
    isPause = false;
    SetTimeScale(1);
    // Subscribed before the sign is switched on, so an event sent during activation is not missed.
    // First ends the subscription after one event, and running out of time counts as an enemy win.
    engine::rx::MessageBroker::Default()
        .Receive<Domain::BossSceneEvent>()
        .Where([](Domain::BossSceneEvent e) { return e == Domain::BossSceneEvent::TimeUpAnimationComplete; })
        .First()
        .Subscribe([this](Domain::BossSceneEvent) { battleCompleteSubject.OnNext(UnitKind::Enemy); })
        .AddTo(disposables_);
    if (engine::Object* sign = timeUpAnimation.Get()) sign->SetActive(true);
    else battleCompleteSubject.OnNext(UnitKind::Enemy);  // nothing to wait for
}

void BattleView::OnCompleteBattle(UnitKind winner) {
    HideUI();
    isPause = false;
    // Double speed ends here as well, so the closing sequence starts from normal pace.
    SetTimeScale(1);
    // Nobody awaits the sequence; the token ends it when this object is destroyed, before it could
    // go on using members that are gone.
    PlayEnd(winner, engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

Task<void> BattleView::PlayEnd(UnitKind winner, CancellationToken token) {
    // The three parts run side by side, and the result goes out only after the slowest has
    // finished. The hero cheers just if it still stands, so a battle won by the minions after its
    // death skips the pose.
    auto all = engine::task::WhenAll(WaitLastFall(token), SlowMotion(token), Zoom(token));
    co_await all;
    if (BattleAgent* hero = heroAgent.Get(); hero && !hero->GetObject().IsDestroyRequested() && hero->currentHp > 0)
        hero->PlayVictory();
    battleCompleteSubject.OnNext(winner);
}

Task<void> BattleView::WaitLastFall(CancellationToken token) {
    // The fall of the unit that ended the battle; a unit whose body goes before its fall, or
    // whose die clip has played without the event, ends the wait as well.
    if (BattleAgent* last = service->LastKilledAgent()) {
        auto fell = std::make_shared<bool>(false);
        engine::rx::Disposable watch = last->OnDieDownAsObservable().First().Subscribe([fell] { *fell = true; });
        engine::Handle<BattleAgent> unit(last);
        // Upper limit in game time: a death at 30 with a die clip of 2 seconds ends the wait at 32
        // at the latest. A unit without a clip gives 0, so the wait is over at once.
        const double latest = engine::Time::TimeSinceStart() + last->DieClipSeconds();
        auto down = [fell, unit, latest] {
            return *fell || !unit || unit->GetObject().IsDestroyRequested() || engine::Time::TimeSinceStart() >= latest;
        };
        auto wait = engine::task::WaitUntil(down, token);
        co_await wait;
        watch.Dispose();
    }
    auto after = engine::task::Delay(DieDownAfterSec, token);
    co_await after;
}

Task<void> BattleView::SlowMotion(CancellationToken token) {
    const auto& s = animationSettings;
    // Both waits are in real time, because the scale set between them would otherwise stretch the
    // second one: at 0.5, one game second lasts two real ones. With the default settings the slow
    // phase runs from second 1 to second 2.
    auto before = engine::task::Delay(s.SlowMotionDelaySec, engine::task::DelayType::Realtime, token);
    co_await before;
    SetTimeScale(s.SlowMotionSpeed);
    auto slow = engine::task::Delay(s.SlowMotionDuration, engine::task::DelayType::Realtime, token);
    co_await slow;
    SetTimeScale(1);
}

Task<void> BattleView::Zoom(CancellationToken token) {
    const auto& s = animationSettings;
    auto before = engine::task::Delay(s.ZoomDelaySec, token);
    co_await before;
    engine::Camera* camera = mainCamera.Get();
    // Looked up after the delay, since the camera may go away meanwhile; without one this part
    // just ends and does not hold up PlayEnd.
    if (!camera) co_return;
    // SetLink ties the tween to this object's life, so it does not go on moving the camera after
    // the view is destroyed.
    engine::tween::Tween move = engine::tween::Move(camera->GetTransform(), s.ZoomDestPosition, s.ZoomDurationSec)
                                    .SetEase(s.ZoomTweenEase)
                                    .SetLink(GetObject());
    auto done = move.ToTask(token);
    co_await done;
}

}  // namespace Pellmora::Boss::Presentation
