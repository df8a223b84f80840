/*
 * Turns key presses into animations and effects on one model, and moves the target points of such
 * models on a timer. The controller looks its parts up once in Start and resolves the handles
 * again each frame, so a missing part only drops its own share of an action. Most keys act at
 * once, while S waits for an animation event before it shoots. ModelTest gathers the controllers
 * once and then gives them new targets through SetDestination, which only stores the point.
 */
#include "boss/sandbox/ModelTestController.h"

#include <charconv>
#include <string>

#include "boss/presentation/BattleAgent.h"
#include "data/OffsetID.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/rx/Observable.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "shell/BattleEvent.h"

namespace Pellmora::Boss::Sandbox {

using engine::KeyCode;
using engine::Input::GetKeyDown;
using Infrastructure::AnimationEventKind;

// The whole name must be digits: "500021" is parsed and its type looked up, while "500021 (1)"
// fails because parsing stops at the space. An empty name or a number too large for 64 bits gives
// false as well.
bool ModelTestController::NameIsBoss(const std::string& name) {
    uint64_t id = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (name.empty() || ec != std::errc() || end != name.data() + name.size()) return false;
    return OffsetID::GetType(id) == IdType::Boss;
}

void ModelTestController::Start() {
    _camera = engine::Handle<engine::Camera>(engine::Camera::Main());
    _rigidbody = engine::Handle<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    _modelAnimator = engine::Handle<ModelAnimator>(GetComponentInChildren<ModelAnimator>(true));
    engine::Animator* animator = GetComponentInChildren<engine::Animator>(true);
    _animator = engine::Handle<engine::Animator>(animator);
    if (animator)
        animationEventTrigger =
            engine::Handle<Infrastructure::AnimationEventTrigger>(animator->GetObject().GetComponent<Infrastructure::AnimationEventTrigger>());
    _effectPlayer = engine::Handle<Presentation::EffectPlayer>(GetComponentInChildren<Presentation::EffectPlayer>(true));
    _bossScale = engine::Handle<Presentation::ApplyBossScale>(GetComponent<Presentation::ApplyBossScale>());
    // Read once, so the boss flag has to be set before Start; later changes to it do not reach the
    // effect player.
    if (Presentation::EffectPlayer* fx = _effectPlayer.Get(); fx && _bossScale && _bossScale->IsBoss()) fx->SetIsBoss(true);
}

void ModelTestController::Update() {
    if (!_hasControl) return;
    ModelAnimator* animator = _modelAnimator.Get();
    Presentation::EffectPlayer* fx = _effectPlayer.Get();
    if (GetKeyDown(KeyCode::H)) {
        if (auto* agent = GetComponent<Presentation::BattleAgent>()) agent->PlayVictory();
    } else if (GetKeyDown(KeyCode::I)) {
        if (animator) animator->PlayIdle(true, 0.2f);
    } else if (GetKeyDown(KeyCode::C)) {
        if (animator) animator->PlaySpell(false, 0);
    } else if (GetKeyDown(KeyCode::R)) {
        if (animator) animator->PlayRun(true, 0.2f);
    } else if (GetKeyDown(KeyCode::A)) {
        // The counter starts at 1 and goes up in LateUpdate, so a press during the first frame
        // logs 1.
        engine::log::Info(std::to_string(currentFrame));
        if (animator) animator->PlayAttack(0, false, 0);
        // A plays the slash together with the attack; B plays the same attack without an effect.
        if (fx) fx->PlaySlash();
    } else if (GetKeyDown(KeyCode::B)) {
        if (animator) animator->PlayAttack(0, false, 0);
    } else if (GetKeyDown(KeyCode::S)) {
        if (animator) animator->PlayAttack(0, false, 0);
        if (Infrastructure::AnimationEventTrigger* trigger = animationEventTrigger.Get()) {
            // The lambda keeps this handle and resolves it when the event comes, so no shot is
            // fired if the effect player has gone by then.
            engine::Handle<Presentation::EffectPlayer> shooter = _effectPlayer;
            // The shot waits for the clip's Attack event so that it leaves at the right moment of
            // the swing. First ends the subscription after one shot; otherwise later attacks
            // started with A or B would shoot too.
            trigger->OnEventAsObservable()
                .Where([](AnimationEventKind k) { return k == AnimationEventKind::Attack; })
                .First()
                .Subscribe([shooter](AnimationEventKind) {
                    if (Presentation::EffectPlayer* p = shooter.Get()) p->PlayShot(nullptr, nullptr);
                })
                .AddTo(disposables_);
        }
    } else if (GetKeyDown(KeyCode::D)) {
        if (animator) animator->PlayDie(false, 0);
        // Only bosses get this effect, and the event is filled in by hand because the key press,
        // not a battle, causes the death.
        if (fx && NameIsBoss(GetObject().Name())) {
            Domain::BattleEvent e;
            e.ActionTime = 0;
            e.EventKind = Domain::BattleEventKind::EnemyDieDown;
            e.TargetTransform = fx->DieEffectTarget();
            fx->PlayDieEnemy(e);
        }
    } else if (GetKeyDown(KeyCode::E)) {
        if (animator) animator->PlayDie(true, 0.2f);
    }
}

engine::task::Task<void> ModelTestController::HoldControl(engine::task::CancellationToken token) {
    _hasControl = false;
    // Gives the animator a frame to enter the state just requested; read at once, the length could
    // be that of the previous state.
    auto frame = engine::task::NextFrame(token);
    co_await frame;
    // Without an animator the hold lasts no longer than the one-frame wait.
    const float length = _animator ? _animator->GetCurrentAnimatorStateInfo(0).length : 0.f;
    auto wait = engine::task::Delay(length, token);
    co_await wait;
    _hasControl = true;
}

void ModelTest::Start() {
    controllers.clear();
    // The list is made once, so a controller added later is not moved about.
    for (const auto& o : engine::Engine::Current().Objects())
        if (o && !o->IsDestroyRequested())
            if (auto* c = o->GetComponent<ModelTestController>()) controllers.emplace_back(c);
    Wander(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

engine::task::Task<void> ModelTest::Wander(engine::task::CancellationToken token) {
    // Offsets apply to where the model stands at that moment, not to the previous target. A model
    // that stays put gets points 10 ahead, 5 to the right, 5 behind and 10 to the left.
    const float steps[4][2] = {{10, 0}, {0, 5}, {-5, 0}, {0, -10}};  // (forward, right)
    // A round is four steps and a rest of five seconds each, 25 seconds in all; after ten rounds,
    // 250 seconds, the targets stay as they are.
    for (int round = 0; round < 10; ++round) {
        for (const auto& step : steps) {
            auto wait = engine::task::Delay(5.0, token);
            co_await wait;
            for (const auto& h : controllers)
                if (ModelTestController* c = h.Get()) {
                    engine::Transform& t = c->GetTransform();
                    c->SetDestination(t.Position() + t.Forward() * step[0] + t.Right() * step[1]);
                }
        }
        auto rest = engine::task::Delay(5.0, token);
        co_await rest;
    }
}

}  // namespace Pellmora::Boss::Sandbox
