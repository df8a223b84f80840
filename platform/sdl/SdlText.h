#pragma once
// Text through SDL_ttf with the DejaVu fonts: measurement for the UI's layout and cached
// white glyph-run textures that the front end tints when it draws them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/TextMeasure.h"

namespace platform {

class SdlText final : public engine::ITextMeasurer {
public:
    SdlText();
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Starts SDL_ttf and opens the regular and bold faces; false (with one error line) when
    // they cannot be read: text is then measured by estimate and not drawn.
    bool Init();
    void Shutdown();
    bool Ready() const { return ready_; }

    engine::Vec2 Measure(std::string_view utf8, float fontSize, bool bold = false) const override;
    float LineHeight(float fontSize, bool bold = false) const override;

    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // A white texture of the text, made once and kept while it is used; none when the text
    // is empty or no font is open.
    Run Render(SDL_Renderer* renderer, const std::string& utf8, float fontSize, bool bold);
    // Frees runs not drawn for a while; call once a frame.
    void EndFrame();
    void ReleaseTextures();

private:
    TTF_Font* Font(float fontSize, bool bold) const;

    bool ready_ = false;
    bool ttfStarted_ = false;
    std::string regularPath_, boldPath_;
    mutable std::map<int, TTF_Font*> fonts_;  // key: size * 2 + bold
    struct CachedRun {
        Run run;
        uint64_t lastFrame = 0;
    };
    std::map<std::tuple<std::string, int, bool>, CachedRun> runs_;
    // Widths of words and runs measured before: layout measures the same texts every frame.
    mutable std::map<std::tuple<std::string, int, bool>, engine::Vec2> measured_;
    uint64_t frame_ = 0;
    engine::FixedAdvanceTextMeasurer estimate_;
};

}  // namespace platform
