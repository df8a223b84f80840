/*
 * Builds a full-screen overlay object and steps its image's alpha up and then down from Update.
 * The static makers return the overlay with its clock unset, so callers can still chain the
 * colour, time and actions before any fading is measured. The mode decides what Update does: Sleep
 * holds still, so a plain Out stays dark until In is called, and End destroys the object. The
 * instance count rises in Out and falls in OnDestroy.
 */
#include "shell/Fade.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

void Stretch(engine::Object& o) {
    auto* rt = o.GetOrAddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
}

engine::TextureRef WhitePixel() {
    auto texture = std::make_shared<engine::Texture>(1, 1, "FadeWhite");
    texture->SetPixel(0, 0, engine::Rgba8{255, 255, 255, 255});
    return texture;
}

}  // namespace

Fade* Fade::Out() {
    auto* root = engine::Object::Create(ObjectName);
    engine::DontDestroyOnLoad(root);
    Stretch(*root);
    root->AddComponent<engine::Canvas>()->sortingOrder = SortingOrder;

    auto* imageObject = engine::Object::Create(ImageName, root);
    Stretch(*imageObject);
    auto* image = imageObject->AddComponent<engine::RawImage>();
    // A raycast target over the whole screen: nothing beneath can be tapped mid-fade.
    image->raycastTarget = true;

    auto* fade = root->AddComponent<Fade>();
    ++instanceCount;
    fade->counted_ = true;
    fade->texture2D = WhitePixel();
    image->texture = fade->texture2D;
    fade->rawImage = engine::Handle<engine::RawImage>(image);
    fade->SetColor(fade->color);
    fade->startTime = 0;
    fade->mode = Mode::FadeOut;
    return fade;
}

Fade* Fade::OutIn() {
    // In is registered first, so it runs before the actions that callers add. It only resets the
    // clock, so time spent in those later actions, such as a scene load, is not taken off the
    // fade-in.
    return Out()->AddOnFadeOutComplete([](Fade& f) { f.In(); });
}

bool Fade::IsFading() { return instanceCount > 0; }

Fade* Fade::LoadScene(const std::string& sceneName) {
    return OutIn()->AddOnFadeOutComplete([sceneName](Fade&) { engine::Engine::Current().LoadScene(sceneName); });
}

Fade* Fade::ReloadScene() {
    // The active scene is looked up once the screen is dark, not at the call; with none, nothing
    // loads and the fade-in still runs.
    return OutIn()->AddOnFadeOutComplete([](Fade&) {
        auto& e = engine::Engine::Current();
        if (engine::Scene* active = e.ActiveScene()) e.LoadScene(active->Name());
    });
}

Fade* Fade::In() {
    startTime = 0;
    mode = Mode::FadeIn;
    return this;
}

Fade* Fade::AddOnFadeOutComplete(Action action) {
    onFadeOutCompleteList.push_back(std::move(action));
    return this;
}

Fade* Fade::AddOnFadeInComplete(Action action) {
    onFadeInCompleteList.push_back(std::move(action));
    return this;
}

Fade* Fade::SetFadeTime(float seconds) {
    fadeTime = seconds;
    return this;
}

Fade* Fade::SetColor(engine::Color c) {
    color = c;
    SetAlpha(0);
    return this;
}

float Fade::Alpha() const {
    const auto* image = rawImage.Get();
    return image ? image->color.a : 0.f;
}

void Fade::SetAlpha(float a) {
    if (auto* image = rawImage.Get()) image->color = engine::Color(color.r, color.g, color.b, a);
}

void Fade::RunActions(std::vector<Action>& list) {
    // By index: an action may add further actions, which then run too.
    for (size_t i = 0; i < list.size(); ++i) {
        // A copy, since an action that adds to the list may reallocate it while that action is
        // running.
        Action action = list[i];
        if (action) action(*this);
    }
}

void Fade::Update() {
    const double now = engine::Time::UnscaledTime();
    if (mode == Mode::End) {
        engine::Destroy(&GetObject());
        return;
    }
    if (mode != Mode::FadeOut && mode != Mode::FadeIn) return;
    if (startTime == 0) {
        startTime = now;
        return;
    }
    const double elapsed = now - startTime;
    if (mode == Mode::FadeOut) {
        // Also catches a fadeTime of 0 before the division below. With 0.1, an elapsed 0.025 gives
        // alpha 0.25 here and 0.75 on the way back.
        if (elapsed >= fadeTime) {
            SetAlpha(1);
            // Set before the actions run: one of them may call In, and its FadeIn must not be
            // overwritten by Sleep.
            mode = Mode::Sleep;
            RunActions(onFadeOutCompleteList);
        } else {
            SetAlpha(static_cast<float>(elapsed / fadeTime));
        }
    } else {
        if (elapsed >= fadeTime) {
            SetAlpha(0);
            mode = Mode::End;
            RunActions(onFadeInCompleteList);
        } else {
            SetAlpha(static_cast<float>(1.0 - elapsed / fadeTime));
        }
    }
}

void Fade::OnDestroy() {
    // Counted down however the overlay goes (its own end, or the engine's teardown), so that
    // IsFading never stays true for an overlay that no longer exists.
    if (counted_) {
        counted_ = false;
        --instanceCount;
    }
}
