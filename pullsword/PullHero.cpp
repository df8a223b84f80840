/*
 * Keeps the hero's stamina and turns it into sweat, skin looks and a final cheer. Init loads the
 * model and binds pose, sweat and skin changers to it; Ready then blends in the grip. Pull and
 * FallDown only change numbers, and UpdateHero has to follow them to make the change visible.
 */
#include "pullsword/PullHero.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "shell/ModelLoader.h"

namespace Pellmora::PullSword {

void PullHero::Init(float stamina) {
    // Both low-water lines start at full stamina, so the first pull costs its plain power.
    _stamina = _staminaMax = _staminaMinLine01 = _staminaMinLine02 = stamina;
    engine::Object* model = ModelLoader::LoadHero(false, _modelParent.Get());
    if (!model) {
        engine::log::Warning("[PullHero] the hero model is missing; the pull goes on without it");
        return;
    }
    if (engine::Object* parent = _modelParent.Get(); parent && model->Parent() != parent) model->SetParent(parent, false);
    _heroModel = engine::Handle<HeroModel>(model->GetComponent<HeroModel>());

    if (model->GetComponentsInChildren<PullHeroSkinChanger>(true).empty() && !_skinMaterials.empty()) {
        for (auto* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const engine::MaterialRef& m = renderer->SharedMaterial();
            // The text may stand anywhere in the material name, not just at the front.
            if (!m || m->Name().find(_skinTargetPrefix) == std::string::npos) continue;
            auto* changer = renderer->GetObject().AddComponent<PullHeroSkinChanger>();
            changer->_renderer = engine::Handle<engine::MeshRenderer>(renderer);
            changer->_materials = _skinMaterials;
            changer->_targetMaterialPrefix = _skinTargetPrefix;
        }
    }
    // Collects the model's own changers as well as those just added, and drops the ones from an
    // earlier Init.
    _skinChangers.clear();
    for (auto* changer : model->GetComponentsInChildren<PullHeroSkinChanger>(true))
        _skinChangers.emplace_back(changer);

    if (auto* ik = _ik.Get()) ik->Init(*model);
    if (auto* effect = _effect.Get()) effect->Init(*model);
}

engine::task::Task<void> PullHero::Ready(engine::task::CancellationToken token) {
    // The tween holds a copy of the handle and checks it at each step, so it doesn't depend on the
    // IK component staying alive.
    engine::Handle<PullHeroIK> ik = _ik;
    auto tween = engine::tween::Virtual<float>(0.f, 1.f, 0.5f, [ik](const float& w) {
        if (auto* p = ik.Get()) p->SetWeight(w);
    });
    tween.SetEase(engine::tween::Ease::Linear).SetLink(GetObject());
    co_await tween.ToTask(token);
}

float PullHero::GetFatigue(float power) const {
    float fatigue = power;
    if (_stamina > _staminaMinLine01) fatigue *= FatigueFactor;
    if (_stamina > _staminaMinLine02) fatigue *= FatigueFactor;
    return fatigue;
}

void PullHero::Pull(float power) {
    _stamina = std::max(_stamina - GetFatigue(power), 0.f);
    if (_stamina < _staminaMinLine01) _staminaMinLine01 = _stamina;
    else if (_stamina < _staminaMinLine02) _staminaMinLine02 = _stamina;
}

void PullHero::FallDown(float recoveryRate) { _stamina = std::min(_stamina + _staminaMax * recoveryRate, _staminaMax); }

float PullHero::GetStaminaRate() const { return _staminaMax <= 0 ? 0.f : _stamina / _staminaMax; }

float PullHero::GetTiredRate() const {
    const float t = 1 - GetStaminaRate();
    // Half the stamina or more gives 0, a quarter gives (0.75 - 0.5) x 2 = 0.5, and none gives 1.
    return t < TiredThreshold ? 0.f : (t - TiredThreshold) * 2;
}

void PullHero::UpdateHero() {
    if (auto* effect = _effect.Get()) effect->UpdateEffect(GetTiredRate());
    const float rate = GetStaminaRate();
    for (auto& h : _skinChangers)
        if (auto* changer = h.Get()) changer->UpdateSkin(rate);
}

// Shows a fresh hero without refilling the stamina, so a later UpdateHero would bring the tired
// looks back.
void PullHero::Victory() {
    if (auto* effect = _effect.Get()) effect->UpdateEffect(0);
    for (auto& h : _skinChangers)
        if (auto* changer = h.Get()) changer->UpdateSkin(1);
    if (auto* model = _heroModel.Get()) {
        model->SetFace(HappyFace);
        // A cheer with hops, where the model has the clip for it.
        if (auto* animator = model->GetObject().GetComponentInChildren<engine::Animator>()) animator->SetTrigger("VictoryTrigger");
    }
}

}  // namespace Pellmora::PullSword
