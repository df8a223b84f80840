/*
 * Turns an icon name into a newly painted sprite. BuildIcon reads the name and picks one builder;
 * the builder sets up a square Painter canvas, lays shapes on it from back to front and gives it
 * to Finish, which makes the pixels a named sprite. Portraits differ in one step: they draw the
 * mesh that PortraitMesh returns for the id. Nothing is cached here, so each call paints again,
 * and names or ids outside the supported set give null.
 */
#include "art/Icons.h"

#include <charconv>
#include <cmath>
#include <string>

#include "art/Models.h"
#include "art/Painter.h"
#include "art/Palette.h"

namespace art {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr float S = float(kIconSize);

// Takes a string only if it is digits from start to end. For an unsigned type from_chars accepts
// no sign or leading space, and the end pointer test turns away trailing text: "12x" stops at the
// x and gives none, as do an empty string and a number above 64 bits. Leading zeros pass, so
// "Frame03" is "Frame3".
std::optional<uint64_t> ParseId(std::string_view s) {
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

engine::SpriteRef Finish(const Painter& p, std::string name) {
    auto sprite = engine::Sprite::Create(p.ToTexture(name), name);
    // Moved only now, because the texture and Create above still read the name.
    sprite->name = std::move(name);
    return sprite;
}

enum class FrameStyle { Rank, Hero, Boss };

// The plate is inset 6 pixels on each side from the edge shape, so the edge stays visible as a
// border of that width. The rank's colours are looked up for every style and then replaced for
// Hero and Boss.
void PaintFrame(Painter& p, int rank, FrameStyle style) {
    Color edge = RankDark(rank), light = Shade(RankColor(rank), 1.35f), dark = RankColor(rank);
    if (style == FrameStyle::Hero) {
        edge = Shade(palette::HeroCape, 0.6f);
        light = Color::FromRgb(0xFFD66B);
        dark = Color::FromRgb(0xF08A24);
    } else if (style == FrameStyle::Boss) {
        // Bosses: a dark crimson frame, so a threat reads apart from anything the player owns.
        edge = Color::FromRgb(0x3A0D12);
        light = Color::FromRgb(0xC0392B);
        dark = Color::FromRgb(0x5E1218);
    }
    // The same shape as the edge but 2 pixels lower, so just its bottom rim shows once the edge
    // covers it. It ends at y 127, still inside the 128 rows.
    p.FillRoundRect({2, 3, S - 4, S - 4}, 20, Color(0, 0, 0, 0.25f));  // drop shadow
    p.FillRoundRect({2, 1, S - 4, S - 4}, 20, edge);
    p.FillRoundRectGradient({8, 7, S - 16, S - 16}, 15, light, dark);
    // A soft shine across the top.
    p.FillRoundRect({14, 11, S - 28, 22}, 11, Color(1, 1, 1, 0.18f));
}

// One rank star with a dark rim, filling a square of side size.
void PaintStar(Painter& p, float size) {
    const Vec2 c{size / 2, size / 2};
    // One pixel of margin keeps the points inside the square: a size of 48 gives a rim radius of
    // 23 and a yellow star of about 18.
    const float outer = size / 2 - 1;
    p.FillStar(c, outer, outer * 0.5f, 5, Color(0.15f, 0.1f, 0.05f, 0.8f));
    const float inner = outer * 0.79f;
    p.FillStar(c, inner, inner * 0.5f, 5, Color::FromRgb(0xFFE066));
}

// Draws onto the caller's canvas and leaves it as it is when the id has no mesh. An empty kind
// compares unequal to every value below, so it would fall through to the unit pose.
void PaintPortrait(Painter& p, uint64_t id, Rect box) {
    engine::Mesh mesh = PortraitMesh(id);
    if (mesh.indices.empty()) return;
    auto kind = KindOfId(id);
    // Units turn a little to show their shape; items tilt towards the viewer.
    engine::Quat rot = engine::Quat::Euler(8, 180 + 25, 0);
    if (kind == ModelKind::Equipment) {
        // Slots are steps of 10000 above 300000, so 320003 gives 2, a ring. A sword is long and
        // thin and is therefore rolled by 40 degrees to lie across the square.
        int slot = int((id - 300000) / 10000);
        rot = slot == 0 ? engine::Quat::Euler(0, 180, -40) : engine::Quat::Euler(20, 180 + 20, 0);
    }
    if (kind == ModelKind::Hero) {
        // The hero's portrait is a bust: head and shoulders fill the frame, the rest is cut off.
        engine::Bounds all = mesh.ComputeBounds();
        // Width and depth stay those of the whole model and only the height is cut by the lower 45
        // percent. A model from y 0 to 1 is framed from 0.45 to 1: centre 0.725, half height
        // 0.275.
        engine::Bounds bust = all;
        float top = all.Max().y, bottom = all.Min().y + all.Size().y * 0.45f;
        bust.center.y = (top + bottom) / 2;
        bust.extents.y = (top - bottom) / 2;
        // This is the rectangle of the frame's inner plate; the body below the bust would
        // otherwise run past it. The painter belongs to the caller, so the clip is lifted again
        // before returning.
        p.SetClip({8, 7, S - 16, S - 16});
        p.DrawMesh(mesh, engine::Quat::Euler(4, 180 + 15, 0), {10, 10, S - 20, S - 20}, false, &bust);
        p.ClearClip();
        return;
    }
    p.DrawMesh(mesh, rot, box);
}

// ---- resource symbols -------------------------------------------------------------------

void Coin(Painter& p, Vec2 c, float r) {
    // The darkest disc sits 12 percent of the radius lower, so its lower rim shows as the coin's
    // thickness.
    p.FillCircle(c + Vec2{0, r * 0.12f}, r, Color::FromRgb(0xB8860B));
    p.FillCircle(c, r, Color::FromRgb(0xFFC233));
    p.FillCircle(c, r * 0.72f, Color::FromRgb(0xF5A623));
    p.FillStar(c, r * 0.45f, r * 0.2f, 5, Color::FromRgb(0xFFE48A));
    p.FillCircle(c + Vec2{-r * 0.45f, -r * 0.45f}, r * 0.15f, Color(1, 1, 1, 0.7f));
}

void Gem(Painter& p, Vec2 c, float r, Color base) {
    // A cut gem seen from the front: table on top, facets below.
    Vec2 tl = c + Vec2{-r * 0.55f, -r * 0.55f}, tr = c + Vec2{r * 0.55f, -r * 0.55f};
    Vec2 l = c + Vec2{-r, -r * 0.1f}, rr = c + Vec2{r, -r * 0.1f}, bottom = c + Vec2{0, r};
    // The dark outline goes first and is not fully covered: the two facets on the right have no
    // shape of their own and are this colour showing through.
    p.FillPolygon({tl, tr, rr, bottom, l}, Shade(base, 0.6f));
    p.FillPolygon({tl, tr, c + Vec2{r * 0.35f, -r * 0.1f}, c + Vec2{-r * 0.35f, -r * 0.1f}}, Shade(base, 1.4f));
    p.FillTriangle(c + Vec2{-r * 0.35f, -r * 0.1f}, c + Vec2{r * 0.35f, -r * 0.1f}, bottom, base);
    p.FillTriangle(l, c + Vec2{-r * 0.35f, -r * 0.1f}, bottom, Shade(base, 0.8f));
    p.FillTriangle(tl, l, c + Vec2{-r * 0.35f, -r * 0.1f}, Shade(base, 1.15f));
    p.FillTriangle(c + Vec2{-r * 0.3f, -r * 0.45f}, c + Vec2{-r * 0.05f, -r * 0.45f}, c + Vec2{-r * 0.25f, -r * 0.2f}, Color(1, 1, 1, 0.8f));
}

void Scroll(Painter& p, Vec2 c, float r) {
    Color paper = Color::FromRgb(0xF6E7C1), shade = Color::FromRgb(0xD9C08A);
    p.FillRoundRect({c.x - r * 0.8f, c.y - r * 0.7f, r * 1.6f, r * 1.4f}, 6, paper);
    p.FillRoundRect({c.x - r, c.y - r * 0.85f, r * 2, r * 0.3f}, r * 0.15f, shade);
    p.FillRoundRect({c.x - r, c.y + r * 0.55f, r * 2, r * 0.3f}, r * 0.15f, shade);
    // Three lines of writing, the last one shorter (0.7 r against 1.1 r).
    for (int i = 0; i < 3; ++i)
        p.FillRoundRect({c.x - r * 0.55f, c.y - r * 0.35f + i * r * 0.3f, r * (i == 2 ? 0.7f : 1.1f), r * 0.1f}, 2, Color::FromRgb(0x8A6A3A));
    p.FillCircle(c + Vec2{r * 0.5f, r * 0.45f}, r * 0.22f, Color::FromRgb(0xD0342C));
}

void Dust(Painter& p, Vec2 c, float r) {
    // A heap of glowing ore and sparks.
    p.FillCircle(c + Vec2{-r * 0.4f, r * 0.3f}, r * 0.45f, Color::FromRgb(0x8C4A2F));
    p.FillCircle(c + Vec2{r * 0.4f, r * 0.35f}, r * 0.42f, Color::FromRgb(0x7A3E26));
    p.FillCircle(c + Vec2{0, 0}, r * 0.5f, Color::FromRgb(0xB0603A));
    p.FillCircle(c + Vec2{0, -r * 0.05f}, r * 0.25f, Color::FromRgb(0xFF9A3C));
    p.FillStar(c + Vec2{r * 0.55f, -r * 0.55f}, r * 0.3f, r * 0.08f, 4, Color::FromRgb(0xFFE07A));
    p.FillStar(c + Vec2{-r * 0.6f, -r * 0.4f}, r * 0.2f, r * 0.06f, 4, Color::FromRgb(0xFFE07A));
}

void Badge(Painter& p, Vec2 c, float r, Color fill, char letter) {
    p.FillCircle(c, r, Shade(fill, 0.6f));
    p.FillCircle(c, r * 0.82f, fill);
    (void)letter;
}

}  // namespace

// With hero set, rank changes neither the picture nor the name.
engine::SpriteRef BuildFrame(int rank, bool hero) {
    Painter p(kIconSize, kIconSize);
    PaintFrame(p, rank, hero ? FrameStyle::Hero : FrameStyle::Rank);
    return Finish(p, hero ? "HeroFrame" : "Frame" + std::to_string(rank));
}

engine::SpriteRef BuildUnitIcon(uint64_t id) {
    auto kind = KindOfId(id);
    if (!kind) return nullptr;
    Painter p(kIconSize, kIconSize);
    // Bosses are never owned, so they carry their threat's frame; every other portrait goes in
    // the frame and under the stars of the rank the icon shows it at.
    if (*kind == ModelKind::Boss) PaintFrame(p, 1, FrameStyle::Boss);
    // The box is 96 by 90 pixels and ends at y 102, which leaves 26 rows clear at the bottom. The
    // hero does not use it, having a bust framing of its own.
    PaintPortrait(p, id, {16, 12, S - 32, S - 38});
    return Finish(p, std::to_string(id));
}

engine::SpriteRef BuildStar() {
    Painter p(kStarSize, kStarSize);
    PaintStar(p, float(kStarSize));
    return Finish(p, "Star");
}

engine::SpriteRef BuildResourceIcon(int resourceId) {
    Painter p(kIconSize, kIconSize);
    Vec2 c{S / 2, S / 2};
    float r = S * 0.38f;
    switch (resourceId) {
        case 1: Coin(p, c, r); break;
        case 2: Gem(p, c, r, Color::FromRgb(0x2ECC71)); break;
        case 3:
            // The gem shrinks to 85 percent and moves down 8 pixels to make room for the crown,
            // whose points reach 54 pixels above the centre.
            Gem(p, c + Vec2{0, 8}, r * 0.85f, Color::FromRgb(0xC0398F));
            p.FillPolygon({c + Vec2{-24, -30}, c + Vec2{-28, -50}, c + Vec2{-12, -38}, c + Vec2{0, -54}, c + Vec2{12, -38},
                           c + Vec2{28, -50}, c + Vec2{24, -30}},
                          palette::Gold);
            break;
        case 4:  // player experience: a blue star with "up" shine
            p.FillStar(c, r * 1.05f, r * 0.5f, 5, Color::FromRgb(0x1C5FD9));
            p.FillStar(c, r * 0.88f, r * 0.42f, 5, Color::FromRgb(0x4FA3FF));
            p.FillStar(c + Vec2{0, -4}, r * 0.35f, r * 0.17f, 5, Color(1, 1, 1, 0.6f));
            break;
        case 5: Dust(p, c, r); break;
        case 6: Scroll(p, c, r); break;
        case 7:  // weekly: a silver star in a ring
            // The badge fills the disc that the star lies on, so it has to come first.
            Badge(p, c, r, Color::FromRgb(0x7F8FA6), 'W');
            p.FillStar(c, r * 0.7f, r * 0.32f, 5, Color::FromRgb(0xE8EEF5));
            break;
        case 8:  // daily: a golden star in a ring
            Badge(p, c, r, Color::FromRgb(0xE67E22), 'D');
            p.FillStar(c, r * 0.7f, r * 0.32f, 5, Color::FromRgb(0xFFE066));
            break;
        default: return nullptr;
    }
    return Finish(p, std::to_string(resourceId));
}

engine::SpriteRef BuildSlotBadge(int slot) {
    if (slot < 0 || slot > 5) return nullptr;
    Painter p(64, 64);
    Vec2 c{32, 32};
    p.FillCircle(c, 30, Color::FromRgb(0x2B2F3A));
    p.FillCircle(c, 26, Color::FromRgb(0x465065));
    Color w = Color::FromRgb(0xF4F6FA);
    switch (slot) {
        case 0:  // sword
            p.FillPolygon({{38, 12}, {44, 12}, {44, 18}, {26, 36}, {22, 32}}, w);
            p.FillPolygon({{16, 34}, {22, 28}, {30, 36}, {24, 42}}, palette::Gold);
            p.FillPolygon({{20, 40}, {24, 44}, {18, 50}, {14, 46}}, Color::FromRgb(0x8B5A2B));
            break;
        case 1:  // necklace
            p.FillCircle({32, 26}, 13, w);
            // Painted in the colour of the disc behind it, this circle makes the necklace look
            // hollow, and the ring's inner circle does the same. If the disc's colour changes,
            // both must follow.
            p.FillCircle({32, 26}, 9, Color::FromRgb(0x465065));
            p.FillPolygon({{32, 34}, {40, 42}, {32, 52}, {24, 42}}, Color::FromRgb(0x4FA3FF));
            break;
        case 2:  // ring
            p.FillCircle({32, 36}, 14, palette::Gold);
            p.FillCircle({32, 36}, 9, Color::FromRgb(0x465065));
            p.FillPolygon({{32, 12}, {40, 20}, {32, 27}, {24, 20}}, Color::FromRgb(0xFF4D6D));
            break;
        case 3:  // hat
            p.FillPolygon({{32, 12}, {44, 40}, {20, 40}}, w);
            p.FillRoundRect({12, 38, 40, 7}, 3, w);
            break;
        case 4:  // clothes
            p.FillPolygon({{22, 16}, {42, 16}, {52, 26}, {46, 32}, {42, 28}, {42, 50}, {22, 50}, {22, 28}, {18, 32}, {12, 26}}, w);
            break;
        // Only 5 arrives here, since the range test at the top turned away everything outside 0 to
        // 5.
        default:  // boots
            p.FillPolygon({{20, 14}, {32, 14}, {32, 40}, {46, 42}, {46, 50}, {20, 50}}, w);
            break;
    }
    return Finish(p, "Slot" + std::to_string(slot));
}

// rfind with position 0 tests for a prefix, so "HeroFrame" does not count as a "Frame" name.
// Whatever matches no word is read as a number.
engine::SpriteRef BuildIcon(std::string_view name) {
    if (name.rfind("Frame", 0) == 0) {
        // A bare "Frame" leaves an empty rest, which ParseId refuses; "Frame6" is refused by the
        // rank range.
        auto r = ParseId(name.substr(5));
        if (!r || *r < 1 || *r > 5) return nullptr;
        return BuildFrame(int(*r));
    }
    if (name == "HeroFrame") return BuildFrame(1, true);
    if (name == "Star") return BuildStar();
    if (name.rfind("Slot", 0) == 0) {
        auto s = ParseId(name.substr(4));
        return s ? BuildSlotBadge(int(*s)) : nullptr;
    }
    auto id = ParseId(name);
    if (!id) return nullptr;
    // The model ranges in KindOfId start at 100000, so resource numbers cannot clash with them.
    if (*id >= 1 && *id <= 8) return BuildResourceIcon(int(*id));
    auto kind = KindOfId(*id);
    if (!kind) return nullptr;
    // BuildModelTemplate makes the same test: of the hero's whole range just this id has a model.
    if (*kind == ModelKind::Hero && *id != 100001) return nullptr;
    return BuildUnitIcon(*id);
}

}  // namespace art
