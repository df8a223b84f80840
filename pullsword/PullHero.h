#pragma once
// The hero who pulls the sword. The stamina never slows the pull: it drives the sweat and
// the hero's flushed looks. Each rest that lifts the stamina back over the lowest points it
// reached makes the next pulls tire the hero faster.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/task/Task.h"
#include "pullsword/PullHeroEffect.h"
#include "pullsword/PullHeroIK.h"
#include "pullsword/PullHeroSkinChanger.h"
#include "shell/HeroModel.h"

namespace Pellmora::PullSword {

class PullHero : public engine::Component {
public:
    static constexpr float TiredThreshold = 0.5f;
    static constexpr float FatigueFactor = 1.5f;
    // The joyful face of the hero model.
    static constexpr int HappyFace = 3;

    // Set in the scene.
    engine::Handle<PullHeroIK> _ik;
    engine::Handle<PullHeroEffect> _effect;
    engine::Handle<engine::Object> _modelParent;
    // Looks given to every renderer of the loaded model whose material name holds
    // _skinTargetPrefix, when the model brings no skin changers of its own.
    std::vector<engine::MaterialRef> _skinMaterials;
    std::string _skinTargetPrefix;

    // Full stamina, the hero model (without a sword) under the model parent, its looks, pose
    // and sweat.
    void Init(float stamina);
    // Grips the sword: every pose weight from 0 to 1 over half a second.
    engine::task::Task<void> Ready(engine::task::CancellationToken token);
    void Pull(float power);
    void FallDown(float recoveryRate);
    void UpdateHero();
    void Victory();
    // power x 1.5 for each low-water line the stamina is above.
    float GetFatigue(float power) const;
    float GetTiredRate() const;
    float GetStaminaRate() const;

    float Stamina() const { return _stamina; }
    float StaminaMax() const { return _staminaMax; }
    float StaminaMinLine01() const { return _staminaMinLine01; }
    float StaminaMinLine02() const { return _staminaMinLine02; }
    HeroModel* GetHeroModel() const { return _heroModel.Get(); }
    const std::vector<engine::Handle<PullHeroSkinChanger>>& SkinChangers() const { return _skinChangers; }

private:
    float _stamina = 0, _staminaMax = 0;
    float _staminaMinLine01 = 0, _staminaMinLine02 = 0;
    engine::Handle<HeroModel> _heroModel;
    std::vector<engine::Handle<PullHeroSkinChanger>> _skinChangers;
};

}  // namespace Pellmora::PullSword
