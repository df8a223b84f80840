/*
 * Builds quest scenery, pickups, effects and mini-map art out of code-made meshes and painted
 * sprites. One table of zone looks supplies the colours and plants, and LookOf maps a zone number
 * onto it. The build functions hang their objects under the root they are given and hand back the
 * parts a caller has to drive, some of them switched off at first. Still shapes are merged into
 * vertex-coloured meshes, while moving ones go through Particles. Several sprites and effect
 * meshes are kept in function statics; those that depend on a zone or a glyph are painted again on
 * each call.
 */
#include "art/QuestArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "art/ScenePieces.h"
#include "art/ModelMesh.h"
#include "art/Painter.h"
#include "art/Palette.h"
#include "art/ParticleMeshes.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiBuild.h"

namespace art::quest {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

Color Rgb(unsigned rgb) { return Color::FromRgb(rgb); }

// A small deterministic generator, so a zone's scenery is the same every time it is built and
// drawing it never moves the game's own random sequence.
class Scatter {
public:
    // The shifts in Next can never leave a state of zero, so the added constant moves seed 0 off
    // it. The multiplication spreads neighbouring seeds far apart.
    explicit Scatter(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {}
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Keeps 24 bits, which a float holds exactly, so the result is at least 0 and stays below
        // 1.
        return float(s_ & 0xFFFFFF) / float(0x1000000);
    }
    // Uses up one number of the sequence, so adding or removing a call changes everything
    // scattered after it.
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t s_;
};

// ---- zone looks

enum class Flora { Round, Pine, Cactus, Dead };

// The rows of kLooks fill these fields by position, so a field added or moved here needs the same
// change in each row.
struct ZoneLook {
    const char* name;
    unsigned skyTop, skyHorizon, ground, groundStripe, road, roadEdge, far, farPeak;
    unsigned foliage, foliageDark, trunk, rock, bloom;
    Flora flora;
};

// Zone 1 uses the first row. If ZoneLookCount were larger than the number of rows, the rest would
// be zeroed, with a null name.
constexpr ZoneLook kLooks[ZoneLookCount] = {
    {"Green Meadow", 0x4FA8FF, 0xCDEBFF, 0x78C257, 0x6DB64E, 0xE2C48C, 0xC9A66B, 0x7FB8D8, 0xEAF4FF,
     0x4CAF50, 0x3B8E3F, 0x8B5A2B, 0x9AA3AD, 0xFFD54F, Flora::Round},
    {"Whisper Woods", 0x2E9C93, 0xC8EBD6, 0x4E9E48, 0x47933F, 0xC7A878, 0xA8895A, 0x5E8E7E, 0xC9E0D4,
     0x2E7D43, 0x1F5E33, 0x6B4226, 0x8A9290, 0xF48FB1, Flora::Pine},
    {"Sunscorch Dunes", 0xFF9A52, 0xFFE2A6, 0xE9C47E, 0xDDB56E, 0xF3DDB0, 0xCFAE72, 0xD9905A, 0xF5C58E,
     0x6FA84A, 0x4E8A34, 0x8B5A2B, 0xC79A63, 0xFF7043, Flora::Cactus},
    {"Frostpeak Pass", 0x7EA6E6, 0xE8F1FF, 0xF1F5FA, 0xE2EAF2, 0xB9C7D6, 0x9DAFC2, 0x9FB6D6, 0xFFFFFF,
     0x2F6F5A, 0x24584A, 0x6B4226, 0xA8B8C8, 0x81D4FA, Flora::Pine},
    {"Emberfall Caldera", 0x3A1F4A, 0xFF8A50, 0x5E4E4E, 0x564646, 0x8A6A58, 0xE0643A, 0x6A3A4A, 0xFF7043,
     0x8D6E63, 0x5D4037, 0x3E2723, 0x6D5F5F, 0xFF5722, Flora::Dead},
};

// Zones count from 1; lower numbers are taken as 1 and higher ones wrap round. With five looks,
// zone 6 gives index 0 again.
const ZoneLook& LookOf(int zone) {
    const int index = ((std::max(zone, 1) - 1) % ZoneLookCount + ZoneLookCount) % ZoneLookCount;
    return kLooks[index];
}

// Grows one plant with its foot at the given point, all lengths scaled by s. Exactly one random
// number is drawn, before the kind is chosen, so changing a zone's flora leaves the positions of
// later props as they were.
void Tree(ModelMesh& m, Vec3 at, float s, const ZoneLook& z, Scatter& rnd) {
    const Color leaf = Mix(Rgb(z.foliage), Rgb(z.foliageDark), rnd.Next() * 0.6f);
    switch (z.flora) {
        case Flora::Round:
            m.Cylinder(at, 0.22f * s, 0.16f * s, 1.4f * s, Rgb(z.trunk), {}, 6);
            m.Sphere(at + Vec3{0, 2.0f * s, 0}, Vec3{1.15f, 1.05f, 1.15f} * s, leaf);
            m.Sphere(at + Vec3{0.55f * s, 1.6f * s, 0.25f * s}, Vec3{0.7f, 0.65f, 0.7f} * s, Shade(leaf, 1.12f));
            break;
        case Flora::Pine:
            m.Cylinder(at, 0.2f * s, 0.14f * s, 0.9f * s, Rgb(z.trunk), {}, 6);
            // Three cones start at 0.7, 1.5 and 2.3 and are each 1.4 tall, so each tier overlaps
            // the next by 0.6. Radii shrink from 1.25 to 0.65 and the colour lightens towards the
            // top.
            for (int i = 0; i < 3; ++i)
                m.Cone(at + Vec3{0, (0.7f + i * 0.8f) * s, 0}, (1.25f - i * 0.3f) * s, 1.4f * s, Shade(leaf, 1 + i * 0.07f));
            // The white cap is tied to one ground colour in the table. Changing the ground of that
            // row without this line would take the caps off its pines.
            if (z.ground == 0xF1F5FA) m.Cone(at + Vec3{0, 2.75f * s, 0}, 0.45f * s, 0.5f * s, Rgb(0xFFFFFF));
            break;
        case Flora::Cactus:
            m.Cylinder(at, 0.32f * s, 0.3f * s, 2.2f * s, leaf, {}, 8);
            m.Sphere(at + Vec3{0, 2.2f * s, 0}, Vec3{0.3f, 0.25f, 0.3f} * s, leaf);
            m.Mirrored([&](float side) {
                // The two arms sit at different heights, 1.0 and 1.35, so the plant is not
                // symmetric.
                const float h = (side > 0 ? 1.0f : 1.35f) * s;
                // The level piece reaches from 0.3 to 0.75 outwards, and the upright at 0.72
                // covers its end.
                m.Cylinder(at + Vec3{side * 0.3f * s, h, 0}, 0.16f * s, 0.16f * s, 0.45f * s, leaf, {0, 0, -side * 90}, 6);
                m.Cylinder(at + Vec3{side * 0.72f * s, h, 0}, 0.16f * s, 0.14f * s, 0.7f * s, leaf, {}, 6);
            });
            m.Sphere(at + Vec3{0, 2.42f * s, 0}, Vec3{0.12f, 0.1f, 0.12f} * s, Rgb(z.bloom));
            break;
        case Flora::Dead:
            m.Cylinder(at, 0.2f * s, 0.08f * s, 2.4f * s, Rgb(z.trunk), {}, 6);
            m.Cylinder(at + Vec3{0, 1.3f * s, 0}, 0.09f * s, 0.03f * s, 1.0f * s, Rgb(z.trunk), {0, 0, -40}, 5);
            m.Cylinder(at + Vec3{0, 1.7f * s, 0}, 0.08f * s, 0.03f * s, 0.8f * s, Rgb(z.trunk), {0, 0, 45}, 5);
            break;
    }
}

// One stretch of road with its verges, scattered differently by zone and index.
void BuildSegment(Object& segment, const ZoneLook& z, int zone, int index) {
    // A segment is centred on its own origin and reaches half a length each way, so segments
    // placed one length apart meet end to end.
    const float half = ZoneSegmentLength / 2;
    // Grass in bands across the road, so the ground is seen to move as it scrolls.
    engine::Mesh ground;
    // The count must be even for the stripes to go on across a seam: band 5 is striped and band 0
    // of the next segment is plain.
    constexpr int Bands = 6;
    for (int i = 0; i < Bands; ++i) {
        // The extra 0.02 makes neighbouring bands overlap slightly, so no gap shows between them.
        engine::Mesh band = engine::Mesh::Plane({70, ZoneSegmentLength / Bands + 0.02f});
        band.SetColor(i % 2 ? Rgb(z.groundStripe) : Rgb(z.ground));
        ground.Append(band, engine::Mat4::Translate({0, 0, -half + (i + 0.5f) * ZoneSegmentLength / Bands}));
    }
    ScenePiece("Ground", &segment, std::move(ground), SceneryMaterial(Color::White(), true), {}, -150);

    engine::Mesh road;
    engine::Mesh surface = engine::Mesh::Plane({4.6f, ZoneSegmentLength + 0.02f});
    surface.SetColor(Rgb(z.road));
    road.Append(surface, engine::Mat4::Identity());
    for (float side : {-1.f, 1.f}) {
        engine::Mesh edge = engine::Mesh::Plane({0.35f, ZoneSegmentLength + 0.02f});
        edge.SetColor(Rgb(z.roadEdge));
        // An edge covers 2.275 to 2.625 from the middle, overlapping the road surface, which ends
        // at 2.3, by a small strip.
        road.Append(edge, engine::Mat4::Translate({side * 2.45f, 0, 0}));
    }
    // Lifted 0.01 above the ground, because two planes at the same height would flicker against
    // each other.
    ScenePiece("Road", &segment, std::move(road), SceneryMaterial(Color::White(), true), {0, 0.01f, 0}, -140);

    // The same zone and index give the same layout. The zone number is used before any wrapping,
    // so zones that share a look still get different scenery.
    Scatter rnd(uint32_t(zone * 131 + index * 17 + 7));
    ModelMesh props;
    props.detail = 0;
    // Trees in two loose rows on each side, nearer ones smaller so the road stays open.
    for (int i = 0; i < 14; ++i) {
        const float side = i % 2 ? 1.f : -1.f;
        const float x = side * rnd.Range(4.5f, 13.f);
        // Integer division gives each side seven rows, one tree in each seventh of the length,
        // shifted at random within it. For i = 5 the tree stands on the positive side in row 2,
        // between 2/7 and 3/7 of the way along.
        const float zPos = -half + (i / 2 + rnd.Next()) * (ZoneSegmentLength / 7);
        Tree(props, {x, 0, zPos}, rnd.Range(0.8f, 1.3f), z, rnd);
    }
    // Rocks and bushes by the road, and small blooms on the verges.
    for (int i = 0; i < 10; ++i) {
        const float side = i % 2 ? 1.f : -1.f;
        // Values in braces are evaluated from left to right, so x is drawn before z and the layout
        // does not depend on the compiler.
        const Vec3 at{side * rnd.Range(3.0f, 6.0f), 0, rnd.Range(-half, half)};
        const float s = rnd.Range(0.3f, 0.7f);
        // Indexes 0, 3, 6 and 9 become rocks and the other six become bushes.
        if (i % 3 == 0)
            props.Gem(at + Vec3{0, s * 0.4f, 0}, Vec3{s, s * 0.7f, s * 0.9f}, Shade(Rgb(z.rock), rnd.Range(0.85f, 1.1f)),
                      {0, rnd.Range(0, 90), 0});
        else
            props.Sphere(at + Vec3{0, s * 0.5f, 0}, Vec3{s * 1.2f, s, s * 1.1f}, Rgb(z.foliageDark));
    }
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 ? 1.f : -1.f;
        props.Sphere({side * rnd.Range(2.9f, 4.5f), 0.08f, rnd.Range(-half, half)}, {0.13f, 0.1f, 0.13f}, Rgb(z.bloom));
    }
    // All plants, rocks and blooms of a segment share one mesh, so a segment adds just three
    // pieces: ground, road and props.
    ScenePiece("Props", &segment, std::move(props.mesh), SceneryMaterial(Color::White()));
}

// The sky and the far hills: they never move, the party only runs towards them.
void BuildBackdrop(Object& root, const ZoneLook& z) {
    Object* backdrop = Object::Create("Backdrop", &root);
    constexpr int Bands = 10;
    constexpr float Width = 420, Height = 120, Far = 230;
    engine::Mesh sky;
    for (int i = 0; i < Bands; ++i) {
        engine::Mesh band = engine::Mesh::Quad({Width, Height / Bands + 0.2f});
        // The power of 0.8 makes the colour leave the horizon tone faster than a straight blend:
        // the second band is already about 17% of the way to the top colour, not 11%.
        band.SetColor(Color::Lerp(Rgb(z.skyHorizon), Rgb(z.skyTop), std::pow(float(i) / (Bands - 1), 0.8f)));
        // Each band is 12 high and the lowest starts at -8, so the sky reaches below ground level
        // and up to 112.
        sky.Append(band, engine::Mat4::Translate({0, (i + 0.5f) * Height / Bands - 8, 0}));
    }
    Object* skyObject = ScenePiece("Sky", backdrop, std::move(sky), SceneryMaterial(Color::White(), true), {0, 0, Far}, -400);
    skyObject->GetTransform().SetLocalEulerAngles({0, 180, 0});

    ModelMesh hills;
    hills.detail = 0;
    // Seeded by a colour of the look, not by the zone, so zones with the same look have the same
    // hills. Editing that colour also rearranges them.
    Scatter rnd(uint32_t(z.far));
    for (int i = -6; i <= 6; ++i) {
        const float h = rnd.Range(18, 34);
        // Centres are 30 apart with up to 6 of jitter each, so neighbours stand between 18 and 42
        // apart and the row stays irregular.
        const Vec3 at{i * 30.f + rnd.Range(-6, 6), -4, Far - 30 + rnd.Range(-8, 8)};
        // Part of the horizon colour is mixed in, which makes the hills fade as distant things do.
        hills.Cone(at, rnd.Range(22, 30), h, Mix(Rgb(z.far), Rgb(z.skyHorizon), 0.35f));
        // The peak starts at 62% of the hill's height and is 40% tall, so it ends at 102%, just
        // above the tip it has to cover.
        hills.Cone(at + Vec3{0, h * 0.62f, 0}, h * 0.3f, h * 0.4f, Mix(Rgb(z.farPeak), Rgb(z.skyHorizon), 0.25f));
    }
    // A second row of low mounds stands about 40 nearer than the hills. Their ground-tinted colour
    // bridges the step from the road's verges to the hills.
    for (int i = -8; i <= 8; ++i)
        hills.Sphere({i * 22.f + rnd.Range(-5, 5), -6, Far - 70 + rnd.Range(-6, 6)}, {rnd.Range(16, 22), rnd.Range(9, 14), 8},
                     Mix(Rgb(z.ground), Rgb(z.far), 0.45f));
    ScenePiece("FarHills", backdrop, std::move(hills.mesh), SceneryMaterial(Color::White(), true), {}, -300);
}

// ---- small effects

engine::MeshRef Ball() {
    // Built on first use and then shared by each effect that asks for it, so changing the returned
    // mesh would change them all.
    static const engine::MeshRef m = std::make_shared<engine::Mesh>(engine::Mesh::Sphere(0.5f, 6, 4));
    return m;
}

engine::MeshRef CoinMesh() {
    static const engine::MeshRef m = std::make_shared<engine::Mesh>(engine::Mesh::Cylinder(0.5f, 0.5f, 0.18f, 10));
    return m;
}

// Particles that wait for their owner to start them, from a wider cone.
engine::ParticleSystem* Particles(Object* o, Color color, engine::MeshRef mesh, float speed, float lifetime, float size,
                                  float gravity) {
    // Starts from the common setup and overrides what differs. The caller gets the system back and
    // can override further.
    auto* ps = AddMeshParticles(o, color, std::move(mesh), speed, lifetime, size, gravity);
    ps->main.playOnAwake = false;
    ps->shape.radius = 0.2f;
    ps->shape.angle = 40;
    return ps;
}

// Glints rising slowly around a pickup, for as long as it stands there.
void Glitter(Object& root, Color color, float height) {
    Object* o = Object::Create("Glitter", &root);
    o->GetTransform().SetLocalPosition({0, height, 0});
    o->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    // The slightly negative gravity makes the glints drift upwards.
    auto* ps = Particles(o, color, Ball(), 0.8f, 1.2f, 0.12f, -0.05f);
    // Particles has just switched this off; it goes back on because nothing else here starts the
    // glitter.
    ps->main.playOnAwake = true;
    ps->shape.shapeType = engine::ParticleSystem::ShapeModule::Type::Sphere;
    ps->shape.radius = 0.9f;
    ps->emission.rateOverTime = engine::MinMaxCurve(10);
}

// A soft light pool under a pickup.
void Halo(Object& root, Color color, float radius) {
    engine::Mesh disc = engine::Mesh::Disc(radius, 24);
    disc.SetColor(color);
    // Flat layers are stacked in small steps: the road at 0.01, enemy shadows at 0.02 and halos at
    // 0.03, so none of them share a height.
    Object* halo = ScenePiece("Halo", &root, std::move(disc), SceneryMaterial(Color::White(), true), {0, 0.03f, 0}, -120);
    halo->GetTransform().SetLocalEulerAngles({90, 0, 0});
}

// ---- UI

engine::SpriteRef SpriteOf(const Painter& p, const std::string& name) {
    return engine::Sprite::Create(p.ToTexture(name), name);
}

engine::SpriteRef DotSprite() {
    static const engine::SpriteRef s = [] {
        Painter p(16, 16);
        // Painted white so that the image showing it can tint it, as the path on the mini-map
        // does.
        p.FillCircle({8, 8}, 7, Color::White());
        return SpriteOf(p, "MiniMapDot");
    }();
    return s;
}

engine::SpriteRef StripSprite(int zone) {
    const ZoneLook& z = LookOf(zone);
    Painter p(96, 96);
    // The shadow goes first and reaches y 95, while the land over it stops at 90, leaving a dark
    // lip along the bottom.
    p.FillRoundRect({0, 3, 96, 92}, 26, Color(0, 0, 0, 0.35f));
    p.FillRoundRectGradient({0, 0, 96, 90}, 26, Mix(Rgb(z.ground), Color::White(), 0.25f), Shade(Rgb(z.groundStripe), 0.85f));
    p.FillRoundRect({5, 5, 86, 80}, 22, Color(1, 1, 1, 0.12f));
    auto s = SpriteOf(p, "MiniMapStrip" + std::to_string(zone));
    // The border of 30 is wider than the corner radius of 26, so a sliced image can stretch the
    // strip along the map without pulling the rounded ends out of shape.
    s->border = {30, 30, 30, 30};
    return s;
}

engine::SpriteRef PointSprite(int zone) {
    const ZoneLook& z = LookOf(zone);
    Painter p(48, 48);
    p.FillCircle({24, 26}, 21, Color(0, 0, 0, 0.35f));
    // The white disc has radius 21 and the coloured one over it 17, which leaves a rim 4 wide.
    p.FillCircle({24, 24}, 21, Color::FromRgb(0xFFFFFF));
    p.FillCircle({24, 24}, 17, Shade(Rgb(z.road), 0.92f));
    p.FillCircle({24, 21}, 10, Color(1, 1, 1, 0.25f));
    return SpriteOf(p, "MiniMapPoint" + std::to_string(zone));
}

engine::SpriteRef ActiveSprite() {
    static const engine::SpriteRef s = [] {
        Painter p(64, 64);
        p.FillCircle({32, 32}, 31, Color::FromRgb(0xFFE066, 0.45f));
        p.FillCircle({32, 32}, 25, Color::FromRgb(0xFFC233));
        p.FillCircle({32, 32}, 20, Color::FromRgb(0xFF7A3C));
        // A little banner on a pole: the party is here.
        p.FillRoundRect({30, 10, 4, 34}, 2, Color::FromRgb(0x5A3A12));
        // The flag starts at x 34, exactly where the pole, 4 wide from x 30, ends.
        p.FillTriangle({34, 11}, {52, 17}, {34, 24}, Color::FromRgb(0xE5383B));
        p.FillCircle({32, 44}, 5, Color::FromRgb(0xFFFFFF));
        return SpriteOf(p, "MiniMapActive");
    }();
    return s;
}

engine::SpriteRef ClearSprite() {
    static const engine::SpriteRef s = [] {
        Painter p(48, 48);
        p.FillCircle({24, 24}, 19, Color::FromRgb(0x2FA84A));
        // A larger translucent star one pixel lower serves as the shadow of the gold star painted
        // over it.
        p.FillStar({24, 25}, 14, 6.5f, 5, Color(0, 0, 0, 0.25f));
        p.FillStar({24, 24}, 13, 6, 5, Color::FromRgb(0xFFE066));
        return SpriteOf(p, "MiniMapClear");
    }();
    return s;
}

engine::SpriteRef CrownSprite() {
    static const engine::SpriteRef s = [] {
        Painter p(40, 32);
        const Color gold = Color::FromRgb(0xFFC233), dark = Color::FromRgb(0x8A5A12);
        // The dark shape goes down first; the gold one repeats its outline pulled inwards, so the
        // difference stays visible as an edge.
        p.FillPolygon({{4, 28}, {4, 8}, {12, 16}, {20, 4}, {28, 16}, {36, 8}, {36, 28}}, dark);
        p.FillPolygon({{7, 25}, {7, 13}, {13, 19}, {20, 9}, {27, 19}, {33, 13}, {33, 25}}, gold);
        p.FillCircle({20, 20}, 3, Color::FromRgb(0xE5383B));
        return SpriteOf(p, "MiniMapCrown");
    }();
    return s;
}

engine::SpriteRef SignSprite() {
    static const engine::SpriteRef s = [] {
        Painter p(40, 48);
        p.FillRoundRect({17, 14, 6, 34}, 2, Color::FromRgb(0x6B4226));
        p.FillPolygon({{4, 6}, {30, 6}, {38, 14}, {30, 22}, {4, 22}}, Color::FromRgb(0x8B5A2B));
        p.FillPolygon({{7, 9}, {29, 9}, {34, 14}, {29, 19}, {7, 19}}, Color::FromRgb(0xC28A4A));
        return SpriteOf(p, "MiniMapSign");
    }();
    return s;
}

engine::SpriteRef GateSprite() {
    static const engine::SpriteRef s = [] {
        Painter p(44, 52);
        const Color stone = Color::FromRgb(0x8A9BBF), dark = Color::FromRgb(0x4E5869);
        p.FillRoundRect({2, 10, 12, 40}, 3, dark);
        p.FillRoundRect({30, 10, 12, 40}, 3, dark);
        p.FillRoundRect({4, 12, 8, 36}, 2, stone);
        p.FillRoundRect({32, 12, 8, 36}, 2, stone);
        p.FillRoundRect({0, 4, 44, 10}, 3, dark);
        p.FillTriangle({22, 0}, {14, 6}, {30, 6}, Color::FromRgb(0xE5383B));
        return SpriteOf(p, "MiniMapGate");
    }();
    return s;
}

}  // namespace

// ---- zone backgrounds

ZoneBackgroundParts BuildZoneBackground(Object& root, int zone) {
    const ZoneLook& look = LookOf(zone);
    BuildBackdrop(root, look);
    ZoneBackgroundParts parts;
    for (int i = 0; i < ZoneSegmentCount; ++i) {
        Object* segment = Object::Create("Stage" + std::to_string(i), &root);
        // Segment i sits i lengths along +Z and is returned at index i, so the list runs from near
        // to far.
        segment->GetTransform().SetLocalPosition({0, 0, ZoneSegmentLength * float(i)});
        BuildSegment(*segment, look, zone, i);
        parts.segments.push_back(segment);
    }
    return parts;
}

Color ZoneSkyColor(int zone) { return Rgb(LookOf(zone).skyTop); }

const char* ZoneName(int zone) { return LookOf(zone).name; }

// ---- targets

EnemyTargetParts BuildEnemyTarget(Object& root) {
    EnemyTargetParts parts;
    parts.rotate = Object::Create("Rotate", &root);
    // The boss parent hangs under the rotating object and turns with it; the shadow, trail and hit
    // effect hang under the root and do not.
    parts.bossParent = Object::Create("BossParent", parts.rotate);
    // A shadow that stays on the ground while the enemy is knocked away.
    engine::Mesh shadow = engine::Mesh::Disc(0.9f, 20);
    shadow.SetColor(palette::Shadow);
    Object* shade = ScenePiece("Shadow", &root, std::move(shadow), SceneryMaterial(Color::White(), true), {0, 0.02f, 0}, -120);
    shade->GetTransform().SetLocalEulerAngles({90, 0, 0});

    parts.trail = Object::Create("Trail", &root);
    auto* trail = Particles(parts.trail, Color::FromRgb(0xFFF3A0), Ball(), 0.4f, 0.45f, 0.22f, 0);
    trail->shape.shapeType = engine::ParticleSystem::ShapeModule::Type::Sphere;
    trail->shape.radius = 0.35f;
    trail->emission.rateOverTime = engine::MinMaxCurve(40);
    // Besides being inactive, the trail keeps playOnAwake off from Particles, so it has to be
    // started as well as switched on.
    parts.trail->SetActive(false);

    parts.takenDamage = Object::Create("TakenDamage", &root);
    parts.takenDamage->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    auto* hit = Particles(parts.takenDamage, Color::FromRgb(0xFFE9A8), Ball(), 3.5f, 0.3f, 0.2f, 0);
    hit->main.loop = false;
    hit->main.duration = 0.5f;
    // Unlike the trail, this effect plays by itself once its object is switched on.
    hit->main.playOnAwake = true;
    hit->shape.shapeType = engine::ParticleSystem::ShapeModule::Type::Sphere;
    hit->shape.radius = 0.2f;
    // With the steady rate at zero and looping off, the burst of 12 below is all that comes out.
    // The pieces live 0.3 seconds, within the duration of 0.5.
    hit->emission.rateOverTime = engine::MinMaxCurve(0);
    hit->emission.bursts = {engine::ParticleBurst{0, 12, 1, 0.01f}};
    parts.takenDamage->SetActive(false);
    return parts;
}

void BuildTreasure(Object& root) {
    ModelMesh chest;
    const Color wood = Color::FromRgb(0xA0652E), woodDark = Color::FromRgb(0x6B4226), gold = palette::Gold;
    chest.Box({0, 0.45f, 0}, {1.5f, 0.9f, 1.0f}, wood);
    // The lid is a cylinder laid along X from the left end of the box. Its length of 1.5 and
    // diameter of 1.0 match the box, and its axis lies on the top face, so only the upper half
    // shows.
    chest.Cylinder({-0.75f, 0.9f, 0}, 0.5f, 0.5f, 1.5f, Shade(wood, 1.1f), {0, 0, -90}, 10);
    for (float x : {-0.55f, 0.55f}) {
        // The bands are 0.04 taller and deeper than the box, so they stand out from the wood
        // instead of sharing its faces.
        chest.Box({x, 0.45f, 0}, {0.16f, 0.94f, 1.04f}, gold);
        // A cylinder grows from its foot, not its middle, so it starts half a band width, 0.08, to
        // the left to line up with the strap below.
        chest.Cylinder({x - 0.08f, 0.9f, 0}, 0.53f, 0.53f, 0.16f, gold, {0, 0, -90}, 10);
    }
    chest.Box({0, 0.5f, 0.52f}, {0.3f, 0.36f, 0.08f}, Shade(gold, 0.85f));
    chest.Box({0, 0.46f, 0.56f}, {0.08f, 0.14f, 0.04f}, woodDark);
    // Coins spilling out in front.
    Scatter rnd(11);
    for (int i = 0; i < 9; ++i)
        chest.Cylinder({rnd.Range(-0.8f, 0.8f), 0.01f + (i % 3) * 0.05f, rnd.Range(0.6f, 1.2f)}, 0.14f, 0.14f, 0.05f, gold,
                       {rnd.Range(-10, 10), 0, rnd.Range(-10, 10)}, 8);
    ScenePiece("Chest", &root, std::move(chest.mesh), SceneryMaterial(Color::White()));
    Halo(root, Color::FromRgb(0xFFE066, 0.35f), 1.6f);
    Glitter(root, Color::FromRgb(0xFFE066), 0.8f);
}

void BuildFood(Object& root) {
    // The cloth is a 4 by 4 grid of 0.6 tiles with centres from -0.9 to 0.9, so it spans -1.2 to
    // 1.2 each way. An odd sum of row and column picks the second colour.
    ModelMesh food;
    // A checked picnic cloth with a basket, bread, apples and a roast.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            food.Box({-0.9f + 0.6f * i, 0.02f, -0.9f + 0.6f * j}, {0.6f, 0.02f, 0.6f},
                     (i + j) % 2 ? Color::FromRgb(0xE53935) : Color::FromRgb(0xFFF5E6));
    // The basket widens from 0.5 to 0.6 and its rim is at 0.53. The fruit below is centred above
    // that height, so it looks heaped without a hollow inside having to be modelled.
    food.Cylinder({-0.4f, 0.03f, -0.2f}, 0.5f, 0.6f, 0.5f, Color::FromRgb(0xC28A4A), {}, 10);
    food.Torus({-0.4f, 0.78f, -0.2f}, 0.42f, 0.05f, Color::FromRgb(0x8B5A2B), {0, 0, 90});
    food.Sphere({-0.55f, 0.62f, -0.25f}, {0.2f, 0.2f, 0.2f}, Color::FromRgb(0xE53935));
    food.Sphere({-0.25f, 0.62f, -0.1f}, {0.19f, 0.19f, 0.19f}, Color::FromRgb(0x7CB342));
    food.Sphere({-0.38f, 0.64f, -0.42f}, {0.17f, 0.17f, 0.17f}, Color::FromRgb(0xFFB300));
    food.Sphere({0.55f, 0.2f, 0.1f}, {0.45f, 0.22f, 0.26f}, Color::FromRgb(0xD9A05B), {0, 30, 0});
    food.Sphere({0.55f, 0.3f, 0.1f}, {0.38f, 0.12f, 0.2f}, Color::FromRgb(0xF0C27B), {0, 30, 0});
    food.Sphere({0.2f, 0.25f, 0.65f}, {0.32f, 0.25f, 0.25f}, Color::FromRgb(0x9C4A1A));
    food.Cylinder({0.45f, 0.25f, 0.75f}, 0.06f, 0.06f, 0.4f, Color::FromRgb(0xFFF5E6), {0, 0, -80}, 6);
    food.Sphere({0.85f, 0.32f, 0.8f}, {0.09f, 0.09f, 0.09f}, Color::FromRgb(0xFFF5E6));
    ScenePiece("Picnic", &root, std::move(food.mesh), SceneryMaterial(Color::White()));
    Halo(root, Color::FromRgb(0xA5D6A7, 0.35f), 1.7f);
    Glitter(root, Color::FromRgb(0xC5E1A5), 0.6f);
}

ItemDropParts BuildItemDrop(Object& root) {
    ItemDropParts parts;
    parts.coin = Object::Create("Coin", &root);
    // Turns the object's +Z upwards, so the cone of coins sprays up before gravity pulls it down.
    parts.coin->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    auto* coin = Particles(parts.coin, palette::Gold, CoinMesh(), 6.5f, 1.6f, 0.3f, 1.1f);
    coin->main.loop = false;
    coin->main.duration = 0.3f;
    // No steady stream: one burst of 12 coins per start, and no looping. Nothing starts it here,
    // since Particles leaves playOnAwake off.
    coin->emission.rateOverTime = engine::MinMaxCurve(0);
    coin->emission.bursts = {engine::ParticleBurst{0, 12, 1, 0.01f}};
    // AddMeshParticles put this component on the same object as the system, so the lookup finds
    // it.
    coin->GetComponent<ParticleMeshes>()->spin = true;
    coin->GetComponent<ParticleMeshes>()->endSize = 0.7f;
    parts.exp = Object::Create("Exp", &root);
    parts.exp->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    auto* exp = Particles(parts.exp, Color::FromRgb(0x7CF0C0), Ball(), 5.5f, 1.6f, 0.24f, 0.9f);
    exp->main.loop = false;
    exp->main.duration = 0.3f;
    exp->emission.rateOverTime = engine::MinMaxCurve(0);
    // Comes 0.05 seconds after a start, so when both effects start together these pieces follow
    // just behind the coins.
    exp->emission.bursts = {engine::ParticleBurst{0.05f, 8, 1, 0.01f}};
    exp->GetComponent<ParticleMeshes>()->endSize = 0.7f;
    return parts;
}

// ---- mini-maps

MiniMapPointParts BuildMiniMapPoint(Object& root, int zone) {
    using engine::ui::AddImage;
    using engine::ui::CreateRect;
    engine::ui::Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {56, 72}, {0, 0});
    MiniMapPointParts parts;
    // The base is created first so that the clear and active badges, its later siblings, are drawn
    // over it.
    AddImage(CreateRect("Base", &root, {0.5f, 0.5f}, {0, 8}, {40, 40}), PointSprite(zone));
    parts.clear = CreateRect("Clear", &root, {0.5f, 0.5f}, {0, 8}, {40, 40});
    AddImage(parts.clear, ClearSprite());
    parts.active = CreateRect("Active", &root, {0.5f, 0.5f}, {0, 10}, {56, 56});
    AddImage(parts.active, ActiveSprite());
    parts.label = engine::ui::CreateText("ZoneStageLabel", &root, "1-1", {15, Color::White(), true}, {0, -25}, {70, 20});
    // A new point shows only its base and label; the caller switches the two badges on as the
    // stage's state requires.
    parts.clear->SetActive(false);
    parts.active->SetActive(false);
    return parts;
}

MiniMapParts BuildMiniMap(Object& root, int zone, int stageCount, const std::vector<int>& bossStages) {
    using engine::ui::AddImage;
    using engine::ui::CreateRect;
    stageCount = std::max(stageCount, 0);
    // N points have N - 1 gaps: five stages take two margins and four spacings. With one stage or
    // none, only the margins remain.
    const float width = MiniMapMargin * 2 + MiniMapSpacing * float(std::max(stageCount - 1, 0));
    auto* rt = engine::ui::Place(&root, {0, 0.5f}, {0, 0.5f}, {width, MiniMapHeight}, {0, 0});
    // With the pivot on the left edge the map grows to the right, and a child's x is its distance
    // from that edge.
    rt->pivot = {0, 0.5f};

    // The land of the zone runs the whole map; the road starts at a signpost and ends at a gate.
    Object* strip = CreateRect("Strip", &root, {0, 0.5f}, {0, 0}, {width, MiniMapHeight});
    strip->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
    AddImage(strip, StripSprite(zone))->type = engine::Image::Type::Sliced;
    // The sign stands 62 before the first point. The last point is one margin from the right end,
    // so the gate stands 62 after it.
    AddImage(CreateRect("Start", strip, {0, 0.5f}, {MiniMapMargin - 62, 4}, {40, 48}), SignSprite());
    if (stageCount > 0)
        AddImage(CreateRect("Gate", strip, {0, 0.5f}, {width - MiniMapMargin + 62, 4}, {44, 52}), GateSprite());

    auto pointAt = [](int stage) {
        const float x = MiniMapMargin + MiniMapSpacing * float(stage - 1);
        // The points follow a gentle wave of at most 10 up or down: stage 1 is at about 9.6, stage
        // 2 at 5.2 and stage 3 at -6.9. Path dots and stages both use this function, which keeps
        // them aligned.
        return Vec2{x, 10 * std::sin(float(stage) * 1.3f)};
    };
    const Color pathColour = Color(1, 1, 1, 0.75f);
    for (int s = 1; s < stageCount; ++s) {
        const Vec2 a = pointAt(s), b = pointAt(s + 1);
        for (int d = 1; d <= 3; ++d) {
            // Dots go at one, two and three quarters of the way, leaving the ends free for the
            // points themselves.
            const Vec2 at = a + (b - a) * (float(d) / 4.f);
            // Raised by 8 because BuildMiniMapPoint draws its base 8 above the middle of the
            // point. The strip has the same left edge and height as the root, so the stage
            // coordinates hold inside it too.
            AddImage(CreateRect("Path", strip, {0, 0.5f}, {at.x, at.y + 8}, {7, 7}), DotSprite())->color = pathColour;
        }
    }

    MiniMapParts parts;
    // Has the size that BuildMiniMapPoint gives a point, as do the stages below, but no badges are
    // added to either here.
    parts.pointTemplate = CreateRect("PointTemplate", &root, {0.5f, 0.5f}, {0, 0}, {56, 72});
    parts.pointTemplate->SetActive(false);
    for (int s = 1; s <= stageCount; ++s) {
        const Vec2 at = pointAt(s);
        Object* stage = CreateRect(std::to_string(s), &root, {0, 0.5f}, at, {56, 72});
        // A stage listed twice still gets one crown, and numbers outside 1 to stageCount have no
        // effect.
        if (std::find(bossStages.begin(), bossStages.end(), s) != bossStages.end())
            AddImage(CreateRect("Crown", stage, {0.5f, 0.5f}, {0, 38}, {30, 24}), CrownSprite());
        // Stage s ends up at index s - 1, while its object is named by the number itself.
        parts.stages.push_back(stage);
    }
    return parts;
}

// Paints a new sprite on each call, so a caller that needs one often should keep it. A value
// without a case gives a fully transparent sprite.
engine::SpriteRef QuestGlyphSprite(QuestGlyph glyph) {
    constexpr int S = 64;
    Painter p(S, S);
    const Color white = Color::White(), gold = palette::Gold, dark = Color::FromRgb(0x5A3A12);
    switch (glyph) {
        case QuestGlyph::Stamina:
            p.FillPolygon({{38, 4}, {14, 36}, {30, 36}, {24, 60}, {50, 26}, {34, 26}}, Color::FromRgb(0x8A5A12));
            // A smaller bolt over the dark one leaves the outline that keeps it readable on light
            // backgrounds.
            p.FillPolygon({{36, 8}, {18, 33}, {32, 33}, {27, 54}, {46, 29}, {32, 29}}, Color::FromRgb(0xFFE066));
            break;
        case QuestGlyph::LootBag:
            p.FillCircle({32, 40}, 21, dark);
            p.FillCircle({32, 40}, 18, Color::FromRgb(0xC28A4A));
            p.FillPolygon({{22, 22}, {42, 22}, {38, 12}, {26, 12}}, Color::FromRgb(0xC28A4A));
            // The gold cord goes over the place where the neck meets the round bag and hides the
            // join.
            p.FillRoundRect({21, 20, 22, 5}, 2, gold);
            p.FillCircle({32, 42}, 7, gold);
            p.FillCircle({32, 42}, 3.5f, Color::FromRgb(0xE89A12));
            break;
        case QuestGlyph::Sword:
            p.FillPolygon({{46, 8}, {54, 10}, {56, 18}, {26, 48}, {16, 38}}, white);
            p.FillPolygon({{12, 34}, {30, 52}, {26, 56}, {8, 38}}, gold);
            p.FillPolygon({{14, 46}, {18, 50}, {10, 58}, {6, 54}}, Color::FromRgb(0x8B5A2B));
            break;
        case QuestGlyph::Stop:
            p.FillRoundRect({16, 16, 32, 32}, 6, white);
            break;
    }
    return SpriteOf(p, "QuestGlyph" + std::to_string(static_cast<int>(glyph)));
}

}  // namespace art::quest
