#pragma once
// The coins and experience a beaten quest enemy drops: they burst out where it stood and fly to
// a point of the HUD. Listens for QuestItemDropSignal for as long as it lives.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/rx/Disposable.h"
#include "engine/task/CancellationToken.h"
#include "engine/ui/RectTransform.h"
#include "world/quest/QuestParticleAttractor.h"

namespace Pellmora::World {

class QuestEventEffect : public engine::Component {
public:
    // Holds the particle systems named "Coin" and "Exp".
    engine::Handle<engine::Object> _itemDropParticle;
    engine::Handle<QuestParticleAttractor> _attractor;
    // The UI element the items fly to.
    engine::Handle<engine::RectTransform> _attractTarget;

    void PlayItemDropParticle(engine::Vec3 position);

    // Where the items fly to: in the world, just in front of the main camera, over the target
    // element as the player sees it. The target's own position when there is no main camera.
    engine::Vec3 AttractionPoint() const;
    engine::ParticleSystem* CoinParticle() const { return _coinParticle.Get(); }
    engine::ParticleSystem* ExpParticle() const { return _expParticle.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::ParticleSystem> _coinParticle;
    engine::Handle<engine::ParticleSystem> _expParticle;
    engine::Handle<engine::Camera> _uiCamera;
    engine::rx::CompositeDisposable subscriptions_;
    engine::task::CancellationTokenSource attraction_;
};

}  // namespace Pellmora::World
