/*
 * Runs the first battle's guidance from saved progress: a requested step is checked against the
 * save's next step, shown on the overlay and announced to subscribers. The opening is the
 * exception: it starts for whatever step was asked while the save still stands on it. It sends the
 * villagers off as separate coroutines and runs the hero in on a tween, whose end moves progress
 * on and begins the following step. BindHero has to come before the opening, or there is no hero
 * to run.
 */
#include "world/towerdefense/presentation/TowerDefenseTutorials.h"

#include <cmath>

#include "data/SaveDataTutorial.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/EventSystem.h"
#include "world/WorldUI.h"
#include "world/towerdefense/infrastructure/NavmeshAgentExtension.h"

namespace Pellmora {

using World::TowerDefense::Presentation::Waypoint;

World::TowerDefense::Presentation::Waypoint* TutorialEscapeCharacter::NextWayPoint() const {
    if (_nextWayPointIndex < 0 || _nextWayPointIndex >= static_cast<int32_t>(waypoints.size())) return nullptr;
    return waypoints[static_cast<size_t>(_nextWayPointIndex)];
}

void TutorialEscapeCharacter::Start() { _navMeshAgent = GetObject().GetComponent<engine::NavMeshAgent>(); }

// Raises the index first and sets the destination after, so the index and the agent's target stay
// in step. Past the last waypoint the agent gets no new destination.
void TutorialEscapeCharacter::ProcessNextWaypoint() {
    if (waypoints.empty()) return;
    ++_nextWayPointIndex;
    if (Waypoint* next = NextWayPoint())
        World::TowerDefense::Infrastructure::NavmeshAgentExtension::SetDestinationSafe(_navMeshAgent, next->Position());
}

// The caller's token and the villager's own destruction are linked, so either one ends the walk.
// The linked source sits in this coroutine's frame and so outlives the walk awaited here.
engine::task::Task<void> TutorialEscapeCharacter::EscapeMovingLoopAsync(engine::task::CancellationToken token) {
    auto linked = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {token, engine::task::GetCancellationTokenOnDestroy(*this)});
    auto walk = Walk(linked.Token());
    const bool cancelled = co_await engine::task::SuppressCancellationThrow(std::move(walk));
    (void)cancelled;  // a villager stopped mid-way simply stays where it is
}

engine::task::Task<void> TutorialEscapeCharacter::Walk(engine::task::CancellationToken token) {
    co_await engine::task::NextFrame(token);
    // Start may not have run yet when the villager's root has only just been switched on, so the
    // agent is looked up here as well.
    if (!_navMeshAgent) _navMeshAgent = GetObject().GetComponent<engine::NavMeshAgent>();
    if (Waypoint* first = NextWayPoint())
        World::TowerDefense::Infrastructure::NavmeshAgentExtension::SetDestinationSafe(_navMeshAgent, first->Position());
    while (!token.IsCancellationRequested()) {
        Waypoint* next = NextWayPoint();
        if (!next) {
            co_await engine::task::NextFrame(token);
            continue;
        }
        const engine::Vec3 at = GetTransform().Position();
        const engine::Vec3 to = next->Position();
        // Distance on the ground only, so a waypoint set higher or lower than the villager is
        // still reached. An offset of 0.6 in x and 0.7 in z gives about 0.92 and counts as
        // arrived; 1.2 and 0.5 gives 1.3 and does not.
        if (std::hypot(to.x - at.x, to.z - at.z) >= ArriveDistance) {
            co_await engine::task::NextFrame(token);
            continue;
        }
        // Only the last waypoint reports an arrival; an earlier one leads straight on to the next
        // without waiting a frame.
        if (next == waypoints.back()) {
            _onArrivedGoalPointSubject.OnNext(this);
            co_return;
        }
        ProcessNextWaypoint();
    }
}

}  // namespace Pellmora

namespace Pellmora::World::TowerDefense::Presentation {

std::string TowerDefenseTutorials::EditModeHint(TutorialId step) {
    switch (step) {
        case TutorialId::TdWorldRelocateMode:
        case TutorialId::TdWorldTapToLayoutAgainButton: return "Tap an empty spot for a minion";
        case TutorialId::TdMinionSelectFirst: return "Choose a minion for the spot";
        case TutorialId::TdMinionSelectGotByGacha: return "Choose your new minion";
        case TutorialId::TdWorldTapToUpgradeButton: return "Tap the card to level up";
        case TutorialId::TdWorldTapToOkButton:
        case TutorialId::TdWorldTapToUpgradeOkButton:
        case TutorialId::TdWorldTapToEndLayoutAgainButton: return "Tap OK to go on";
        default: return {};
    }
}

// A step that is not the saved next one is dropped silently, so progress must move on before the
// following step is begun. Asked for TdMinionSelectFirst while the save is at
// TdWorldEscapingPeople, it plays the opening instead.
void TowerDefenseTutorials::Begin(TutorialId step) {
    const TutorialId next = SaveData::Tutorial::NextTutorialId();
    if (next == TutorialId::None) return;
    TutorialBinderPtr binder;
    TutorialBinderExtension::TryGet(&tutorials, next, binder);
    // Whatever step was asked for, a first battle that has not begun yet begins with its opening.
    if (next == TutorialId::TdWorldEscapingPeople) {
        PlayOpening(binder);
        return;
    }
    if (step != next || !SaveData::Tutorial::IsWorldTutorial(step)) return;
    // A step the scene has no binder for still begins: the battle waits for the announcement.
    if (binder) ShowStep(binder);
    else engine::log::Warning("[TowerDefenseTutorials] no binder for " + TutorialIdExtension::ToName(step));
    Announce(step);
}

void TowerDefenseTutorials::ShowStep(const TutorialBinderPtr& binder) {
    UITutorialBehaviour* ui = uiTutorial.Get();
    if (!ui) return;
    // The guide stands on places read from the overlay's layout, which an overlay that was off
    // (the first step of a scene) has not laid out yet.
    ui->GetObject().SetActive(true);
    engine::ui::UpdateLayout();
    for (const auto& anchor : worldAnchors)
        if (TutorialAnchorCameraLooker* looker = anchor.Get()) looker->Place();
    ui->Begin(binder, tutorialCanvas.Get(), tutorialCamera.Get(), PlaneDistance);
}

void TowerDefenseTutorials::Announce(TutorialId step) { _onBeginTutorialSubject.OnNext(step); }

void TowerDefenseTutorials::PlayOpening(const TutorialBinderPtr& binder) {
    if (_opening) return;  // already running
    if (binder) ShowStep(binder);
    Announce(TutorialId::TdWorldEscapingPeople);
    if (WorldUI* ui = worldUI.Get()) ui->GetObject().SetActive(false);

    engine::Object* hero = _heroObject.Get();
    if (hero) {
        hero->GetTransform().SetPosition(heroRunStartPos);
        if (AgentAnimator* animator = _heroAnimator.Get()) animator->PlayRun();
    } else {
        engine::log::Warning("[TowerDefenseTutorials] the opening has no hero to run in");
    }

    if (engine::Object* root = escaperRoot.Get()) root->SetActive(true);
    engine::task::CancellationToken token = engine::task::GetCancellationTokenOnDestroy(*this);
    for (const auto& h : escaperTable) {
        TutorialEscapeCharacter* villager = h.Get();
        if (!villager) continue;
        engine::Handle<engine::Object> body = villager->GetObject().GetHandle();
        // Subscribed before the walk starts, so that no arrival is missed. The callback holds a
        // handle, not a pointer, and hides the villager only while its object still exists.
        villager->OnArrivedGoalPointAsObservable()
            .Subscribe([body](TutorialEscapeCharacter*) {
                if (engine::Object* o = body.Get()) o->SetActive(false);
            })
            .AddTo(*villager);
        villager->EscapeMovingLoopAsync(token).Forget();
    }

    // The hero's run (only along z, as the road runs); it stops when the hero, his animator or the overlay goes with the scene.
    engine::Handle<engine::Object> heroHandle = _heroObject;
    engine::Handle<engine::Object> animatorObject =
        _heroAnimator.Get() ? _heroAnimator.Get()->GetObject().GetHandle() : engine::Handle<engine::Object>();
    engine::Handle<engine::Object> overlayObject =
        uiTutorial.Get() ? uiTutorial.Get()->GetObject().GetHandle() : engine::Handle<engine::Object>();
    auto gone = [heroHandle, animatorObject, overlayObject] {
        return heroHandle.IsDestroyed() || animatorObject.IsDestroyed() || overlayObject.IsDestroyed();
    };
    const float towerZ = heroTowerPos.z;
    const float startZ = hero ? hero->GetTransform().Position().z : towerZ;
    engine::tween::Sequence seq = engine::tween::Sequence::Create();
    // The wait of 6.5 s and the run of 2.5 s end the opening 9 s after its start. With the
    // header's positions the hero covers 16.71 units, from z -20 to -3.29, at about 6.7 a second.
    seq.AppendInterval(HeroWaitSeconds);
    seq.Append(engine::tween::Virtual<float>(startZ, towerZ, HeroRunSeconds, [heroHandle](const float& z) {
        if (engine::Object* o = heroHandle.Get()) {
            engine::Vec3 p = o->GetTransform().Position();
            p.z = z;
            o->GetTransform().SetPosition(p);
        }
    }).SetEase(engine::tween::Ease::Linear));
    seq.OnUpdate([this, gone] {
        if (gone()) _opening.Kill();
    });
    seq.OnComplete([this] {
        // Cleared before Begin is reached, so IsOpeningPlaying is already false when the next step
        // is announced.
        _opening = engine::tween::Tween();
        if (AgentAnimator* animator = _heroAnimator.Get()) animator->PlayLocomotion();
        if (UITutorialBehaviour* ui = uiTutorial.Get()) ui->EndCurrentAndSetNext(TutorialId::TdWorldComingFirstEnemy);
        else SaveData::Tutorial::Complete(TutorialId::TdWorldEscapingPeople, TutorialId::TdWorldComingFirstEnemy);
        // Has to come after progress has moved on: with the save still on the opening, Begin would
        // play it again.
        Begin(TutorialId::TdWorldComingFirstEnemy);
    });
    seq.SetLink(*this);
    _opening = seq;
}

void TowerDefenseTutorials::BindHero(engine::Object* heroObject) {
    _heroObject = heroObject ? heroObject->GetHandle() : engine::Handle<engine::Object>();
    _heroAnimator = engine::Handle<AgentAnimator>(heroObject ? heroObject->GetComponentInChildren<AgentAnimator>(true) : nullptr);
}

void TowerDefenseTutorials::EndCurrentAndSetNext(TutorialId step) {
    if (UITutorialBehaviour* ui = uiTutorial.Get()) ui->EndCurrentAndSetNext(step);
}

// Only the first hold moves the overlay; later ones just count. With a dialog and the placing
// screen both holding, the count is 2: the first release leaves 1 and the overlay stays aside, the
// second reaches 0 and brings it back.
void TowerDefenseTutorials::HoldAside() {
    if (++asideHolds_ == 1)
        if (UITutorialBehaviour* ui = uiTutorial.Get()) ui->StepAside(true);
}

void TowerDefenseTutorials::ReleaseAside() {
    // A release without a hold is ignored, so the count cannot go negative and swallow a later
    // hold.
    if (asideHolds_ == 0) return;
    if (--asideHolds_ == 0)
        if (UITutorialBehaviour* ui = uiTutorial.Get()) ui->StepAside(false);
}

void TowerDefenseTutorials::HideEscaper() {
    if (engine::Object* root = escaperRoot.Get()) root->SetActive(false);
}

void TowerDefenseTutorials::OnDestroy() {
    // Killed before the subject goes, since the opening's end callback leads through Begin to an
    // announcement.
    _opening.Kill();
    _onBeginTutorialSubject.Dispose();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
