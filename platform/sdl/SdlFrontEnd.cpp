/*
 * Runs the desktop side of an engine: it opens a window or an offscreen surface, turns SDL events
 * into engine input, and paints cameras and 2D lists. Init must succeed before input or drawing
 * does anything; after that the loop alternates PumpInput and Draw. A frame goes through one
 * fixed-size screen texture: cameras with their own texture come first, then screen cameras, then
 * the UI and overlays, and lastly a letterboxed copy to the window. The Impl struct holds the SDL
 * objects and the texture caches, and Shutdown releases them in dependency order, also when Init
 * fails halfway.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderService.h"
#include "engine/render/SceneProjector.h"
#include "engine/render/SoftwareRaster.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/UiDrawList.h"

namespace platform {

namespace {

SDL_Color ToSdl(engine::Color c) {
    engine::Rgba8 b = engine::Rgba8::From(c);
    return {b.r, b.g, b.b, b.a};
}

// Letters, digits and F1 to F12 are mapped by offset, which relies on both enums keeping those
// runs contiguous: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2. Keys without an entry
// become None, which PumpInput drops.
engine::KeyCode MapKey(SDL_Keycode k) {
    using engine::KeyCode;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        // Left and right modifiers share one engine key. With both Shifts held, letting go of
        // either one feeds a key-up for LeftShift.
        case SDLK_LSHIFT: case SDLK_RSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: case SDLK_RCTRL: return KeyCode::LeftControl;
        default: return KeyCode::None;
    }
}

class SdlUrlOpener final : public engine::IUrlOpener {
public:
    bool headless = false;
    // The address is logged before the headless test, so a run without a window still shows what
    // would have been opened. A failure to open is a warning and is not reported to the caller.
    void Open(const std::string& url) override {
        engine::log::Infof("Open URL: {}", url);
        if (!headless && SDL_OpenURL(url.c_str()) != 0) engine::log::Warningf("Could not open {}: {}", url, SDL_GetError());
    }
};

}  // namespace

// State is shared by the drawing helpers below: SetTarget records the size of the surface being
// drawn, and the coordinate flips depend on it. The buffers for triangles, vertices and lists live
// here so that their storage is reused from frame to frame.
struct SdlFrontEnd::Impl {
    bool headless = false;
    bool ready = false;
    // Separate from ready because SDL can be running while a later step of Init fails; Shutdown
    // uses this flag to decide on SDL_Quit.
    bool sdlStarted = false;
    std::string startError;
    int width = 540, height = 960;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;   // headless target
    SDL_Texture* screen = nullptr;    // the game's screen, letterboxed into the window
    SdlText text;
    // Stands in for the real font measurer while text is not ready, so layout code still gets
    // sizes.
    engine::FixedAdvanceTextMeasurer estimate;
    // The engine last given to Attach. It is not owned and may already be gone, so Shutdown
    // compares this pointer with the current engine before using it.
    engine::Engine* attached = nullptr;
    SdlUrlOpener urlOpener;
    // Has a meaning only while fingerDown is set; the value 0 by itself does not mean that no
    // finger is down.
    SDL_FingerID finger = 0;
    bool fingerDown = false;

    // The SDL copy of an engine texture. The weak reference lets Sweep notice that the engine's
    // texture has died without keeping it alive, and version tells TextureFor when the pixels need
    // uploading again.
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        std::weak_ptr<engine::Texture> source;
    };
    std::map<uint64_t, CachedTexture> textures;
    struct CachedTarget {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<engine::RenderTexture> source;
    };
    std::map<uint64_t, CachedTarget> targets;

    std::vector<engine::ScreenTriangle> triangles;
    // Without a GPU, triangles are filled by our own rasteriser into this buffer and uploaded
    // once per target: far cheaper than the renderer's general geometry path.
    bool softwareRaster = false;
    engine::PixelBuffer cpu;
    std::map<std::pair<int, int>, SDL_Texture*> uploads;  // streaming textures by size
    std::vector<SDL_Vertex> vertices;
    engine::DrawList2D list;
    engine::DrawList2D overlays;
    std::vector<SDL_Rect> clips;
    SDL_Texture* currentTarget = nullptr;
    // Size of the surface now being drawn, kept by SetTarget. ToRaster and DrawCamera flip y with
    // targetH, so a stale value would shift everything vertically.
    int targetW = 540, targetH = 960;

    SDL_Texture* TextureFor(const engine::TextureRef& t);
    SDL_Texture* TargetFor(const engine::RenderTextureRef& t);
    void Sweep();
    void SetTarget(SDL_Texture* tex, int w, int h);
    void DrawCamera(const engine::Camera& cam, engine::RenderService& rs);
    void DrawCamerasCpu(const std::vector<engine::Camera*>& cams, engine::RenderService& rs, int w, int h, engine::Rgba8 clear);
    SDL_Texture* UploadFor(int w, int h);
    void Draw2D(const engine::DrawList2D& list);
    void DrawText(const engine::DrawCommand2D& c);
    // Engine rectangles count y up from the bottom, SDL counts down from the top. On a 960-high
    // target, a rect with y 100 and height 50 gets its top edge at 960 - 100 - 50 = 810.
    SDL_FRect ToRaster(engine::Rect r) const { return {r.x, float(targetH) - r.y - r.height, r.width, r.height}; }
    SDL_Rect Letterbox(int outW, int outH) const;
    engine::Vec2 WindowToScreen(float wx, float wy) const;
};

namespace {
// A variable that exists but is empty counts as unset.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
// Whether there is a display to try (or a video driver asked for by name): without one, SDL's
// probing only prints the complaints of the display libraries.
bool DisplayNamed() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }
// Whether the video driver SDL picked puts windows on a screen, or was asked for by name.
bool VideoDriverShows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}
}  // namespace

SdlFrontEnd::SdlFrontEnd() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs for deleting it. Shutdown
// can run twice without harm, so an earlier explicit call is fine.
SdlFrontEnd::~SdlFrontEnd() { Shutdown(); }

bool SdlFrontEnd::Headless() const { return impl_->headless; }
// Init sets this flag from the renderer it gets, so a forced choice has to be made after Init to
// last.
void SdlFrontEnd::SetOwnRasterizer(bool on) { impl_->softwareRaster = on; }
bool SdlFrontEnd::OwnRasterizer() const { return impl_->softwareRaster; }
int SdlFrontEnd::Width() const { return impl_->width; }
int SdlFrontEnd::Height() const { return impl_->height; }
const std::string& SdlFrontEnd::StartError() const { return impl_->startError; }

// Returns the same measurer that DrawText wraps with once fonts are loaded, so layout and drawing
// agree on widths. The result can change from the estimate to real text after Init, so a reference
// should not be held across it.
const engine::ITextMeasurer& SdlFrontEnd::TextMeasurer() const {
    if (impl_->text.Ready()) return impl_->text;
    return impl_->estimate;
}

bool SdlFrontEnd::Init(bool headless, int width, int height) {
    Impl& m = *impl_;
    // A second call while running returns true and ignores its arguments; changing the size or the
    // headless mode takes a Shutdown first.
    if (m.ready) return true;
    m.headless = headless;
    m.startError.clear();
    // Zero or negative sizes become 1, since surfaces and textures cannot be made with an empty
    // size.
    m.width = std::max(1, width);
    m.height = std::max(1, height);
    // Selects linear filtering. The hint is read when a texture is created, so it has to be set
    // before the screen texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Stops SDL from making touch events out of the mouse, which would feed one click twice: as a
    // button and as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Headless runs still take events (a test can push them, and a terminal's Ctrl-C arrives as
    // a quit event), only without a window.
    if (!headless && !DisplayNamed()) {
        m.startError = "no display to show it on; DISPLAY and WAYLAND_DISPLAY are unset";
        return false;
    }
    Uint32 subsystems = headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_Init(subsystems) != 0) {
        m.startError = std::string("SDL failed to start: ") + SDL_GetError();
        return false;
    }
    // Set before any later step can fail, so that Shutdown on those paths matches this SDL_Init
    // with SDL_Quit.
    m.sdlStarted = true;
    if (!headless && !VideoDriverShows()) {
        // Without a display SDL falls back on a driver that draws nowhere; a window nobody can
        // see is no window. (Asked for by name, such a driver is the caller's choice.)
        m.startError = std::string("no display to show it on; SDL found only its '") + SDL_GetCurrentVideoDriver() +
                       "' driver";
        // The message is built before this call because the driver's name is gone once SDL has
        // quit. Shutdown leaves startError alone, so the caller can still read it.
        Shutdown();
        return false;
    }
    if (headless) {
        m.surface = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_RGBA32);
        // Without a surface the renderer stays null, and both failures end in the shared check
        // below.
        m.renderer = m.surface ? SDL_CreateSoftwareRenderer(m.surface) : nullptr;
    } else {
        m.window = SDL_CreateWindow(engine::Application::Settings().productName.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, m.width, m.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (m.window) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
            if (engine::Application::Settings().vSyncCount > 0) flags |= SDL_RENDERER_PRESENTVSYNC;
            m.renderer = SDL_CreateRenderer(m.window, -1, flags);
            // Falls back to SDL's software renderer when no accelerated one can be made. Target
            // textures are required either way, because the game draws into a texture and not
            // straight into the window.
            if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            // A quarter of the game's size: 540 x 960 gives a minimum of 135 x 240.
            SDL_SetWindowMinimumSize(m.window, m.width / 4, m.height / 4);
        }
    }
    if (!m.renderer) {
        m.startError = std::string(m.window || headless ? "no renderer: " : "no window: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    // Fixed at the game's size whatever the window does, so resizing changes just the final copy
    // and not the layout or the screenshots.
    m.screen = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, m.width, m.height);
    if (!m.screen) {
        m.startError = std::string("cannot make the screen target: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Picks the span filler when there is no GPU, be it by headless mode or by the software
    // fallback above. If the renderer info cannot be read, SDL's geometry call is used.
    m.softwareRaster = headless || (SDL_GetRendererInfo(m.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
    IMG_Init(IMG_INIT_PNG);
    m.text.Init();
    m.urlOpener.headless = headless;
    // Hands out the address of a member, so Shutdown has to withdraw it before Impl is destroyed.
    engine::Application::SetUrlOpener(&m.urlOpener);
    m.ready = true;
    // With no engine yet, attaching is left to the first Draw that finds one.
    if (engine::Engine::HasCurrent()) Attach(engine::Engine::Current());
    return true;
}

void SdlFrontEnd::Attach(engine::Engine& engine) {
    Impl& m = *impl_;
    m.attached = &engine;
    engine.GetService<engine::RenderService>().SetBackend(this);
    engine::Screen::SetSize(m.width, m.height);
}

void SdlFrontEnd::Shutdown() {
    Impl& m = *impl_;
    // Compares addresses before touching attached, because the engine may have been destroyed or
    // replaced since. The backend is then cleared only if it is still this object, so another one
    // installed later stays in place.
    if (m.attached && engine::Engine::HasCurrent() && &engine::Engine::Current() == m.attached) {
        auto& rs = m.attached->GetService<engine::RenderService>();
        if (rs.Backend() == this) rs.SetBackend(nullptr);
    }
    m.attached = nullptr;
    if (m.ready) engine::Application::SetUrlOpener(nullptr);
    m.text.Shutdown();
    // Textures belong to the renderer and go before it; destroying the renderer first would free
    // them and leave the pointers here dangling. The renderer in turn goes before the surface or
    // window it draws on.
    for (auto& [id, t] : m.textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    m.textures.clear();
    for (auto& [id, t] : m.targets)
        if (t.texture) SDL_DestroyTexture(t.texture);
    m.targets.clear();
    for (auto& [size, t] : m.uploads)
        if (t) SDL_DestroyTexture(t);
    m.uploads.clear();
    if (m.screen) SDL_DestroyTexture(m.screen);
    m.screen = nullptr;
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    m.renderer = nullptr;
    if (m.surface) SDL_FreeSurface(m.surface);
    m.surface = nullptr;
    if (m.window) SDL_DestroyWindow(m.window);
    m.window = nullptr;
    // IMG_Init and the opener are set up just before ready is set, so a failed Init skips both of
    // these undo steps.
    if (m.ready) IMG_Quit();
    if (m.sdlStarted) SDL_Quit();
    m.sdlStarted = false;
    m.ready = false;
}

SDL_Rect SdlFrontEnd::Impl::Letterbox(int outW, int outH) const {
    IntRect r = platform::Letterbox(outW, outH, width, height);
    return {r.x, r.y, r.w, r.h};
}

engine::Vec2 SdlFrontEnd::Impl::WindowToScreen(float wx, float wy) const {
    int ww = width, wh = height;
    // Mouse events come in window units, so this asks for the window size and not the renderer's
    // output size, which can be larger on a high-density display. Headless, the game's own size is
    // used.
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    return platform::WindowToScreen({wx, wy}, ww, wh, width, height);
}

void SdlFrontEnd::PumpInput() {
    Impl& m = *impl_;
    if (!m.ready) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine::Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Key and button releases that happen while another window has focus do
                        // not arrive here; without this, held keys would stay down after
                        // returning.
                        engine::Input::FeedReleaseAll();
                        // Minimising often brings a focus loss too, so the test keeps the second
                        // event from pausing again. The resume cases below are guarded the same
                        // way.
                        if (!engine::Application::IsPaused()) engine::Application::SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (engine::Application::IsPaused()) engine::Application::SetPaused(false);
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEMOTION:
                // SDL also makes mouse events out of touches. They are skipped here because the
                // finger cases already feed them.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                engine::Input::FeedPointerMove(m.WindowToScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Left is 0 and right is 1; the middle button and any extra ones share 2.
                int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                engine::Vec2 p = m.WindowToScreen(float(e.button.x), float(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN) engine::Input::FeedPointerDown(p, button);
                else engine::Input::FeedPointerUp(p, button);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down drives the primary pointer until it lifts.
                if (e.type == SDL_FINGERDOWN && !m.fingerDown) {
                    m.fingerDown = true;
                    m.finger = e.tfinger.fingerId;
                }
                // Example: finger 7 goes down and leads, finger 9 goes down and is ignored, 7
                // lifts and ends the press. Finger 9 stays ignored after that until a new
                // finger-down event arrives.
                if (!m.fingerDown || e.tfinger.fingerId != m.finger) break;
                int ww = m.width, wh = m.height;
                if (m.window) SDL_GetWindowSize(m.window, &ww, &wh);
                // SDL gives finger positions as fractions of the window from 0 to 1. Scaling them
                // to window units first lets them share the mouse's conversion: 0.5 across a
                // 540-wide window is 270.
                engine::Vec2 p = m.WindowToScreen(e.tfinger.x * ww, e.tfinger.y * wh);
                if (e.type == SDL_FINGERDOWN) engine::Input::FeedPointerDown(p);
                else if (e.type == SDL_FINGERMOTION) engine::Input::FeedPointerMove(p);
                else {
                    engine::Input::FeedPointerUp(p);
                    m.fingerDown = false;
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The system's auto-repeat sends further key-downs for a held key; the engine is
                // fed just the first press and the release.
                if (e.key.repeat) break;
                engine::KeyCode k = MapKey(e.key.keysym.sym);
                if (k == engine::KeyCode::None) break;
                if (e.type == SDL_KEYDOWN) engine::Input::FeedKeyDown(k);
                else engine::Input::FeedKeyUp(k);
                break;
            }
            case SDL_APP_WILLENTERBACKGROUND:
                if (!engine::Application::IsPaused()) engine::Application::SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (engine::Application::IsPaused()) engine::Application::SetPaused(false);
                break;
            default: break;
        }
    }
}

SDL_Texture* SdlFrontEnd::Impl::TextureFor(const engine::TextureRef& t) {
    if (!t) return nullptr;
    // The lookup creates an empty entry. If texture creation fails it stays with no source, which
    // counts as expired, so the next Sweep removes it.
    CachedTexture& c = textures[t->Id()];
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->Width(), t->Height());
        if (!c.texture) return nullptr;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.version = 0;
        c.source = t;
    }
    if (c.version != t->Version()) {
        // Uploads the whole image when the version has moved on, and not on other draws. Rows are
        // taken as tightly packed, 4 bytes per pixel.
        SDL_UpdateTexture(c.texture, nullptr, t->Pixels().data(), t->Width() * 4);
        c.version = t->Version();
    }
    return c.texture;
}

SDL_Texture* SdlFrontEnd::Impl::TargetFor(const engine::RenderTextureRef& t) {
    if (!t) return nullptr;
    CachedTarget& c = targets[t->Id()];
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, t->Width(), t->Height());
        if (!c.texture) {
            engine::log::Errorf("Front end: cannot make a {}x{} render texture: {}", t->Width(), t->Height(), SDL_GetError());
            targets.erase(t->Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.source = t;
        // A new target starts clear, not with whatever memory held.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, c.texture);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Draw2D can reach this halfway through drawing the screen, when a command shows a render
        // texture that has no SDL copy yet. Without restoring the target, the rest of the UI would
        // land in the new texture.
        SDL_SetRenderTarget(renderer, previous);
    }
    return c.texture;
}

// Drops SDL copies whose engine object no longer exists. DrawFrame runs it before drawing, so no
// pointer fetched during the frame is destroyed under it.
void SdlFrontEnd::Impl::Sweep() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
        } else ++it;
    }
    for (auto it = targets.begin(); it != targets.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = targets.erase(it);
        } else ++it;
    }
}

// Frees one target at once instead of waiting for the next Sweep. Unknown ids are ignored, which
// covers textures that were never drawn.
void SdlFrontEnd::ReleaseRenderTexture(uint64_t id) {
    auto it = impl_->targets.find(id);
    if (it == impl_->targets.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    impl_->targets.erase(it);
}

// Switches the surface and the recorded size together; calling SDL_SetRenderTarget alone would
// leave targetH wrong for the y flips.
void SdlFrontEnd::Impl::SetTarget(SDL_Texture* tex, int w, int h) {
    SDL_SetRenderTarget(renderer, tex);
    SDL_RenderSetClipRect(renderer, nullptr);
    currentTarget = tex;
    targetW = w;
    targetH = h;
}

// Draws one camera through SDL's geometry call into the target chosen by SetTarget. The clip keeps
// its triangles inside its own viewport, so several cameras can share a target.
void SdlFrontEnd::Impl::DrawCamera(const engine::Camera& cam, engine::RenderService& rs) {
    engine::Rect pr = cam.PixelRect();
    SDL_Rect vp{int(pr.x), int(targetH - pr.y - pr.height), int(pr.width), int(pr.height)};
    SDL_RenderSetClipRect(renderer, &vp);
    if (cam.clearFlags == engine::CameraClearFlags::SolidColor) {
        SDL_Color c = ToSdl(cam.backgroundColor);
        // The background replaces what is there, alpha included; blended, a half-transparent
        // colour would mix with the old picture. Blending is turned back on afterwards because the
        // 2D rectangles count on it.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &vp);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    engine::ProjectScene(cam, rs.Renderers(), rs.MainLight(), triangles);
    vertices.resize(triangles.size() * 3);
    size_t v = 0;
    for (const auto& t : triangles) {
        SDL_Color c{t.color.r, t.color.g, t.color.b, t.color.a};
        // Vertices are written out three per triangle without an index list. The colour is the
        // same at all three corners and the texture coordinates are unused.
        for (int k = 0; k < 3; ++k) vertices[v++] = SDL_Vertex{{t.p[k].x, t.p[k].y}, c, {0, 0}};
    }
    if (!vertices.empty()) SDL_RenderGeometry(renderer, nullptr, vertices.data(), int(vertices.size()), nullptr, 0);
    SDL_RenderSetClipRect(renderer, nullptr);
}

SDL_Texture* SdlFrontEnd::Impl::UploadFor(int w, int h) {
    // A reference into the map, so the new texture is stored as it is made. A failed creation
    // leaves null behind and is tried again at the next call.
    SDL_Texture*& t = uploads[{w, h}];
    if (!t) {
        t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        // The finished buffer replaces the target's pixels, alpha included, instead of mixing with
        // them.
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    return t;
}

// Draws all cameras of one target into a single memory buffer and uploads it once, however many
// cameras there are. The caller must have bound a target of the same w and h, since the final copy
// stretches over all of it.
void SdlFrontEnd::Impl::DrawCamerasCpu(const std::vector<engine::Camera*>& cams, engine::RenderService& rs, int w, int h,
                                       engine::Rgba8 clear) {
    cpu.Resize(w, h);
    // The first camera usually clears the whole target itself.
    bool covered = !cams.empty() && cams.front()->clearFlags == engine::CameraClearFlags::SolidColor &&
                   cams.front()->rect == engine::Rect(0, 0, 1, 1);
    // Skipping the fill saves touching each pixel twice. With no cameras, or a first one that
    // covers part of the target or does not clear, the old contents of the buffer would otherwise
    // show through.
    if (!covered) cpu.Fill(clear, {0, 0, float(w), float(h)});
    for (const engine::Camera* cam : cams) {
        engine::Rect pr = cam->PixelRect();
        engine::Rect vp{pr.x, float(h) - pr.y - pr.height, pr.width, pr.height};
        if (cam->clearFlags == engine::CameraClearFlags::SolidColor) cpu.Fill(engine::Rgba8::From(cam->backgroundColor), vp);
        engine::ProjectScene(*cam, rs.Renderers(), rs.MainLight(), triangles);
        engine::RasterizeTriangles(triangles, cpu, vp);
    }
    if (SDL_Texture* up = UploadFor(w, h)) {
        // The pitch is 4 bytes per pixel with no padding, so 2160 bytes a row at a width of 540.
        SDL_UpdateTexture(up, nullptr, cpu.pixels.data(), w * 4);
        SDL_RenderCopy(renderer, up, nullptr, nullptr);
    }
}

// Works in three passes: split the runs into words, pack the words into lines, then place and draw
// the lines by alignment. Each pass uses the same font size and weight, so measured and drawn
// widths match.
void SdlFrontEnd::Impl::DrawText(const engine::DrawCommand2D& c) {
    if (c.runs.empty()) return;
    // Break the runs into words (keeping their colours), then fill lines greedily.
    struct Word {
        std::string text;
        engine::Color color;
        bool newline = false;
    };
    std::vector<Word> words;
    for (const auto& run : c.runs) {
        std::string cur;
        for (char ch : run.text) {
            if (ch == '\n') {
                if (!cur.empty()) words.push_back({cur, run.color});
                cur.clear();
                words.push_back({"", run.color, true});
            } else {
                cur += ch;
                // A space stays at the end of its word, so "go on" becomes "go " and "on". Joining
                // the words again gives back the original text without any bookkeeping for gaps.
                if (ch == ' ') {
                    words.push_back({cur, run.color});
                    cur.clear();
                }
            }
        }
        if (!cur.empty()) words.push_back({cur, run.color});
    }
    struct Segment {
        std::string text;
        engine::Color color;
        float width;
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0;
    };
    // Begins with one line so that lines.back() is valid for the first word. A newline adds
    // another, so blank lines keep their height.
    std::vector<Line> lines(1);
    for (auto& w : words) {
        if (w.newline) {
            lines.emplace_back();
            continue;
        }
        float ww = text.Measure(w.text, c.fontSize, c.bold).x;
        Line& line = lines.back();
        // Example: in a 100-wide rect with 80 used, a word of 25 makes 105, more than 100.5, and
        // moves down. The half pixel absorbs rounding in the measurements. A word too wide for the
        // rect stays on an empty line, because breaking there would gain nothing.
        if (c.wrap && line.width > 0 && line.width + ww > c.rect.width + 0.5f) {
            lines.emplace_back();
            // A space that starts a wrapped line adds nothing.
        }
        // Fetched again because emplace_back may have moved the lines, which would leave the
        // earlier reference dangling.
        Line& target = lines.back();
        if (!target.segments.empty() && target.segments.back().color == w.color) {
            target.segments.back().text += w.text;
            // Neighbouring words of one colour become one segment, measured as a whole, since the
            // width of joined text can differ from the sum of its parts. It also means fewer
            // pieces to draw.
            target.segments.back().width = text.Measure(target.segments.back().text, c.fontSize, c.bold).x;
        } else {
            target.segments.push_back({w.text, w.color, ww});
        }
        target.width = 0;
        for (auto& s : target.segments) target.width += s.width;
    }
    float lineH = text.LineHeight(c.fontSize, c.bold) * c.lineSpacing;
    float total = lineH * lines.size();
    SDL_FRect r = ToRaster(c.rect);
    float y = r.y;
    // Text taller than its rect gives a negative offset here and spills equally above and below.
    // With height 100 and total 60, it starts 20 down.
    if (c.vAlign == engine::TextVAlign::Middle) y = r.y + (r.h - total) / 2;
    else if (c.vAlign == engine::TextVAlign::Bottom) y = r.y + r.h - total;
    for (auto& line : lines) {
        float x = r.x;
        if (c.hAlign == engine::TextHAlign::Center) x = r.x + (r.w - line.width) / 2;
        else if (c.hAlign == engine::TextHAlign::Right) x = r.x + r.w - line.width;
        for (auto& s : line.segments) {
            SdlText::Run run = text.Render(renderer, s.text, c.fontSize, c.bold);
            if (run.texture) {
                SDL_Color col = ToSdl(s.color);
                // The colour is applied while copying and is not passed to Render, so it must be
                // set before each copy.
                SDL_SetTextureColorMod(run.texture, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(run.texture, col.a);
                // Rounded to whole pixels, as linear filtering would blur glyphs placed between
                // them. The unrounded x is what advances, so rounding errors do not add up along
                // the line.
                SDL_FRect dst{std::round(x), std::round(y + (lineH - run.height) / 2), float(run.width), float(run.height)};
                SDL_RenderCopyF(renderer, run.texture, nullptr, &dst);
            }
            x += s.width;
        }
        y += lineH;
    }
}

// Plays the commands in list order, later ones on top. Clip commands act on what follows them, and
// the stack starts empty and is dropped at the end, so an unclosed clip does not leak into the
// next list.
void SdlFrontEnd::Impl::Draw2D(const engine::DrawList2D& dl) {
    clips.clear();
    for (const auto& c : dl.Commands()) {
        using K = engine::DrawCommand2D::Kind;
        switch (c.kind) {
            case K::Rect: {
                SDL_Color col = ToSdl(c.color);
                if (col.a == 0) break;
                SDL_FRect r = ToRaster(c.rect);
                SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
                SDL_RenderFillRectF(renderer, &r);
                break;
            }
            case K::Sprite:
            case K::RenderTexture: {
                SDL_Texture* tex = nullptr;
                // In texture pixels; uv then picks a fraction of it. For a src 100 high starting
                // at row 0, uv.y 0 and uv.height 0.25 give row 75 and 25 rows: the bottom quarter.
                engine::Rect src;
                if (c.kind == K::Sprite) {
                    if (!c.sprite || !c.sprite->texture) break;
                    tex = TextureFor(c.sprite->texture);
                    src = c.sprite->rect;
                } else {
                    if (!c.renderTexture) break;
                    tex = TargetFor(c.renderTexture);
                    src = {0, 0, float(c.renderTexture->Width()), float(c.renderTexture->Height())};
                }
                if (!tex) break;
                SDL_Color col = ToSdl(c.color);
                if (col.a == 0) break;
                // The tint stays on the texture, which is cached and shared between commands, so
                // it is set for each draw, even for plain white.
                SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(tex, col.a);
                // uv's v runs from the bottom; texture rows from the top.
                SDL_Rect s{int(std::lround(src.x + c.uv.x * src.width)),
                           int(std::lround(src.y + (1 - c.uv.y - c.uv.height) * src.height)),
                           std::max(1, int(std::lround(c.uv.width * src.width))),
                           std::max(1, int(std::lround(c.uv.height * src.height)))};
                SDL_FRect d = ToRaster(c.rect);
                // SDL turns clockwise for positive angles, hence the minus sign; a null centre
                // turns about the middle of the destination.
                if (c.rotation != 0) SDL_RenderCopyExF(renderer, tex, &s, &d, -c.rotation, nullptr, SDL_FLIP_NONE);
                else SDL_RenderCopyF(renderer, tex, &s, &d);
                break;
            }
            case K::Text: DrawText(c); break;
            case K::PushClip: {
                SDL_FRect f = ToRaster(c.rect);
                SDL_Rect r{int(std::floor(f.x)), int(std::floor(f.y)), int(std::ceil(f.w)), int(std::ceil(f.h))};
                if (!clips.empty()) {
                    // A nested clip can only shrink the area. If the two do not overlap, an empty
                    // rect goes on the stack, so deeper clips stay empty as well.
                    SDL_Rect both;
                    if (!SDL_IntersectRect(&clips.back(), &r, &both)) both = {0, 0, 0, 0};
                    r = both;
                }
                clips.push_back(r);
                // An empty clip would mean "no clip" to SDL; clip to a point off-screen instead.
                SDL_Rect applied = r.w > 0 && r.h > 0 ? r : SDL_Rect{-10, -10, 1, 1};
                SDL_RenderSetClipRect(renderer, &applied);
                break;
            }
            case K::PopClip: {
                // Stored clips are already intersected with their parents, so going back needs
                // just the one now on top. A pop without a push is ignored.
                if (!clips.empty()) clips.pop_back();
                if (clips.empty()) SDL_RenderSetClipRect(renderer, nullptr);
                else {
                    SDL_Rect applied = clips.back().w > 0 && clips.back().h > 0 ? clips.back() : SDL_Rect{-10, -10, 1, 1};
                    SDL_RenderSetClipRect(renderer, &applied);
                }
                break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Draws one whole frame for the given engine. The 3D picture has to come before the 2D lists,
// which are laid over it, and nothing is drawn before Init has succeeded.
void SdlFrontEnd::DrawFrame(engine::Engine& engine) {
    Impl& m = *impl_;
    if (!m.ready) return;
    auto& rs = engine.GetService<engine::RenderService>();
    m.Sweep();
    auto cameras = engine::Camera::AllCameras();
    // Cameras that draw into textures first, so that this frame's UI shows this frame's picture.
    if (m.softwareRaster) {
        // Every camera of one texture, in depth order, into one buffer.
        std::map<uint64_t, std::vector<engine::Camera*>> byTarget;
        // Keeps targets in the order their first camera appears; walking the map alone would go by
        // id instead.
        std::vector<uint64_t> order;
        for (engine::Camera* cam : cameras) {
            if (!cam->targetTexture) continue;
            auto& list = byTarget[cam->targetTexture->Id()];
            if (list.empty()) order.push_back(cam->targetTexture->Id());
            list.push_back(cam);
        }
        for (uint64_t id : order) {
            const auto& list = byTarget[id];
            const auto& rt = list.front()->targetTexture;
            if (SDL_Texture* t = m.TargetFor(rt)) {
                m.SetTarget(t, rt->Width(), rt->Height());
                // Texture targets start fully transparent, so the UI can show them over other
                // content, while the screen below starts as opaque black.
                m.DrawCamerasCpu(list, rs, rt->Width(), rt->Height(), {0, 0, 0, 0});
            }
        }
        m.SetTarget(m.screen, m.width, m.height);
        std::vector<engine::Camera*> screenCams;
        for (engine::Camera* cam : cameras)
            if (!cam->targetTexture) screenCams.push_back(cam);
        m.DrawCamerasCpu(screenCams, rs, m.width, m.height, {0, 0, 0, 255});
    } else {
        for (engine::Camera* cam : cameras) {
            if (!cam->targetTexture) continue;
            if (SDL_Texture* t = m.TargetFor(cam->targetTexture)) {
                m.SetTarget(t, cam->targetTexture->Width(), cam->targetTexture->Height());
                m.DrawCamera(*cam, rs);
            }
        }
        m.SetTarget(m.screen, m.width, m.height);
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        for (engine::Camera* cam : cameras)
            if (!cam->targetTexture) m.DrawCamera(*cam, rs);
    }
    m.list.Clear();
    // The UI goes down first and the engine's overlays are drawn over it.
    CollectUi(m.list);
    m.Draw2D(m.list);
    rs.CollectOverlays(m.overlays);
    m.Draw2D(m.overlays);
    m.text.EndFrame();

    // Present: the screen letterboxed into the window. Headless, the screen texture is the
    // picture (screenshots read it), so there is nothing to present.
    SDL_SetRenderTarget(m.renderer, nullptr);
    m.currentTarget = nullptr;
    if (m.headless) return;
    int outW = m.width, outH = m.height;
    // Asks for real output pixels, which follow window resizing and can exceed the window's own
    // units on a high-density display.
    SDL_GetRendererOutputSize(m.renderer, &outW, &outH);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    // Clears the bars beside or above the picture, which the letterboxed copy does not cover.
    SDL_RenderClear(m.renderer);
    SDL_Rect lb = m.Letterbox(outW, outH);
    SDL_RenderCopy(m.renderer, m.screen, nullptr, &lb);
    SDL_RenderPresent(m.renderer);
}

void SdlFrontEnd::Draw() {
    if (!impl_->ready || !engine::Engine::HasCurrent()) return;
    engine::Engine& e = engine::Engine::Current();
    // Catches an engine created after Init or swapped for a new one, so that it gets its backend
    // and screen size before its first frame.
    if (impl_->attached != &e) Attach(e);
    DrawFrame(e);
}

// Reads the screen texture and not the window, so the picture has the game's size and no letterbox
// bars, and works headless too.
bool SdlFrontEnd::SaveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    if (!m.ready) {
        engine::log::Errorf("Screenshot {} not written: the front end is not running", path);
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        engine::log::Errorf("Screenshot {} not written: {}", path, SDL_GetError());
        return false;
    }
    // Pixels are read from the bound target, and DrawFrame leaves the window or surface bound.
    // Without this switch the shot would miss the game's screen texture.
    SDL_SetRenderTarget(m.renderer, m.screen);
    int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    SDL_SetRenderTarget(m.renderer, nullptr);
    bool ok = rc == 0;
    // Written beside the target and renamed, so a crash never leaves half a picture.
    std::string tmp = path + ".tmp";
    if (ok) ok = IMG_SavePNG(shot, tmp.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (ok) {
        std::error_code ec;
        // The temporary file lies in the same folder, so this is a rename within one file system,
        // which replaces an existing picture in one step.
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            std::filesystem::remove(tmp, ec);
            engine::log::Errorf("Screenshot {} not written: {}", path, ec.message());
            return false;
        }
        engine::log::Infof("Screenshot written to {}", path);
        return true;
    }
    std::error_code ec;
    // A failed save may have left part of a file. The error code keeps this from throwing when
    // there is nothing to remove.
    std::filesystem::remove(tmp, ec);
    engine::log::Errorf("Screenshot {} not written: {}", path, SDL_GetError());
    return false;
}

}  // namespace platform
