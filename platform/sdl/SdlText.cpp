/*
 * Opens DejaVu fonts through SDL_ttf on demand and serves both layout, which asks for sizes, and
 * drawing, which asks for textures. Fonts, sizes and textures are cached in three maps whose keys
 * round the font size the same way, so a text is measured and drawn with the same face. While
 * ready_ is false, sizes come from the estimator and Render gives an empty run. Render stamps each
 * run with the frame counter; EndFrame advances that counter and frees runs left unstamped.
 */
#include "platform/sdl/SdlText.h"

#include <cmath>
#include <filesystem>

#include "engine/log/Log.h"

namespace platform {

namespace {
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                 "/usr/local/share/fonts/dejavu/"};
// Rounds to the nearest whole size and keeps it at 4 or more: 13.6 and 14.2 share size 14, and 2
// becomes 4.
int SizeKey(float fontSize) { return std::max(4, static_cast<int>(std::lround(fontSize))); }
}  // namespace

SdlText::SdlText() = default;
SdlText::~SdlText() { Shutdown(); }

bool SdlText::Init() {
    if (ready_) return true;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            engine::log::Errorf("Text: SDL_ttf failed to start: {}", TTF_GetError());
            return false;
        }
        // Remembered so that Shutdown stops SDL_ttf only if it was started here.
        ttfStarted_ = true;
    }
    for (const char* dir : kFontDirs) {
        std::string regular = std::string(dir) + "DejaVuSans.ttf";
        std::string bold = std::string(dir) + "DejaVuSans-Bold.ttf";
        std::error_code ec;
        if (std::filesystem::exists(regular, ec)) {
            regularPath_ = regular;
            // Without a bold file, bold text is drawn with the regular face instead of failing to
            // open.
            boldPath_ = std::filesystem::exists(bold, ec) ? bold : regular;
            break;
        }
    }
    if (regularPath_.empty()) {
        engine::log::Error("Text: the DejaVu fonts were not found (package fonts-dejavu-core); texts will not show");
        return false;
    }
    ready_ = Font(24, false) != nullptr;
    if (!ready_) engine::log::Errorf("Text: cannot open {}: {}", regularPath_, TTF_GetError());
    return ready_;
}

// Must run while the renderer that made the textures still exists.
void SdlText::ReleaseTextures() {
    measured_.clear();
    for (auto& [key, cached] : runs_)
        if (cached.run.texture) SDL_DestroyTexture(cached.run.texture);
    runs_.clear();
}

void SdlText::Shutdown() {
    ReleaseTextures();
    // Fonts have to be closed before TTF_Quit.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    ready_ = false;
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

TTF_Font* SdlText::Font(float fontSize, bool bold) const {
    if (regularPath_.empty()) return nullptr;
    int size = SizeKey(fontSize);
    // Size 14 gives key 28 for regular and 29 for bold, so the two never collide.
    int key = size * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), size);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so the file is not tried again for each text.
    fonts_[key] = f;
    return f;
}

engine::Vec2 SdlText::Measure(std::string_view utf8, float fontSize, bool bold) const {
    TTF_Font* f = ready_ ? Font(fontSize, bold) : nullptr;
    if (!f) return estimate_.Measure(utf8, fontSize, bold);
    if (utf8.empty()) return {0, LineHeight(fontSize, bold)};
    auto key = std::make_tuple(std::string(utf8), SizeKey(fontSize), bold);
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    int w = 0, h = 0;
    // The key's string is used because a string_view need not end in a zero byte.
    if (TTF_SizeUTF8(f, std::get<0>(key).c_str(), &w, &h) != 0) return estimate_.Measure(utf8, fontSize, bold);
    // Bounded, so a counter that shows a new number every frame cannot grow it for ever.
    if (measured_.size() > 4096) measured_.clear();
    return measured_[key] = engine::Vec2{float(w), float(h)};
}

float SdlText::LineHeight(float fontSize, bool bold) const {
    TTF_Font* f = ready_ ? Font(fontSize, bold) : nullptr;
    if (!f) return estimate_.LineHeight(fontSize, bold);
    return float(TTF_FontLineSkip(f));
}

SdlText::Run SdlText::Render(SDL_Renderer* renderer, const std::string& utf8, float fontSize, bool bold) {
    if (utf8.empty() || !ready_) return {};
    auto key = std::make_tuple(utf8, SizeKey(fontSize), bold);
    if (auto it = runs_.find(key); it != runs_.end()) {
        it->second.lastFrame = frame_;
        return it->second.run;
    }
    Run run;
    if (TTF_Font* f = Font(fontSize, bold)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            run.texture = SDL_CreateTextureFromSurface(renderer, s);
            run.width = s->w;
            run.height = s->h;
            if (run.texture) SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
    }
    // The cache owns the texture and the caller gets a bare pointer, so ask again each frame. A
    // failed run is stored as well, which avoids repeating the attempt.
    runs_[key] = {run, frame_};
    return run;
}

void SdlText::EndFrame() {
    ++frame_;
    // Texts not drawn for two seconds' worth of frames go; counters that tick every frame
    // would otherwise fill the cache.
    for (auto it = runs_.begin(); it != runs_.end();) {
        // A run last drawn in frame 10 survives frame 130 and goes in frame 131.
        if (frame_ - it->second.lastFrame > 120) {
            if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
