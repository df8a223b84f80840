/*
 * Points a camera at a fresh texture, loads one model, frames it by its body's box and then
 * animates it. CreateCaptureTexture comes first, StartAnimation needs the model it loaded, and
 * Release switches the camera off and destroys the model. The motion loop is bound to the model
 * rather than to this component, so replacing or releasing the model ends it.
 */
#include "boss/presentation/ModelCaptureService.h"

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/render/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "shell/ModelAnimator.h"
#include "shell/ModelLoader.h"
#include "shell/SceneObjectExtensions.h"

namespace Pellmora::Boss::Presentation {

namespace {

// The body of the model, whose box the camera frames.
engine::MeshRenderer* BodyOf(engine::Object& model) {
    // A "Body" child without a mesh is passed over for another renderer in the model; null means
    // there is nothing to measure.
    if (engine::Object* body = model.FindChild("Body"))
        if (auto* r = body->GetComponent<engine::MeshRenderer>(); r && r->mesh) return r;
    auto* r = model.GetComponentInChildren<engine::MeshRenderer>(true);
    return r && r->mesh ? r : nullptr;
}

}  // namespace

engine::RenderTextureRef ModelCaptureService::CreateCaptureTexture(uint64_t minionId) {
    engine::Camera* camera = modelCamera.Get();
    if (camera) camera->GetObject().SetActive(true);
    renderTexture = std::make_shared<engine::RenderTexture>(TextureSize, TextureSize, 16);
    if (camera) camera->targetTexture = renderTexture;

    if (engine::Object* old = model.Get()) engine::Destroy(old);
    engine::Object* m = ModelLoader::Load(minionId, &GetObject());
    model = engine::Handle<engine::Object>(m);
    if (!m) {
        engine::log::Warningf("ModelCaptureService: minion {} has no model; the picture stays empty", minionId);
        if (camera) camera->orthographicSize = FallbackOrthographicSize;
        return renderTexture;
    }
    // The half turn faces the model to the camera on its lower z side. It comes before the
    // measuring, as it can move the box's centre.
    m->GetTransform().SetLocalEulerAngles({0, 180, 0});
    SceneObjectExtensions::SetLayer(m, engine::Layers::Model);
    if (!camera) return renderTexture;
    if (engine::MeshRenderer* body = BodyOf(*m)) {
        const engine::Bounds b = body->WorldBounds();
        // The size is half the view's height and the picture is square, so the longer side
        // decides: a 1 x 2 body gives 1.4, a view 2.8 high with 0.4 to spare above and below.
        camera->orthographicSize = 0.7f * std::max(b.Size().x, b.Size().y);
        const engine::Vec3 c = b.center;
        camera->GetTransform().SetPosition({c.x, c.y, c.z - CameraDistance});
    } else {
        // A model without the body to measure still shows, framed by a fixed size.
        camera->orthographicSize = FallbackOrthographicSize;
        const engine::Vec3 p = m->GetTransform().Position();
        camera->GetTransform().SetPosition({p.x, p.y + 1, p.z - CameraDistance});
    }
    camera->GetTransform().SetRotation(engine::Quat::Identity());
    return renderTexture;
}

void ModelCaptureService::StartAnimation() {
    engine::Object* m = model.Get();
    if (!m) return;
    MotionLoop(engine::task::GetCancellationTokenOnDestroy(*m)).Forget();
}

engine::task::Task<void> ModelCaptureService::MotionLoop(engine::task::CancellationToken token) {
    // A copy, because the member may point to a newer model while this loop still waits.
    engine::Handle<engine::Object> owner = model;
    for (;;) {
        engine::Object* m = owner.Get();
        ModelAnimator* animator = m ? m->GetComponent<ModelAnimator>() : nullptr;
        if (!animator) co_return;
        animator->PlaySpell(false, 0);
        // The length is read a frame later, once the new motion is the current state; read at once
        // it could be the old motion's.
        auto settle = engine::task::NextFrame(token);
        co_await settle;
        // The model may have gone during a wait, and the animator pointer with it.
        if (!owner) co_return;
        auto cheer = engine::task::Delay(animator->GetCurrentAnimatorStateInfo(0).length, token);
        co_await cheer;
        if (!owner) co_return;
        animator->PlayIdle(false, 0);
        auto settleIdle = engine::task::NextFrame(token);
        co_await settleIdle;
        if (!owner) co_return;
        // An idle of 2 seconds gives 7 seconds before the next spell.
        auto rest = engine::task::Delay(animator->GetCurrentAnimatorStateInfo(0).length + 5.0, token);
        co_await rest;
    }
}

void ModelCaptureService::Release() {
    if (engine::Camera* camera = modelCamera.Get()) {
        camera->targetTexture = nullptr;
        camera->GetObject().SetActive(false);
    }
    renderTexture.reset();
    if (engine::Object* m = model.Get()) engine::Destroy(m);
    model = {};
}

void ModelCaptureService::OnDestroy() { renderTexture.reset(); }

}  // namespace Pellmora::Boss::Presentation
