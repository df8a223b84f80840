#pragma once
// A short full-screen fade to a colour and back, timed on real time so that it runs the same
// at any game speed (and while the game is stopped). Each fade is its own overlay object that
// survives scene loads and blocks touches to the UI beneath it while it exists.
//
//   Fade::OutIn()->AddOnFadeOutComplete([](Fade&) { /* the screen is dark: swap scenes */ });
//
// A fade runs Wait (made) -> FadeOut (fadeTime to full colour) -> Sleep (fade-out actions run)
// -> FadeIn (fadeTime back to clear) -> End (fade-in actions run; the overlay goes a frame
// later). Each half's clock starts on the frame after the half begins.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

class Fade : public engine::Component {
public:
    enum class Mode : int32_t { FadeIn = 0, FadeOut = 1, Sleep = 2, Wait = 3, End = 4 };
    using Action = std::function<void(Fade&)>;

    static constexpr const char* ObjectName = "~Fade";
    static constexpr const char* ImageName = "~Fade_Image";
    static constexpr int SortingOrder = 100;

    // A new overlay, fading out from now.
    static Fade* Out();
    // A new overlay that fades out and, first thing once dark, fades in again.
    static Fade* OutIn();
    // Whether any overlay exists.
    static bool IsFading();
    static int32_t InstanceCount() { return instanceCount; }

    // An OutIn fade that loads the scene alone at the moment of full darkness.
    static Fade* LoadScene(const std::string& sceneName);
    // The same for the active scene, loaded again.
    static Fade* ReloadScene();

    // Restarts this overlay's clock, fading in.
    Fade* In();
    Fade* AddOnFadeOutComplete(Action action);
    Fade* AddOnFadeInComplete(Action action);
    Fade* SetFadeTime(float seconds);
    // The tint (its alpha is not used: the fade drives the alpha).
    Fade* SetColor(engine::Color c);

    Mode GetMode() const { return mode; }
    // The overlay's current opacity.
    float Alpha() const;

    // The overlay's parts and state.
    engine::Handle<engine::RawImage> rawImage;
    float fadeTime = 0.1f;
    engine::Color color = engine::Color(0, 0, 0, 1);
    double startTime = 0;  // real seconds; 0: start the clock at the next frame
    Mode mode = Mode::Wait;
    std::vector<Action> onFadeOutCompleteList;
    std::vector<Action> onFadeInCompleteList;
    engine::TextureRef texture2D;

    // Back to no overlays counted (tests; an engine's teardown already counts its own down).
    static void ResetForTests() { instanceCount = 0; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetAlpha(float a);
    void RunActions(std::vector<Action>& list);

    static inline int32_t instanceCount = 0;
    bool counted_ = false;
};
