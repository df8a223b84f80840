/*
 * Turns a numeric id into a battle unit template and publishes such templates in the art model
 * registry under "Boss/". A lookup parses the rest of the path, builds the template on the first
 * request and caches it; the object itself is put together later, each time the template is
 * instantiated. That assembly resolves side, range and speed first, then loads the model, because
 * the head anchor, the fading body renderer and the animation handles are taken from it, and adds
 * the agent last with handles to the parts made before it. Effect meshes are shared between units
 * through function statics.
 */
#include "boss/infrastructure/BattleAgentTemplates.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "art/ArtKit.h"
#include "art/Models.h"
#include "boss/infrastructure/EffectMeshFlash.h"
#include "boss/presentation/BattleAgent.h"
#include "boss/presentation/PauseController.h"
#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Layers.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "shell/AnimationEventTrigger.h"
#include "shell/ApplyBossScale.h"
#include "shell/EffectPlayer.h"
#include "shell/HeroModel.h"
#include "shell/ModelAnimator.h"
#include "shell/ModelLoader.h"

namespace Pellmora::Boss::Infrastructure {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec3;
using Presentation::BattleAgent;

constexpr float CapsuleRadius = 0.5f;
constexpr float CapsuleHeight = 1.9f;
constexpr float BodyMiddle = 1.0f;  // where effects and shots sit, above the feet
constexpr float HeadAnchor = 2.7f;  // where the head bar hangs over a unit without a body
// Added on top of measured model bounds only; HeadAnchor is used as it stands.
constexpr float HeadClearance = 0.35f;

// The whole string has to be a number. from_chars stops at the first character it cannot use, so
// "12a" leaves p short of the end and is refused, as are a sign, a leading space, an empty string
// and a value beyond 64 bits.
std::optional<uint64_t> ParseId(std::string_view s) {
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

engine::MeshRef MeshOf(engine::Mesh m) { return std::make_shared<engine::Mesh>(std::move(m)); }

// Makes a new material at each call, so two effects of the same colour still do not share one.
engine::MaterialRef Glow(unsigned rgb, float alpha = 1) {
    Color c = Color::FromRgb(rgb);
    c.a = alpha;
    auto m = engine::MakeMaterial(c);
    m->SetUnlit(true);
    return m;
}

// Packed RGB colours for Glow: slash for the swing, shot for both the trail and its hit, spark for
// damage taken.
struct Look {
    unsigned slash, shot, spark;
};
constexpr Look PlayerLook{0xF4FBFF, 0xFFE26B, 0xFFF3A0};
constexpr Look EnemyLook{0xFF9A7A, 0xC08BFF, 0xFFB0A0};
// Comes on top of EnemyLook, not instead of it: a boss keeps the plain enemy effects and gets
// additional ones in these colours.
constexpr Look BossLook{0xFF6A3C, 0xFF4FA8, 0xFFD0A0};

// A particle effect with the mesh that shows it while it plays.
engine::ParticleSystem* Fx(Object* parent, const char* name, engine::MeshRef mesh, engine::MaterialRef mat, float duration,
                           Vec3 startScale, Vec3 endScale, Vec3 position = {}, bool always = false) {
    Object* o = Object::Create(name, parent);
    o->GetTransform().SetLocalPosition(position);
    auto* renderer = o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(mat));
    renderer->depthBias = 0.1f;
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    // Effects wait for a caller to play them; the death burst turns this back on for its own two.
    ps->main.playOnAwake = false;
    ps->main.loop = always;
    ps->main.duration = duration;
    // No particles are emitted. The system serves as the clock whose play state and time
    // EffectMeshFlash reads to show and scale the mesh.
    ps->emission.rateOverTime = engine::MinMaxCurve{0};
    auto* flash = o->AddComponent<EffectMeshFlash>();
    flash->system = engine::Handle<engine::ParticleSystem>(ps);
    flash->meshRenderer = engine::Handle<engine::MeshRenderer>(renderer);
    flash->startScale = startScale;
    flash->endScale = endScale;
    flash->always = always;
    return ps;
}

// The death burst of an enemy: a ring that spreads on the ground while it fades.
engine::TemplateRef DeathBurstTemplate() {
    // One template serves all units; the lambda runs again for each burst and reuses the two
    // static meshes. The ring's scale goes from 0.5 to 2.6 in x and z, so halfway, at 0.35 s, it
    // is 1.55, while y stays 1 and the ring keeps its thickness.
    static const engine::TemplateRef t = std::make_shared<engine::Template>("BossDeathBurst", [](Object& root) {
        static const engine::MeshRef ring = MeshOf(engine::Mesh::Torus(0.6f, 0.1f, 20, 4));
        Fx(&root, "Ring", ring, Glow(0xFFFFFF, 0.9f), 0.7f, {0.5f, 1, 0.5f}, {2.6f, 1, 2.6f}, {0, 0.05f, 0})->main.playOnAwake = true;
        static const engine::MeshRef puff = MeshOf(engine::Mesh::Sphere(0.5f, 10, 6));
        Fx(&root, "Puff", puff, Glow(0xE8E0FF, 0.7f), 0.6f, {0.6f, 0.6f, 0.6f}, {2.0f, 1.4f, 2.0f}, {0, 0.6f, 0})->main.playOnAwake = true;
    });
    return t;
}

engine::MaterialRef FadeMaterial() {
    static engine::MaterialRef m = engine::MakeMaterial(Color::White(), "BossDieFadeOut");
    return m;
}

// Fills the effect player's slots with children of the effects object, which sits at the body's
// middle, so the positions here are relative to that point. The model may be null or have no
// "Body" child; meshRenderer is then left as it was.
void AddEffects(Object& effects, Presentation::EffectPlayer& fx, const Look& look, bool boss, Object* model) {
    static const engine::MeshRef slash = MeshOf(engine::Mesh::Torus(0.75f, 0.08f, 16, 4));
    static const engine::MeshRef ball = MeshOf(engine::Mesh::Sphere(0.2f, 8, 6));
    static const engine::MeshRef burst = MeshOf(engine::Mesh::Sphere(0.45f, 10, 6));
    static const engine::MeshRef star = MeshOf(engine::Mesh::Sphere(0.3f, 6, 4));
    static const engine::MeshRef aura = MeshOf(engine::Mesh::Torus(1.0f, 0.1f, 24, 4));
    fx.slashEffect = Fx(&effects, "Slash", slash, Glow(look.slash, 0.9f), 0.25f, {0.6f, 0.6f, 0.3f}, {1.3f, 1.3f, 0.5f}, {0, 0, 0.7f});
    fx.shotTrail = Fx(&effects, "ShotTrail", ball, Glow(look.shot), 1.0f, {1, 1, 1}, {1, 1, 1}, {}, true);
    // A trail is made with always set, so its mesh shows whenever its object is active. Without
    // this the ball would hang on the unit before any shot is fired.
    fx.shotTrail->GetObject().SetActive(false);
    fx.shotExplosion = Fx(&effects, "ShotHit", burst, Glow(look.shot, 0.8f), 0.3f, {0.4f, 0.4f, 0.4f}, {1.6f, 1.6f, 1.6f});
    fx.shotExplosion->GetObject().SetActive(false);
    fx.takenDamage = Fx(&effects, "TakenDamage", star, Glow(look.spark, 0.9f), 0.2f, {0.4f, 0.4f, 0.4f}, {1.3f, 1.3f, 1.3f}, {0, 0.2f, 0});
    fx.fatalWound = Fx(&effects, "FatalWound", burst, Glow(0xFF3B3B, 0.8f), 0.5f, {0.5f, 0.5f, 0.5f}, {2.2f, 2.2f, 2.2f});
    if (boss) {
        fx.bossSlashEffect = Fx(&effects, "BossSlash", slash, Glow(BossLook.slash, 0.9f), 0.3f, {0.8f, 0.8f, 0.4f}, {1.8f, 1.8f, 0.6f},
                                {0, 0, 0.9f});
        fx.bossShotTrail = Fx(&effects, "BossShotTrail", ball, Glow(BossLook.shot), 1.0f, {1.5f, 1.5f, 1.5f}, {1.5f, 1.5f, 1.5f}, {}, true);
        fx.bossShotTrail->GetObject().SetActive(false);
        fx.bossShotExplosion =
            Fx(&effects, "BossShotHit", burst, Glow(BossLook.shot, 0.8f), 0.35f, {0.6f, 0.6f, 0.6f}, {2.2f, 2.2f, 2.2f});
        fx.bossShotExplosion->GetObject().SetActive(false);
        // The effects object is BodyMiddle above the feet, so y = 0.1 - 1.0 = -0.9 brings the aura
        // down to 0.1 above the ground.
        engine::ParticleSystem* ring = Fx(&effects, "BossAura", aura, Glow(0xFF5A3C, 0.75f), 1.0f, {1, 1, 1}, {1, 1, 1},
                                          {0, 0.1f - BodyMiddle, 0}, true);
        // A full turn takes four seconds.
        ring->GetObject().GetComponent<EffectMeshFlash>()->spinDegPerSec = 90;
        ring->GetObject().SetActive(false);
        fx.bossAura = ring;
    }
    fx.shotSpeed = 10;
    fx.deathEnemyTemplates = DeathBurstTemplate();
    // A copy for each unit, so a change to one dying unit's fade material leaves the others alone.
    fx.dieFadeOutMaterial = std::make_shared<engine::Material>(*FadeMaterial());
    if (model)
        if (Object* body = model->FindChild("Body")) fx.meshRenderer = body->GetComponent<engine::MeshRenderer>();
}

// Just over the top of the model, whose size differs from unit to unit.
float HeadHeight(Object* model) {
    if (!model) return HeadAnchor;
    Object* body = model->FindChild("Body");
    auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->mesh) return HeadAnchor;
    // The bounds are in world space and already contain the model's scale, so BuildUnit has to
    // scale the model before it asks. With the top at y = 3.2 and the model standing at y = 0.2
    // the anchor comes to 3.0 + 0.35 = 3.35.
    return renderer->WorldBounds().Max().y - model->GetTransform().Position().y + HeadClearance;
}

// The defaults are what an id of an unhandled type gets: player side, close range, speed 4.
struct UnitRecord {
    Domain::UnitKind side = Domain::UnitKind::Player;
    AttackRange range = AttackRange::Close;
    float speed = 4;
    bool boss = false;
};

// Side and speed follow from the id's type, the range from the master row. If the table or the row
// is missing the range stays Close; the hero's is not looked up at all.
UnitRecord RecordOf(uint64_t id) {
    UnitRecord r;
    auto& mm = MasterManager::Instance();
    switch (OffsetID::GetType(id)) {
        case IdType::Hero:
            r.speed = 4.5f;
            break;
        case IdType::Minion:
            r.speed = 4.2f;
            if (auto minions = mm.MinionMaster())
                if (auto m = minions->GetDataById(id)) r.range = m->AttackRange();
            break;
        case IdType::Boss:
            r.side = Domain::UnitKind::Enemy;
            // The Boss id type also covers units that are not of the Boss model kind. Those fight
            // on the enemy side too, but move at 3.8 and get no boss effects.
            r.boss = art::KindOfId(id) == art::ModelKind::Boss;
            r.speed = r.boss ? 3.2f : 3.8f;
            if (auto bosses = mm.BossMaster())
                for (const auto& b : bosses->BossList())
                    if (b && b->Id() == id) r.range = b->AtkRange();
            break;
        default:
            break;
    }
    return r;
}

void BuildUnit(uint64_t id, Object& root) {
    const UnitRecord record = RecordOf(id);
    root.SetLayer(BossAgentLayer);

    auto* body = root.AddComponent<engine::Rigidbody>();
    body->constraints = engine::RigidbodyConstraints::FreezeAll;
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->radius = CapsuleRadius;
    capsule->height = CapsuleHeight;
    // Half the height, 0.95, puts the capsule's lower end at the root's origin, so the root's
    // position is the point under the feet.
    capsule->center = {0, CapsuleHeight / 2, 0};
    // Along Y. BattleAgent::Position reads this value: 2 means lying along Z, anything else makes
    // it use the radius.
    capsule->direction = 1;

    Object* model = ModelLoader::Load(id, &root);
    ModelAnimator* modelAnimator = nullptr;
    engine::Animator* animator = nullptr;
    Boss::Infrastructure::AnimationEventTrigger* events = nullptr;
    if (model) {
        // Must come before HeadHeight below, which measures the scaled model.
        model->GetTransform().SetLocalScale({UnitScale, UnitScale, UnitScale});
        modelAnimator = model->GetComponent<ModelAnimator>();
        animator = modelAnimator ? modelAnimator->GetAnimator() : nullptr;
        events = model->GetComponentInChildren<Boss::Infrastructure::AnimationEventTrigger>(true);
    }

    Object* head = Object::Create("HeadUIPosition", &root);
    head->GetTransform().SetLocalPosition({0, HeadHeight(model), 0});

    Object* effects = Object::Create("Effects", &root);
    effects->GetTransform().SetLocalPosition({0, BodyMiddle, 0});
    auto* fx = effects->AddComponent<Presentation::EffectPlayer>();
    const Look& look = record.side == Domain::UnitKind::Player ? PlayerLook : EnemyLook;
    AddEffects(*effects, *fx, look, record.boss, model);
    fx->dieEffectTarget = &root.GetTransform();

    auto* scale = root.AddComponent<Presentation::ApplyBossScale>();
    scale->originalScale = {1, 1, 1};

    auto* pause = root.AddComponent<Presentation::PauseController>();
    pause->allRigidbodies.emplace_back(body);
    if (animator) pause->allAnimator.emplace_back(animator);
    // Runs after AddEffects, since only systems that exist by now end up in the pause list.
    for (auto* ps : effects->GetComponentsInChildren<engine::ParticleSystem>(true)) pause->allParticleSystems.emplace_back(ps);

    auto* agent = root.AddComponent<BattleAgent>();
    agent->unitKind = record.side;
    agent->id = id;
    agent->attackRangeKind = record.range;
    agent->moveSpeed = record.speed;
    // The mask holds just the layer given to the root above, so the agent's overlap searches find
    // other units. The two have to stay the same layer.
    agent->agentLayer = engine::LayerMask::Bit(BossAgentLayer);
    agent->modelAnimator = engine::Handle<ModelAnimator>(modelAnimator);
    agent->animationEventTrigger = engine::Handle<Boss::Infrastructure::AnimationEventTrigger>(events);
    agent->effectPlayer = engine::Handle<Presentation::EffectPlayer>(fx);
    agent->pauseController = engine::Handle<Presentation::PauseController>(pause);
    agent->rigidbodyComponent = engine::Handle<engine::Rigidbody>(body);
    agent->capsuleCollider = engine::Handle<engine::CapsuleCollider>(capsule);
    agent->headUIPosition = head->GetHandle();
    if (model) agent->heroModel = engine::Handle<HeroModel>(model->GetComponent<HeroModel>());
}

}  // namespace

engine::TemplateRef BuildBattleAgentTemplate(uint64_t id) {
    const auto kind = art::KindOfId(id);
    if (!kind || *kind == art::ModelKind::Equipment || *kind == art::ModelKind::Stick) return nullptr;
    // A unit is made of its model: an id the art kit draws nothing for makes no unit.
    if (!art::LoadModel("Model/" + std::to_string(id))) return nullptr;
    // The id is captured by value because the lambda runs long after this call. RecordOf runs
    // inside it, so the master data is read at each instantiation and not when the template is
    // built.
    return std::make_shared<engine::Template>("BattleAgent_" + std::to_string(id), [id](Object& root) { BuildUnit(id, root); });
}

// Lookups from several threads share one cache behind the lock. The lock is held while a template
// is built, so building must not load another "Boss/" path on the same thread, as std::mutex is
// not recursive. A null result is cached too: an id refused once stays refused for the life of the
// process.
void RegisterBattleAgentTemplates() {
    static std::mutex lock;
    static std::map<uint64_t, engine::TemplateRef> cache;
    art::RegisterArtKit();
    art::Models().RegisterPrefix("Boss/", [](std::string_view rest) -> engine::TemplateRef {
        auto id = ParseId(rest);
        if (!id) return nullptr;
        std::lock_guard g(lock);
        auto it = cache.find(*id);
        if (it == cache.end()) it = cache.emplace(*id, BuildBattleAgentTemplate(*id)).first;
        return it->second;
    });
}

}  // namespace Pellmora::Boss::Infrastructure
