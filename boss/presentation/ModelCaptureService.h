#pragma once
// Renders a won minion into a texture for the new-minion view: the minion's model stands
// before a camera of its own (which sees only the "Model" layer) and loops a cheer and a rest.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/task/Task.h"

namespace Pellmora::Boss::Presentation {

class ModelCaptureService : public engine::Component {
public:
    static constexpr int TextureSize = 512;
    // The camera's half height when the model has no body to measure.
    static constexpr float FallbackOrthographicSize = 1.6f;
    // How far in front of the model the camera stands.
    static constexpr float CameraDistance = 10;

    // Set in the scene.
    engine::Handle<engine::Camera> modelCamera;

    // A 512 x 512 texture that the model camera fills with the minion (an empty picture, with
    // a log line, when the minion has no model).
    engine::RenderTextureRef CreateCaptureTexture(uint64_t minionId);
    // Starts the model's motion loop (spell, then idle and a rest), until the model goes.
    void StartAnimation();
    void Release();

    engine::Object* Model() const { return model.Get(); }
    const engine::RenderTextureRef& RenderTexture() const { return renderTexture; }

protected:
    void OnDestroy() override;

private:
    engine::task::Task<void> MotionLoop(engine::task::CancellationToken token);

    engine::Handle<engine::Object> model;
    engine::RenderTextureRef renderTexture;
};

}  // namespace Pellmora::Boss::Presentation
