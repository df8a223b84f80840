/*
 * Plays a unit's battle visuals: particle effects, shots, the damage flash and the death fade.
 * PlayShot queues a shot, and FixedUpdate moves it, starts its explosion and calls its hit
 * callback last. Flash and death put material copies on the mesh, with defaultEnemyMaterial as the
 * state to return to. The death coroutine runs under a token for the current rent, which
 * OnBeforeReturn cancels while clearing the shots and the flash. Awake has to run first, because
 * it rebinds the parts and reads the default material.
 */
#include "shell/EffectPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/task/Awaitables.h"
#include "engine/time/Time.h"
#include "shell/ParticleSystemExtension.h"

namespace Pellmora::Boss::Presentation {

namespace {

using ParticleSystemExtension::ReStart;

void SetActive(engine::ParticleSystem* ps, bool active) {
    if (ps) ps->GetObject().SetActive(active);
}

// A pooled target can be returned and rented again while a shot flies. Its object is then alive
// and active, so the rent token is what tells that the unit aimed at has left.
bool TargetGone(const engine::Handle<engine::Object>& target, const engine::task::CancellationToken& rent) {
    engine::Object* o = target.Get();
    return !o || o->IsDestroyRequested() || !o->ActiveInHierarchy() || rent.IsCancellationRequested();
}

// A copy of the body's material with emission switched on and no emission texture.
engine::MaterialRef EmissiveCopy(const engine::MaterialRef& source) {
    // Without a source a blank material is made, so callers can use the result without a null
    // check.
    auto copy = source ? std::make_shared<engine::Material>(*source) : std::make_shared<engine::Material>();
    copy->EnableKeyword("_EMISSION");
    copy->SetTexture(EffectPlayer::EmissionMap, nullptr);
    return copy;
}

}  // namespace

// Takes over the set-up but not what is running: shots, explosions, flash and rent start empty,
// and Awake reads the default material for itself.
EffectPlayer::EffectPlayer(const EffectPlayer& o)
    : engine::Clonable<EffectPlayer>(o),
      slashEffect(o.slashEffect),
      shotTrail(o.shotTrail),
      shotExplosion(o.shotExplosion),
      bossSlashEffect(o.bossSlashEffect),
      bossShotTrail(o.bossShotTrail),
      bossShotExplosion(o.bossShotExplosion),
      takenDamage(o.takenDamage),
      fatalWound(o.fatalWound),
      shotSpeed(o.shotSpeed),
      disappearDistance(o.disappearDistance),
      meshRenderer(o.meshRenderer),
      effectSettings(o.effectSettings),
      dieEffectTarget(o.dieEffectTarget),
      dieFadeOutMaterial(o.dieFadeOutMaterial),
      deathEnemyTemplates(o.deathEnemyTemplates),
      bossAura(o.bossAura),
      shotTarget(o.shotTarget),
      Pause(o.Pause),
      isBoss(o.isBoss),
      isMute(o.isMute) {
    const engine::Object& root = o.GetObject();
    // The references still point at the original's parts; the captured paths let Awake find the
    // copy's own.
    for (auto* ref : {&slashEffect, &shotTrail, &shotExplosion, &bossSlashEffect, &bossShotTrail, &bossShotExplosion,
                      &takenDamage, &fatalWound, &bossAura})
        ref->Capture(root);
    meshRenderer.Capture(root);
    dieEffectTarget.Capture(root);
    shotTarget.Capture(root);
}

void EffectPlayer::Awake() {
    engine::Object& root = GetObject();
    for (auto* ref : {&slashEffect, &shotTrail, &shotExplosion, &bossSlashEffect, &bossShotTrail, &bossShotExplosion,
                      &takenDamage, &fatalWound, &bossAura})
        ref->Rebind(root);
    meshRenderer.Rebind(root);
    dieEffectTarget.Rebind(root);
    shotTarget.Rebind(root);
    // Looks for a mesh only after rebinding, when an unset or lost reference shows as empty. If a
    // "Body" child exists but has no renderer, the result is null and the children are not
    // searched.
    if (!meshRenderer) {
        engine::Object* body = root.FindChild("Body");
        meshRenderer = body ? body->GetComponent<engine::MeshRenderer>() : root.GetComponentInChildren<engine::MeshRenderer>(true);
    }
    if (!dieEffectTarget) dieEffectTarget = &GetTransform();
    // Read before any flash or death swaps the material, since each copy is made from it and
    // OnBeforeReturn puts it back.
    defaultEnemyMaterial = meshRenderer ? meshRenderer->SharedMaterial() : nullptr;
    // The fade material is faded per unit: a shared one would fade every dying unit at once.
    if (dieFadeOutMaterial) dieFadeOutMaterial = std::make_shared<engine::Material>(*dieFadeOutMaterial);
}

void EffectPlayer::OnDestroy() {
    if (rentSource) rentSource->Cancel();
    // The flash's restore callback captures this component, so the tween is ended here while the
    // members still exist.
    flashTween.Kill();
    shots.clear();
    explosions.clear();
}

const Settings::EffectSettings& EffectPlayer::SettingsOrDefault() const {
    // Static, so the reference handed out stays valid after the call.
    static const Settings::EffectSettings defaults;
    return effectSettings ? *effectSettings : defaults;
}

engine::task::CancellationToken EffectPlayer::RentToken() {
    // A cancelled source cannot be used again, so the first request after a return makes a new
    // one. Linking it to the destroy token makes destruction cancel it as well.
    if (!rentSource || rentSource->IsCancellationRequested()) {
        rentSource = std::make_unique<engine::task::CancellationTokenSource>(
            engine::task::CancellationTokenSource::CreateLinkedTokenSource(
                {engine::task::GetCancellationTokenOnDestroy(*this)}));
    }
    return rentSource->Token();
}

// ---- particles

void EffectPlayer::PlaySlash() {
    if (isMute) return;
    ReStart(isBoss ? bossSlashEffect.Get() : slashEffect.Get());
}

void EffectPlayer::PlayTakenDamage() {
    if (isMute) return;
    ReStart(takenDamage.Get());
}

float EffectPlayer::PlayFatalWound() {
    // The result is the effect's duration for the caller to time by; 0 means that nothing plays.
    if (isMute || !fatalWound) return 0;
    ReStart(fatalWound.Get());
    return fatalWound->main.duration;
}

void EffectPlayer::SetIsBoss(bool value) {
    // The flag also decides which slash, trail and explosion later calls use. A shot already
    // queued keeps the explosion it was fired with.
    isBoss = value;
    SetBossAura(value);
}

void EffectPlayer::SetBossAura(bool value) {
    engine::ParticleSystem* aura = bossAura.Get();
    if (!aura) return;
    aura->GetObject().SetActive(value);
    if (value) {
        ReStart(aura);
    } else {
        aura->Stop();
    }
}

// ---- shots

void EffectPlayer::PlayShot(engine::Transform* target, std::function<void()> onHit, engine::task::CancellationToken targetRent) {
    // A muted player, or one without any target, queues nothing, so onHit is not called.
    if (isMute) return;
    if (!target) target = shotTarget.Get();
    if (!target) return;
    engine::ParticleSystem* trail = isBoss ? bossShotTrail.Get() : shotTrail.Get();
    engine::ParticleSystem* explosion = isBoss ? bossShotExplosion.Get() : shotExplosion.Get();
    if (trail) {
        engine::Transform& t = trail->GetTransform();
        // FixedUpdate moves the trail in world space, so it is first brought back from where the
        // last flight left it.
        t.SetLocalPosition({});
        t.SetLocalRotation(engine::Quat::Identity());
        t.SetLocalScale({1, 1, 1});
        trail->GetObject().SetActive(true);
        ReStart(trail);
    }
    Shot shot;
    shot.target = engine::Handle<engine::Object>(&target->GetObject());
    shot.targetTransform = target;
    shot.rent = std::move(targetRent);
    shot.onHit = std::move(onHit);
    shot.trail = trail;
    shot.explosion = explosion;
    // The distance is fixed at firing, while the target's position is read anew on each step.
    shot.distance = (target->Position() - GetTransform().Position()).Length();
    // Shots fired in quick succession share one trail; the serial tells FixedUpdate which of them
    // it should follow.
    shot.serial = ++shotSerial;
    shots.push_back(std::move(shot));
}

void EffectPlayer::EndTrailIfIdle(engine::ParticleSystem* trail) {
    if (!trail) return;
    // Another shot in flight may still be using the trail. The finished shot must be off the list
    // before this runs, or it would count as a user itself.
    for (const auto& s : shots)
        if (s.trail == trail) return;
    trail->GetObject().SetActive(false);
    trail->Stop();
}

void EffectPlayer::FixedUpdate() {
    // Pausing freezes flights and the following of explosions; the flash and the death sequence do
    // not look at this flag.
    if (Pause) return;
    const float step = engine::Time::FixedDeltaTime();
    const engine::Vec3 shooter = GetTransform().Position();

    // Explosions stay on their target while they play.
    explosions.erase(std::remove_if(explosions.begin(), explosions.end(),
                                    [](const Explosion& e) {
                                        return !e.effect || !e.target || !e.effect->IsAlive();
                                    }),
                     explosions.end());
    // targetTransform is a raw pointer; the removal above has just dropped the entries whose
    // target handle is empty.
    for (auto& e : explosions) e.effect->GetTransform().SetPosition(e.targetTransform->Position());

    // The newest shot on each trail is the one the trail shows.
    std::vector<std::function<void()>> hits;
    // The index moves on only past a shot that stays, because erasing shifts the next one into the
    // same place.
    for (size_t i = 0; i < shots.size();) {
        Shot& s = shots[i];
        if (TargetGone(s.target, s.rent)) {
            // Its target left the field: the shot stops where it is, with no hit.
            shots.erase(shots.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const engine::Vec3 targetPos = s.targetTransform->Position();
        // The flown share of the firing distance is applied to the line to the target's present
        // position: 2.5 flown of 10 puts the shot a quarter of the way there, even if the target
        // has moved. A distance of 0 counts as arrived.
        const float fraction = s.distance > 0 ? std::clamp(s.progress / s.distance, 0.0f, 1.0f) : 1.0f;
        const engine::Vec3 pos = shooter + (targetPos - shooter) * fraction;
        bool newest = true;
        for (const auto& other : shots)
            if (other.trail == s.trail && other.serial > s.serial) newest = false;
        if (newest && s.trail) s.trail->GetTransform().SetPosition(pos);
        // Added after the position is worked out, so a new shot's first step shows it at the
        // shooter. At speed 10 and a step of 0.02 it gains 0.2 each time.
        s.progress += shotSpeed * step;

        const bool landed = (targetPos - pos).SqrLength() < HitDistance * HitDistance;
        // Landing is tested first and wins. A shot that passes disappearDistance ends without
        // explosion or hit.
        const bool vanished = !landed && (pos - shooter).Length() > disappearDistance;
        if (!landed && !vanished) {
            ++i;
            continue;
        }
        // Kept in a local because s refers into the list and is no longer valid once the shot is
        // erased.
        engine::ParticleSystem* trail = s.trail;
        if (landed) {
            if (s.explosion) {
                s.explosion->GetTransform().SetPosition(targetPos);
                s.explosion->GetObject().SetActive(true);
                ReStart(s.explosion);
                // Remembered with its target so that later steps can keep the explosion on it.
                explosions.push_back({s.explosion, s.target, s.targetTransform});
            }
            if (s.onHit) hits.push_back(std::move(s.onHit));
        }
        shots.erase(shots.begin() + static_cast<std::ptrdiff_t>(i));
        EndTrailIfIdle(trail);
    }
    // Hits run after the bookkeeping, so a hit that fires another shot or returns a unit to its
    // pool finds the list in order.
    for (auto& hit : hits) hit();
}

// ---- flashes

void EffectPlayer::PlayDamageFlash() {
    if (isMute || !meshRenderer) return;
    const auto& settings = SettingsOrDefault();
    // The earlier flash ends before a new copy goes on, so one flash tween at a time belongs to
    // the unit.
    flashTween.Kill();
    // Copied from the default and not from the material now shown, so a flash during a flash does
    // not build on the first one's colours.
    auto copy = EmissiveCopy(defaultEnemyMaterial);
    if (settings.DamageFlashColorChange) copy->SetColor(ColorId, settings.DamageFlashColor);
    if (settings.DamageFlashEmissionChange) copy->SetColor(EmissionColor, settings.DamageFlashColor);
    engine::MeshRenderer* renderer = meshRenderer.Get();
    renderer->SetSharedMaterial(copy);
    // The setter runs long after this call, so it captures plain values and not the settings
    // reference.
    const bool colorChange = settings.DamageFlashColorChange;
    const bool emissionChange = settings.DamageFlashEmissionChange;
    engine::Handle<engine::Object> owner(&renderer->GetObject());
    auto restore = [this, owner, renderer, copy] {
        // Acts only while the mesh still wears this flash's copy. If death has put on its own
        // material meanwhile, that one stays, and a second call after completion finds the default
        // and does nothing.
        if (owner && renderer->SharedMaterial() == copy) renderer->SetSharedMaterial(defaultEnemyMaterial);
    };
    flashTween = engine::tween::Virtual<engine::Color>(settings.DamageFlashColor, engine::Color::Black(),
                                                       settings.DamageFlashDurationSec,
                                                       [copy, colorChange, emissionChange](const engine::Color& c) {
                                                           if (colorChange) copy->SetColor(ColorId, c);
                                                           if (emissionChange) copy->SetColor(EmissionColor, c);
                                                       })
                     .SetEase(settings.DamageFlashEase)
                     .SetLink(GetObject())
                     .OnComplete(restore)
                     .OnKill(restore);
}

// ---- death

float EffectPlayer::PlayDieEnemy(const Domain::BattleEvent& battleEvent) {
    const auto& s = SettingsOrDefault();
    // Adds up the waits and tweens of DieSequence, so the caller knows how long the death takes:
    // 0.5 + 0.1 + 0.2 + 0.1 + 0.5 gives 1.4 seconds.
    const float total = battleEvent.ActionTime + s.WhiteOutOffsetTimeSec + s.WhiteOutDurationSec + s.FadeOutOffsetTimeSec +
                        s.FadeOutDurationSec;
    // A muted unit reports the same time, so the caller's timing does not depend on muting.
    if (isMute) return total;
    DieSequence(battleEvent, RentToken()).Forget();
    return total;
}

engine::task::Task<void> EffectPlayer::DieSequence(Domain::BattleEvent battleEvent, engine::task::CancellationToken token) {
    // A copy, because the coroutine goes on reading it after its waits, when the settings object
    // may have changed.
    const Settings::EffectSettings settings = SettingsOrDefault();
    const float firstWait = battleEvent.ActionTime + settings.WhiteOutOffsetTimeSec;
    if (firstWait > 0) co_await engine::task::Delay(firstWait, token);

    if (deathEnemyTemplates) {
        engine::Vec3 at = battleEvent.TargetTransform ? battleEvent.TargetTransform->Position() : GetTransform().Position();
        // The burst is placed at height zero, whatever height the target has.
        at.y = 0;
        if (engine::Object* burst = deathEnemyTemplates->Instantiate(at, engine::Quat::Identity())) {
            auto* ps = burst->GetComponentInChildren<engine::ParticleSystem>(true);
            const float life = ps ? ps->main.duration : 0.0f;
            // Scaled by the time scale of this moment: a stopped game clears the burst at once.
            engine::Destroy(burst, life * engine::Time::TimeScale());
        }
    }

    engine::MeshRenderer* renderer = meshRenderer.Get();
    // Without a mesh the death consists of the burst alone.
    if (!renderer) co_return;
    engine::Handle<engine::Object> owner(&renderer->GetObject());
    auto copy = EmissiveCopy(defaultEnemyMaterial);
    // Starts at black, the first value of the white-out tween, so the glow builds up from nothing.
    copy->SetColor(EmissionColor, engine::Color::Black());
    renderer->SetSharedMaterial(copy);
    // Each tween is built into a named task before it is awaited: GCC 12 destroys lambdas
    // made inside a co_await expression twice, which freed the material they capture.
    auto whiteOutSetter = [copy](const engine::Color& c) { copy->SetColor(EmissionColor, c); };
    engine::task::Task<void> whiteOut =
        engine::tween::Virtual<engine::Color>(engine::Color::Black(), engine::Color::White(), settings.WhiteOutDurationSec,
                                              whiteOutSetter)
            .SetEase(settings.WhiteOutEase)
            .SetLink(GetObject())
            .ToTask(token);
    co_await whiteOut;

    if (settings.FadeOutOffsetTimeSec > 0) co_await engine::task::Delay(settings.FadeOutOffsetTimeSec, token);
    // renderer is a raw pointer, so after the waits the handle has to confirm that its object
    // still exists.
    if (!owner) co_return;
    engine::MaterialRef fade = dieFadeOutMaterial ? dieFadeOutMaterial : copy;
    renderer->SetSharedMaterial(fade);
    // The fade starts from the material's own alpha, so one that is already half transparent does
    // not jump to opaque.
    const engine::Color start = fade->GetColor();
    auto fadeSetter = [fade](const float& a) {
        engine::Color c = fade->GetColor();
        c.a = a;
        fade->SetColor(c);
    };
    engine::task::Task<void> fadeOut = engine::tween::Virtual<float>(start.a, 0.0f, settings.FadeOutDurationSec, fadeSetter)
                                           .SetEase(settings.FadeOutEase)
                                           .SetLink(GetObject())
                                           .ToTask(token);
    co_await fadeOut;
}

// ---- pool

void EffectPlayer::OnBeforeReturn() {
    // Whatever still runs for this rent belongs to the unit that is leaving.
    if (rentSource) rentSource->Cancel();
    flashTween.Kill();
    // Shots dropped here do not call onHit.
    shots.clear();
    explosions.clear();
    for (auto* ps : {shotTrail.Get(), shotExplosion.Get(), bossShotTrail.Get(), bossShotExplosion.Get()}) SetActive(ps, false);
    // The death sequence has no restore step of its own, so a unit that died gets its normal
    // material back here.
    if (meshRenderer) meshRenderer->SetSharedMaterial(defaultEnemyMaterial);
    // The last death left this material at alpha 0. As the next fade starts from the alpha it
    // finds, it would otherwise run from 0 to 0.
    if (dieFadeOutMaterial) dieFadeOutMaterial->SetColor(engine::Color::White());
    if (bossAura) bossAura->Stop();
}

}  // namespace Pellmora::Boss::Presentation
