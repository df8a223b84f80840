/*
 * Flattens the live UI into 2D draw commands, rebuilt from scratch on every call. CollectUi picks
 * and sorts the root canvases, gathers the active cut-out masks, then sends a Walker depth first
 * through each canvas. Walk handles what applies to a whole object (visibility, clipping, group
 * alpha) and passes each enabled graphic to the matching Draw method, which appends to the shared
 * list. The order of appending is the paint order, so parents lie under their children and later
 * siblings over earlier ones. The masks must be gathered before walking, since a graphic can be
 * reached before the mask that cuts it.
 */
#include "platform/sdl/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UiSystem.h"

namespace platform {

namespace {

using engine::Color;
using engine::DrawList2D;
using engine::Rect;

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A soft round dot for particles without a sprite.
engine::SpriteRef Dot() {
    // Built on first use and kept in a static, so later calls share one texture. It is white so
    // that the particle's colour alone decides the tint.
    static engine::SpriteRef dot = [] {
        auto tex = std::make_shared<engine::Texture>(32, 32, "UiDot");
        auto& px = tex->MutablePixels();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
                float d = std::sqrt(dx * dx + dy * dy) / 16;
                // d is 0 at the centre and 1 at the rim. The factor 3 keeps the dot solid out to
                // two thirds of the radius and fades it over the last third: d = 0.5 gives 1.5,
                // clamped to 1, and d = 0.9 gives 0.3. The corners, where d exceeds 1, clamp to 0.
                float a = std::clamp((1 - d) * 3, 0.f, 1.f);
                px[y * 32 + x] = engine::Rgba8::From(Color(1, 1, 1, a));
            }
        return engine::Sprite::Create(tex, "UiDot");
    }();
    return dot;
}

// Relies on TextAnchor running in rows of three with the horizontal position changing fastest, and
// on both target enums using the same order: value 5 becomes horizontal 2, vertical 1. Reordering
// any of the three enums breaks this without a compile error.
void MapAlignment(engine::TextAnchor a, engine::TextHAlign& h, engine::TextVAlign& v) {
    int i = static_cast<int>(a);
    h = static_cast<engine::TextHAlign>(i % 3);
    v = static_cast<engine::TextVAlign>(i / 3);
}

// The parts of r outside the hole, as up to four rectangles.
void AroundHole(Rect r, Rect hole, std::vector<Rect>& out) {
    float x0 = std::max(r.x, hole.x), x1 = std::min(r.XMax(), hole.XMax());
    float y0 = std::max(r.y, hole.y), y1 = std::min(r.YMax(), hole.YMax());
    // No overlap, or only a shared edge: the rectangle stays whole.
    if (x0 >= x1 || y0 >= y1) {
        out.push_back(r);
        return;
    }
    // The bands below and above take the full width, and the side pieces only the height of the
    // hole, so no pieces overlap and a translucent image is not blended twice. A 100 x 100
    // rectangle with a 20 x 20 hole at (40, 40) gives two 100 x 40 bands and two 40 x 20 sides. A
    // hole covering everything adds nothing.
    if (y0 > r.y) out.push_back({r.x, r.y, r.width, y0 - r.y});
    if (y1 < r.YMax()) out.push_back({r.x, y1, r.width, r.YMax() - y1});
    if (x0 > r.x) out.push_back({r.x, y0, x0 - r.x, y1 - y0});
    if (x1 < r.XMax()) out.push_back({x1, y0, r.XMax() - x1, y1 - y0});
}

struct Walker {
    DrawList2D& list;
    // Borrowed pointers, not owned: the walker lives only for one CollectUi call.
    std::vector<const engine::CutoutMask*> cutouts;

    void DrawImage(const engine::Image& img, Rect r, float alpha) {
        Color c = Faded(img.color, alpha);
        if (c.a <= 0) return;
        Rect uv{0, 0, 1, 1};
        if (img.type == engine::Image::Type::Filled) {
            float f = std::clamp(img.fillAmount, 0.f, 1.f);
            if (f <= 0) return;
            bool vertical = img.fillMethod == engine::Image::FillMethod::Vertical;
            // Radial fills are drawn as a sweep along the same axis as their origin: enough to
            // read as a gauge at phone size.
            if (img.fillMethod != engine::Image::FillMethod::Horizontal && !vertical) vertical = img.fillOrigin % 2 == 0;
            bool fromEnd = img.fillOrigin == 1 && !vertical ? true : (vertical && img.fillOrigin == 1);
            if (vertical) {
                // The rectangle and its uv shrink together, so the picture is revealed rather than
                // squeezed. The horizontal branch works alike: width 200 at fill 0.25 from the end
                // moves x by 150, and shows uv 0.75 to 1.
                float h = r.height * f;
                if (fromEnd) r.y += r.height - h;
                uv = {0, fromEnd ? 1 - f : 0, 1, f};
                r.height = h;
            } else {
                float w = r.width * f;
                if (fromEnd) r.x += r.width - w;
                uv = {fromEnd ? 1 - f : 0, 0, f, 1};
                r.width = w;
            }
        }
        if (img.preserveAspect && img.sprite && img.sprite->rect.height > 0) {
            float aspect = img.sprite->rect.width / img.sprite->rect.height;
            // Fits the sprite's shape inside the rectangle and centres it: a square sprite in 200
            // x 100 becomes 100 x 100, moved right by 50.
            float w = std::min(r.width, r.height * aspect), h = w / aspect;
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
        // Holes cut into this graphic.
        std::vector<Rect> parts{r};
        // Each mask cuts the pieces left by the masks before it, so several holes in one graphic
        // add up.
        for (const engine::CutoutMask* m : cutouts) {
            if (m->CutGraphic() != &img) continue;
            std::vector<Rect> next;
            for (Rect p : parts) AroundHole(p, m->HoleRect(), next);
            parts.swap(next);
        }
        const engine::Vec4 border = img.sprite ? img.sprite->border : engine::Vec4{};
        // An image split into several parts is drawn as plain stretched pieces, without its
        // nine-slice borders. A missing sprite has a zero border, so DrawSliced can count on
        // having one.
        bool sliced = img.type == engine::Image::Type::Sliced && parts.size() == 1 &&
                      (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0);
        if (sliced) {
            DrawSliced(img, r, c);
            return;
        }
        for (Rect p : parts) {
            if (!img.sprite) {
                list.AddRect(p, c);
                continue;
            }
            // The part's share of the picture.
            Rect puv{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height,
                     p.width / r.width * uv.width, p.height / r.height * uv.height};
            list.AddSprite(p, img.sprite, c, puv);
        }
    }

    // Nine pieces: corners keep their size, edges stretch one way, the middle both ways.
    void DrawSliced(const engine::Image& img, Rect r, Color c) {
        const engine::Sprite& sp = *img.sprite;
        float w = std::max(1.f, sp.rect.width), h = std::max(1.f, sp.rect.height);
        // Border: left, bottom, right, top in sprite pixels; shrunk when the rect is too small.
        float l = sp.border.x, b = sp.border.y, rt = sp.border.z, t = sp.border.w;
        // Each axis shrinks on its own. Borders of 20 and 20 in a width of 30 give 0.75, so both
        // become 15 wide and the middle column has no width and is skipped below. The uv cuts stay
        // at the full border, so corners are scaled, not cropped.
        float sx = std::min(1.f, r.width / std::max(1.f, l + rt)), sy = std::min(1.f, r.height / std::max(1.f, b + t));
        float xs[4] = {r.x, r.x + l * sx, r.XMax() - rt * sx, r.XMax()};
        float ys[4] = {r.y, r.y + b * sy, r.YMax() - t * sy, r.YMax()};
        float us[4] = {0, l / w, 1 - rt / w, 1};
        float vs[4] = {0, b / h, 1 - t / h, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                Rect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                Rect uv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
                if (dst.width > 0 && dst.height > 0 && uv.width > 0 && uv.height > 0) list.AddSprite(dst, img.sprite, c, uv);
            }
    }

    void DrawText(const engine::Text& t, Rect r, float alpha) {
        // A text grows and shrinks with its object, as its rect does: a row of icons scaled to
        // fit a panel keeps its labels inside the icons, and a popping dialog pops its words.
        const float scale = std::fabs(t.GetTransform().LossyScale().y);
        // Also drops text whose object is scaled almost to nothing: size 24 at scale 0.03 is 0.72.
        if (t.fontSize * scale < 1) return;
        engine::DrawCommand2D d;
        d.kind = engine::DrawCommand2D::Kind::Text;
        d.rect = r;
        d.fontSize = t.fontSize * scale;
        d.bold = t.bold;
        d.lineSpacing = t.lineSpacing;
        MapAlignment(t.alignment, d.hAlign, d.vAlign);
        if (t.richText) {
            for (auto& run : t.Runs()) {
                d.runs.push_back({run.text, Faded(run.color, alpha)});
                // Weight belongs to the whole command, so one bold run makes all the runs bold.
                if (run.bold) d.bold = true;
            }
        } else {
            d.runs.push_back({t.text, Faded(t.color, alpha)});
        }
        if (d.runs.empty()) return;
        list.Add(std::move(d));
    }

    void DrawParticles(const engine::UIParticle& p, float alpha) {
        engine::SpriteRef sprite = p.sprite ? p.sprite : Dot();
        for (engine::ParticleSystem* ps : p.Systems()) {
            if (!ps) continue;
            bool local = ps->main.simulationSpace == engine::ParticleSystem::SimulationSpace::Local;
            for (const engine::Particle& q : ps->Particles()) {
                // Particles simulated in local space are brought to canvas positions through their
                // system's transform; the others are used as they are.
                engine::Vec3 pos = local ? ps->GetTransform().TransformPoint(q.position) : q.position;
                // Tiny particles still cover one pixel.
                float s = std::max(1.f, q.size * p.scale);
                Color c{q.color.r * p.color.r, q.color.g * p.color.g, q.color.b * p.color.b, q.color.a * p.color.a * alpha};
                list.AddSprite({pos.x - s / 2, pos.y - s / 2, s, s}, sprite, c);
            }
        }
    }

    void Walk(const engine::Object& o, bool root) {
        if (!o.ActiveInHierarchy()) return;
        // Only nested canvases are tested: the canvas the walk starts from may itself override
        // sorting and must still be drawn.
        if (!root)
            if (auto* nested = o.GetComponent<engine::Canvas>(); nested && nested->Enabled() && nested->overrideSorting) return;
        const auto* rt = o.GetComponent<engine::RectTransform>();
        bool clipped = false;
        if (rt)
            for (auto* m : o.GetComponents<engine::RectMask2D>())
                if (m->Enabled()) {
                    // Pushed before the object's own graphics, so they are clipped as well as its
                    // children. One push is enough however many masks the object has, and it must
                    // be matched by the single pop after the children.
                    list.PushClip(rt->WorldRect());
                    clipped = true;
                    break;
                }
        // The object of an enabled cut-out mask marks the hole, so its own graphics are not drawn;
        // its children still are.
        bool isHole = false;
        for (auto* m : o.GetComponents<engine::CutoutMask>())
            if (m->Enabled()) isHole = true;
        if (rt && !isHole) {
            float alpha = engine::ui::GroupAlpha(o);
            if (alpha > 0) {
                Rect r = rt->WorldRect();
                for (auto* g : o.GetComponents<engine::Graphic>()) {
                    if (!g->Enabled()) continue;
                    if (auto* img = dynamic_cast<const engine::Image*>(g)) DrawImage(*img, r, alpha);
                    else if (auto* raw = dynamic_cast<const engine::RawImage*>(g)) {
                        Color c = Faded(raw->color, alpha);
                        if (raw->renderTexture) list.AddRenderTexture(r, raw->renderTexture, c, raw->uvRect);
                        else if (raw->texture) list.AddSprite(r, engine::Sprite::Create(raw->texture), c, raw->uvRect);
                        else list.AddRect(r, c);
                    } else if (auto* txt = dynamic_cast<const engine::Text*>(g)) DrawText(*txt, r, alpha);
                    else if (auto* part = dynamic_cast<const engine::UIParticle*>(g)) DrawParticles(*part, alpha);
                }
            }
        }
        for (const engine::Object* ch : o.Children()) Walk(*ch, false);
        if (clipped) list.PopClip();
    }
};

}  // namespace

void CollectUi(DrawList2D& list) {
    if (!engine::Engine::HasCurrent()) return;
    auto& ui = engine::ui_detail::UiSystem::Get();
    std::vector<engine::Canvas*> roots;
    for (auto& h : ui.canvases)
        if (engine::Canvas* c = h.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // A camera canvas with sorting order 50 still goes under an overlay with order 0, as the mode
    // is compared before the order. Sequence settles equal orders.
    std::stable_sort(roots.begin(), roots.end(), [](engine::Canvas* a, engine::Canvas* b) {
        bool ao = a->renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay;
        bool bo = b->renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;  // camera canvases first, overlays on top
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->Sequence() < b->Sequence();
    });
    Walker w{list, {}};
    for (auto& h : ui.cutouts)
        if (engine::CutoutMask* m = h.Get(); m && m->IsActiveAndEnabled()) w.cutouts.push_back(m);
    for (engine::Canvas* c : roots) w.Walk(c->GetObject(), true);
}

}  // namespace platform
