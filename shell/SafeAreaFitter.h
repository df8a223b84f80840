#pragma once
// Keeps a UI panel inside the screen's safe area (clear of notches and rounded corners) by
// moving its anchors; its offsets are left as they are.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

class SafeAreaFitter : public engine::Clonable<SafeAreaFitter> {
public:
    // Set in the scene.
    engine::Handle<engine::RectTransform> safeAreaContent;
    // The area last applied, in screen pixels.
    engine::Rect lastSafeArea{};

    // Applies the screen's safe area when it differs from the last one applied.
    void Apply();

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
};
