/*
 * Builds model paths, instantiates the templates and fits the copies with their behaviours. Every
 * load goes through LoadPath, which registers Decorate before it instantiates, so that the copy
 * receives its components. LoadHero relies on this: it looks up the HeroModel on the finished copy
 * and hands it the sword.
 */
#include "shell/ModelLoader.h"

#include <mutex>
#include <string>

#include "art/ArtKit.h"
#include "art/Models.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "shell/AnimationEventTrigger.h"
#include "shell/HeroModel.h"
#include "shell/ModelAnimator.h"

namespace Pellmora::ModelLoader {

namespace {

const char* AnimPathOf(art::ModelKind kind) {
    switch (kind) {
        case art::ModelKind::Hero: return "Anim/Hero";
        case art::ModelKind::Minion: return "Anim/Minion";
        case art::ModelKind::Attacker: return "Anim/Attacker";
        case art::ModelKind::Boss: return "Anim/Boss";
        // Null marks a kind without unit animations; Decorate then stops after the hero step.
        default: return nullptr;
    }
}

void Decorate(uint64_t id, engine::Object& root) {
    // Comes before the animation check, so the hero gets its HeroModel whatever its kind. Here and
    // below a component is added only when absent, so one already on the copy is kept.
    if (id == OffsetID::HeroId && !root.GetComponent<HeroModel>()) root.AddComponent<HeroModel>();
    auto kind = art::KindOfId(id);
    const char* animPath = kind ? AnimPathOf(*kind) : nullptr;
    if (!animPath) return;
    auto* animator = root.GetComponentInChildren<engine::Animator>(true);
    if (!animator) {
        // Models without clip descriptors stand still; their ModelAnimator then does nothing.
        if (engine::resources::Exists(animPath)) {
            if (auto controller = engine::AnimatorController::Load(animPath))
                animator = root.AddComponent<engine::Animator>(controller);
        }
    }
    if (!root.GetComponent<ModelAnimator>()) {
        auto* modelAnimator = root.AddComponent<ModelAnimator>();
        modelAnimator->_animator = animator;
    }
    // The trigger goes on the object that carries the animator, which may be a child of root;
    // without an animator it goes on root itself.
    engine::Object& eventsAt = animator ? animator->GetObject() : root;
    if (!eventsAt.GetComponent<Boss::Infrastructure::AnimationEventTrigger>())
        eventsAt.AddComponent<Boss::Infrastructure::AnimationEventTrigger>();
}

engine::Object* LoadPath(const std::string& path, engine::Object* parent) {
    RegisterModelBehaviours();
    auto t = art::LoadModel(path);
    return t ? t->Instantiate(parent) : nullptr;
}

}  // namespace

void RegisterModelBehaviours() {
    static std::once_flag once;
    // Each load calls this, so call_once is what keeps the decorator from being added again, also
    // when loads run on several threads.
    std::call_once(once, [] { art::AddModelDecorator(Decorate); });
}

engine::Object* Load(uint64_t id, engine::Object* parent) { return LoadPath("Model/" + std::to_string(id), parent); }

engine::Object* LoadWoodStick(engine::Object* parent) { return LoadPath("Model/WoodStick", parent); }

engine::Object* LoadHero(bool hasSword, engine::Object* parent) {
    engine::Object* hero = Load(OffsetID::HeroId, parent);
    if (!hero || !hasSword) return hero;
    auto* model = hero->GetComponent<HeroModel>();
    if (!model) return hero;
    uint64_t swordId = 0;
    // Empty slots are skipped and the first sword in slot order wins.
    for (const auto& item : SaveData::Team::EquipSlot()) {
        if (!item) continue;
        if (OffsetID::GetEquipSlotType(item->id) == EquipSlot::Sword) {
            swordId = item->id;
            break;
        }
    }
    // When no slot holds a sword, 0 is passed on too, and the choice of what to hold is left to
    // HeroModel.
    model->SetSword(swordId);
    return hero;
}

}  // namespace Pellmora::ModelLoader
