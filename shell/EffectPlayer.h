#pragma once
// A unit's visual effects: slash, flying shot with explosion, hit sparks, damage flash, fatal
// wound, the white-out and fade of a dying enemy, and the boss aura. The owner decides when each
// plays; the unit's pool calls OnBeforeReturn before the unit goes back, which ends everything
// still running for it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "shell/BattleEvent.h"
#include "shell/ChildRef.h"
#include "shell/EffectSettings.h"

namespace Pellmora::Boss::Presentation {

class EffectPlayer : public engine::Clonable<EffectPlayer> {
public:
    static constexpr const char* ColorId = "_BaseColor";
    static constexpr const char* EmissionColor = "_EmissionColor";
    static constexpr const char* EmissionMap = "_EmissionMap";
    // A shot lands once its trail is closer to the target than this.
    static constexpr float HitDistance = 0.4f;

    EffectPlayer() = default;
    EffectPlayer(const EffectPlayer& o);

    // Set in the template.
    ChildRef<engine::ParticleSystem> slashEffect;
    ChildRef<engine::ParticleSystem> shotTrail;
    ChildRef<engine::ParticleSystem> shotExplosion;
    ChildRef<engine::ParticleSystem> bossSlashEffect;
    ChildRef<engine::ParticleSystem> bossShotTrail;
    ChildRef<engine::ParticleSystem> bossShotExplosion;
    ChildRef<engine::ParticleSystem> takenDamage;
    ChildRef<engine::ParticleSystem> fatalWound;
    float shotSpeed = 10;          // distance per second of physics time
    float disappearDistance = 20;  // a shot farther than this from its shooter vanishes
    ChildRef<engine::MeshRenderer> meshRenderer;  // the body whose material the flashes replace
    std::shared_ptr<const Settings::EffectSettings> effectSettings;
    ChildRef<engine::Transform> dieEffectTarget;
    engine::MaterialRef dieFadeOutMaterial;  // each unit fades its own copy
    engine::TemplateRef deathEnemyTemplates;  // the death burst, one copy per death
    ChildRef<engine::ParticleSystem> bossAura;
    ChildRef<engine::Transform> shotTarget;  // used when a shot is given no target
    bool Pause = false;                      // flying shots hold still while set

    void PlaySlash();
    // Fires a shot at target (none: shotTarget). onHit runs when it lands. It never lands on a
    // target that is destroyed, deactivated or whose rent has ended (targetRent cancelled): a
    // pooled target that was returned and rented again is another unit. Every shot in flight
    // lands on its own; a newer one only takes over the trail. Muted: nothing, and no onHit.
    void PlayShot(engine::Transform* target, std::function<void()> onHit, engine::task::CancellationToken targetRent = {});
    void PlayTakenDamage();
    void PlayDamageFlash();
    // The fatal-wound effect's duration; 0 when muted or there is none.
    float PlayFatalWound();
    // Starts the death sequence and gives its total length in seconds.
    float PlayDieEnemy(const Domain::BattleEvent& battleEvent);
    void SetBossAura(bool value);
    // Back to the resting look; running shots, flash and death sequence end here.
    void OnBeforeReturn();

    bool IsBoss() const { return isBoss; }
    void SetIsBoss(bool value);
    bool IsMute() const { return isMute; }
    void SetIsMute(bool value) { isMute = value; }
    bool IsPause() const { return Pause; }
    void SetPause(bool value) { Pause = value; }
    engine::Transform* DieEffectTarget() const { return dieEffectTarget.Get(); }
    const engine::MaterialRef& DefaultEnemyMaterial() const { return defaultEnemyMaterial; }
    // Shots still flying (for the battle's checks and tests).
    int ShotsInFlight() const { return static_cast<int>(shots.size()); }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    struct Shot {
        engine::Handle<engine::Object> target;
        engine::Transform* targetTransform = nullptr;
        engine::task::CancellationToken rent;
        std::function<void()> onHit;
        engine::ParticleSystem* trail = nullptr;
        engine::ParticleSystem* explosion = nullptr;
        float progress = 0;
        float distance = 0;
        uint64_t serial = 0;
    };
    struct Explosion {
        engine::ParticleSystem* effect = nullptr;
        engine::Handle<engine::Object> target;
        engine::Transform* targetTransform = nullptr;
    };

    const Settings::EffectSettings& SettingsOrDefault() const;
    engine::task::CancellationToken RentToken();
    void EndTrailIfIdle(engine::ParticleSystem* trail);
    engine::task::Task<void> DieSequence(Domain::BattleEvent battleEvent, engine::task::CancellationToken token);

    bool isBoss = false;
    bool isMute = false;
    engine::MaterialRef defaultEnemyMaterial;
    std::vector<Shot> shots;
    std::vector<Explosion> explosions;
    uint64_t shotSerial = 0;
    engine::tween::Tween flashTween;
    // Ends with every return to the pool (and with the unit), taking the flash and death along.
    std::unique_ptr<engine::task::CancellationTokenSource> rentSource;
};

}  // namespace Pellmora::Boss::Presentation
