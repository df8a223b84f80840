#include "world/quest/QuestHero.h"

#include <algorithm>

#include "art/Models.h"
#include "data/SaveData.h"
#include "shell/ModelLoader.h"

namespace Pellmora::World {

namespace {

// The controllers go back to idle by themselves unless they are told the figure moves.
void SetMoving(ModelAnimator* a, bool moving) {
    if (engine::Animator* animator = a ? a->GetAnimator() : nullptr) animator->SetFloat("MoveAmount", moving ? 1.f : 0.f);
}

}  // namespace

void QuestHero::Awake() {
    if (engine::Object* hero = ModelLoader::LoadHero(true, &GetObject())) {
        if (auto* animator = hero->GetComponent<ModelAnimator>()) {
            if (_heroAnimationController) animator->SetAnimatorController(_heroAnimationController);
            _heroAnimator = engine::Handle<ModelAnimator>(animator);
        }
    }
    const auto& places = SaveData::Team::PlaceMinionList();
    const size_t count = std::min(places.size(), _minionParents.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& minion = places[i];
        engine::Object* parent = _minionParents[i].Get();
        if (!minion || !parent) continue;
        engine::Object* model = ModelLoader::Load(minion->id, parent);
        if (!model) continue;
        if (auto* look = model->GetComponent<art::ModelLook>()) look->SetRank(minion->rank);
        if (auto* animator = model->GetComponent<ModelAnimator>())
            _minionAnimators.emplace_back(animator);
    }
}

std::vector<ModelAnimator*> QuestHero::MinionAnimators() const {
    std::vector<ModelAnimator*> out;
    for (const auto& h : _minionAnimators)
        if (ModelAnimator* a = h.Get()) out.push_back(a);
    return out;
}

void QuestHero::Run() {
    if (ModelAnimator* hero = _heroAnimator.Get()) {
        // A strike still playing is finished first; the controller then runs on by itself.
        if (!hero->IsAttack()) hero->PlayRun();
        SetMoving(hero, true);
    }
    for (ModelAnimator* minion : MinionAnimators()) {
        minion->PlayRun();
        SetMoving(minion, true);
    }
}

void QuestHero::Play(QuestEventType) {
    // Our animators have a single layer, so the strike plays on it and the run stops there.
    if (ModelAnimator* hero = _heroAnimator.Get()) {
        SetMoving(hero, false);
        hero->PlayAttack(0);
    }
    for (ModelAnimator* minion : MinionAnimators()) SetMoving(minion, false);
}

}  // namespace Pellmora::World
