/*
 * Builds the meshes and object trees of the game's models from primitives, given only an id.
 * KindOfId sorts the id into a kind, Build runs the matching builder to fill a Parts with lit,
 * glowing and face geometry, and MakeTemplate wraps the result in a template whose copies share
 * the meshes. Those meshes are made on the template's first copy, once at full and once at low
 * detail, while materials and ring meshes live in process-wide caches behind locks. Within a copy
 * the renderers come first, then the components a unit needs, and the decorators run last.
 */
#include "art/Models.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "art/ArtKit.h"
#include "art/HeroRig.h"
#include "art/ModelMesh.h"
#include "art/Palette.h"
#include "art/Pose.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/Layers.h"
#include "engine/render/MeshRenderer.h"

namespace art {

using engine::Color;
using engine::Vec3;
namespace P = palette;

namespace {

Color Rgb(unsigned v) { return Color::FromRgb(v); }

// ---------------------------------------------------------------------------------------------
// What each known id looks like.

enum class Shape {
    // Build has one case per shape and no default, so a shape added here without a case there
    // would leave its models with no body geometry.
    Knight, Mushroom, Imp, Beast, Golem, Bird, Wisp, Mage,                 // minions
    Blob, Quadruped, Flyer, Shell, Humanoid, Titan,                        // attackers and bosses
};

// One row of the table: the shape to build, two colours whose use each builder decides for itself,
// and the rank that DefaultRankOfId reports. The builders do not read the rank, so it changes a
// minion's ring and not its figure.
struct Look {
    Shape shape;
    Color main;
    Color accent;
    int rank = 1;
    // The number has a meaning of its own in each builder: 1 makes a Bird an owl and a Beast a
    // squirrel. Mushroom, Imp, Golem and Mage ignore it.
    int variant = 0;  // small per-id differences inside a shape
};

const std::map<uint64_t, Look>& Looks() {
    // Filled on the first call and constant from then on, so threads can read it without a lock.
    // LookFor, DefaultRankOfId and KnownModelIds share these rows: one new row gives an id its
    // look, its rank and its place in the list. The id must still lie in a range that KindOfId
    // accepts, or no template is made for it.
    static const std::map<uint64_t, Look> looks = {
        // Minions: bright, friendly colours.
        {200001, {Shape::Knight, Rgb(0x3FA34D), Rgb(0xC8E66B), 2, 0}},   // Bramble Knight
        {200002, {Shape::Mushroom, Rgb(0xE8463C), Rgb(0xFFF4E0), 1, 0}}, // Puffcap Archer
        {200003, {Shape::Imp, Rgb(0xF25C2A), Rgb(0xFFD23F), 1, 0}},      // Ember Imp
        {200004, {Shape::Beast, Rgb(0x8C6A4F), Rgb(0x4FC3F7), 2, 0}},    // Tidecaller Otter
        {200005, {Shape::Golem, Rgb(0x7D8C73), Rgb(0x66D17A), 3, 0}},    // Moss Golem
        {200006, {Shape::Bird, Rgb(0x3A5BA9), Rgb(0xF2C14E), 3, 0}},     // Starling Ranger
        {200007, {Shape::Beast, Rgb(0xE0803A), Rgb(0xFFE0B5), 2, 1}},    // Acorn Slinger
        {200008, {Shape::Wisp, Rgb(0xFFC94A), Rgb(0xFF7A1A), 3, 0}},     // Lantern Wisp
        {200009, {Shape::Knight, Rgb(0x8E5CD9), Rgb(0xF0D0FF), 4, 1}},   // Thistle Paladin
        {200010, {Shape::Bird, Rgb(0xBFE6FF), Rgb(0x6FA8FF), 4, 2}},     // Frost Moth
        {200011, {Shape::Wisp, Rgb(0xE8F1FF), Rgb(0x7DD3FC), 4, 1}},     // Cloudpiper
        {200012, {Shape::Mage, Rgb(0xE85DB0), Rgb(0x7DF9FF), 5, 0}},     // Prism Sorceress
        {200013, {Shape::Knight, Rgb(0x9AA3AD), Rgb(0xE2B86B), 1, 2}},   // Pebble Squire
        {200014, {Shape::Beast, Rgb(0xF2B233), Rgb(0xC0531E), 5, 2}},    // Sunmane Lion
        {200015, {Shape::Bird, Rgb(0x6B4FA0), Rgb(0xFFE066), 5, 1}},     // Comet Owl
        // Attackers: earthy, murky colours with red eyes.
        {500001, {Shape::Blob, Rgb(0x9BBF3B), Rgb(0x5E7A1E), 1, 1}},     // Gobble Grub
        {500002, {Shape::Quadruped, Rgb(0x7A4B32), Rgb(0xE8DCC0), 1, 0}},// Thornback Boar
        {500003, {Shape::Blob, Rgb(0x6E5238), Rgb(0x4A3726), 1, 0}},     // Mudling
        {500004, {Shape::Blob, Rgb(0x4E8F3A), Rgb(0xD9D36A), 1, 2}},     // Bog Toad
        {500005, {Shape::Flyer, Rgb(0x4B3B5C), Rgb(0xC28FD1), 1, 0}},    // Cave Bat
        {500006, {Shape::Shell, Rgb(0x8A8F99), Rgb(0xC26B4A), 1, 0}},    // Rock Crab
        {500007, {Shape::Humanoid, Rgb(0x6F8F3A), Rgb(0x5A4A42), 1, 0}}, // Ash Goblin
        {500008, {Shape::Humanoid, Rgb(0x7FB5D9), Rgb(0x3D5A80), 1, 1}}, // Frost Kobold
        {500009, {Shape::Quadruped, Rgb(0x3E3552), Rgb(0x9D8CC2), 1, 1}},// Shade Wolf
        {500010, {Shape::Shell, Rgb(0x3FB6B0), Rgb(0xB5FFF6), 1, 1}},    // Crystal Beetle
        {500011, {Shape::Humanoid, Rgb(0x5B4A7A), Rgb(0xE0B84A), 1, 2}}, // Sneaky Snatcher
        // Bosses.
        {500021, {Shape::Blob, Rgb(0xB9D83F), Rgb(0x5E7A1E), 1, 1}},     // King Gobble
        {500022, {Shape::Quadruped, Rgb(0x5E3A22), Rgb(0x9BD36A), 1, 0}},// Briar Tusk
        {500023, {Shape::Titan, Rgb(0x6B4A2E), Rgb(0x5FB346), 1, 0}},    // Old Oakheart
        {500024, {Shape::Blob, Rgb(0x3F9E5A), Rgb(0xF7D774), 1, 2}},     // Queen Ribbit
        {500025, {Shape::Flyer, Rgb(0x2E2540), Rgb(0x8E6CFF), 1, 1}},    // Gloomwing
        {500026, {Shape::Shell, Rgb(0x7B7F86), Rgb(0xD6B26E), 1, 0}},    // Bouldershell
        {500027, {Shape::Humanoid, Rgb(0xA8432B), Rgb(0xFFB347), 1, 0}}, // Cinder Chieftain
        {500028, {Shape::Titan, Rgb(0x4A2A22), Rgb(0xFF6A1A), 1, 1}},    // Magma Maw
        {500029, {Shape::Humanoid, Rgb(0x3B3B46), Rgb(0xFF7B3A), 1, 1}}, // Lord Ashcrown
        {500030, {Shape::Quadruped, Rgb(0xCFE8F7), Rgb(0x4FA3E0), 1, 1}},// Frostfang
        {500031, {Shape::Titan, Rgb(0x9ACDE8), Rgb(0xE8F7FF), 1, 2}},    // Glacier Titan
        {500032, {Shape::Humanoid, Rgb(0x6FA3C8), Rgb(0xE0F4FF), 1, 2}}, // Rime Witch
        {500033, {Shape::Quadruped, Rgb(0x26202E), Rgb(0xB04CFF), 1, 2}},// Nightmane
        {500034, {Shape::Titan, Rgb(0x58C7C0), Rgb(0xD4FFFB), 1, 2}},    // Crystal Colossus
        {500035, {Shape::Flyer, Rgb(0x5A2E6E), Rgb(0xFF9E3A), 1, 2}},    // Duskwyrm
    };
    return looks;
}

// Unknown ids of a known range still get a model: a look derived from the id.
Look LookFor(uint64_t id, ModelKind kind) {
    // A row in the table wins. Otherwise the id alone decides, so an id looks the same in every
    // run: 200016 gives hue 200016 * 47 % 360 = 72, shape 200016 % 8 = 0 (Knight) and variant
    // 200016 % 3 = 0. The rank stays at 1, which is also what DefaultRankOfId answers for such an
    // id.
    if (auto it = Looks().find(id); it != Looks().end()) return it->second;
    float hue = float((id * 47) % 360);
    Look l;
    if (kind == ModelKind::Minion) {
        static const Shape shapes[] = {Shape::Knight, Shape::Mushroom, Shape::Imp, Shape::Beast,
                                       Shape::Golem, Shape::Bird, Shape::Wisp, Shape::Mage};
        l.shape = shapes[id % 8];
        l.main = Hsv(hue, 0.6f, 0.85f);
        l.accent = Hsv(hue + 150, 0.5f, 1.f);
    } else {
        static const Shape shapes[] = {Shape::Blob, Shape::Quadruped, Shape::Flyer, Shape::Shell,
                                       Shape::Humanoid, Shape::Titan};
        // Because 3 divides 6, the shape fixes the variant set below: a derived Blob or Shell has
        // variant 0, a Quadruped or Humanoid 1, a Flyer or Titan 2. So 500012 % 6 = 2 is a Flyer
        // with variant 2, the long-necked wyrm. Adding or removing a shape here changes the look
        // of ids that have no row.
        l.shape = shapes[id % 6];
        l.main = Hsv(hue, 0.5f, 0.5f);
        l.accent = Hsv(hue + 40, 0.6f, 0.9f);
    }
    l.variant = int(id % 3);
    return l;
}

// The named swords have ranks of their own that do not follow their numbers: 300003 is rank 2. For
// other items the last four digits are the rank, held to 1..5, so 310003 gives 3 and 310007 gives
// 5.
int EquipRank(uint64_t id) {
    static const std::map<uint64_t, int> swords = {{300001, 1}, {300002, 2}, {300003, 2},
                                                   {300004, 3}, {300005, 4}, {300006, 5}};
    if (auto it = swords.find(id); it != swords.end()) return it->second;
    return std::clamp(int(id % 10000), 1, 5);
}

// ---------------------------------------------------------------------------------------------
// Shared pieces.

// One bone of the hero's arm: its mesh in its own space (the limb along local -Y from the
// joint at the origin) and where its joint sits, in the model's space.
struct ArmBone {
    ModelMesh mesh;
    Vec3 joint{};
};

// What a builder fills in and Build turns into meshes. Geometry is split by the material it needs:
// body is lit, glow is unlit, and face stands apart because its material is swapped at run time. A
// part left empty ends up with no renderer.
struct Parts {
    ModelMesh body;
    ModelMesh glow;   // unlit: eyes of attackers, gems, flames
    ModelMesh face;   // the hero's face only
    // The hero's arms, [0] left and [1] right: upper arm, forearm, hand; apart from the body so
    // that a pose can turn them.
    ArmBone arms[2][3];
    // Radii on the ground in the model's units. A shadowRadius of 0 tells Build to make no shadow
    // disc, as the sword and the stick ask.
    float shadowRadius = 0.35f;
    float ringRadius = 0.42f;
    bool ring = true;
    // Set by BuildHero alone. MakeTemplate places the Head object at this point.
    Vec3 head{};
};

// Two ellipsoids at spread to either side of the centre, a little narrower than they are high and
// half as deep, so that they lie flat against a face that looks along +Z.
void Eyes(ModelMesh& m, Vec3 centre, float spread, float size, Color c) {
    m.Mirrored([&](float s) {
        m.Sphere(centre + Vec3{s * spread, 0, 0}, {size * 0.8f, size, size * 0.5f}, c);
    });
}

void Crown(ModelMesh& m, Vec3 base, float radius) {
    m.Torus(base, radius, radius * 0.18f, P::Gold);
    // Five points stand 72 degrees apart on the ring itself. Their sizes follow the radius, so one
    // call serves both the crown item and the crown on a boss.
    for (int i = 0; i < 5; ++i) {
        float a = i * 72.f * engine::math::Deg2Rad;
        Vec3 p = base + Vec3{std::cos(a) * radius, 0, std::sin(a) * radius};
        m.Cone(p, radius * 0.22f, radius * 0.7f, P::Gold);
    }
}

// Declared ahead of its body because BuildKnight puts a sword in the knight's hand.
void Sword(ModelMesh& m, ModelMesh& glow, uint64_t id, Vec3 grip, Vec3 euler, float scale);

// ---------------------------------------------------------------------------------------------
// The hero: a young swordsman in a blue tunic and red cape, big head, readable at a glance.

// The joints of the hero's right arm in the model's space (the left one mirrors them in x).
constexpr Vec3 HeroShoulder{0.16f, 0.5f, 0};
// These points set the bone lengths: shoulder to elbow is about 0.19 and elbow to wrist about
// 0.17. HeroArm measures them again, so moving a joint also stretches the limb that ends there.
constexpr Vec3 HeroElbow{0.195f, 0.315f, -0.03f};
constexpr Vec3 HeroWrist{0.225f, 0.295f, 0.136f};

// Builds one arm's bones (index 0 left, 1 right; side -1 or +1 in x).
void HeroArm(Parts& p, int index, float side) {
    // Scaling by {side, 1, 1} flips x for the left arm, so both arms get bones of equal length.
    // The joints stay in the model's space, while each mesh is built straight down from its own
    // origin. AddHeroArms later moves every bone to its joint and turns it into place.
    const Vec3 mirror{side, 1, 1};
    const Vec3 joints[3] = {Vec3::Scale(HeroShoulder, mirror), Vec3::Scale(HeroElbow, mirror), Vec3::Scale(HeroWrist, mirror)};
    const float upper = (joints[1] - joints[0]).Length();
    const float fore = (joints[2] - joints[1]).Length();
    ArmBone* bones = p.arms[index];
    for (int i = 0; i < 3; ++i) {
        bones[i].joint = joints[i];
        // Build sets the detail of body, glow and face only. Without this copy the arms would keep
        // the default of 1 and the low-detail hero would carry full-detail arms.
        bones[i].mesh.detail = p.body.detail;
    }
    // Sleeves a shade darker than the tunic and leather bracers, so arms read against the body.
    const Color sleeve = Shade(P::HeroTunic, 0.8f);
    bones[0].mesh.Sphere({0, 0.01f, 0}, {0.075f, 0.075f, 0.075f}, P::HeroTunic);
    // A cylinder grows upwards from its base, so it starts at -upper and ends at the joint. Taking
    // the length from the joints makes it end exactly where the next bone begins.
    bones[0].mesh.Cylinder({0, -upper, 0}, 0.048f, 0.056f, upper, sleeve);
    bones[1].mesh.Sphere({0, 0, 0}, {0.05f, 0.05f, 0.05f}, sleeve);
    bones[1].mesh.Cylinder({0, -fore, 0}, 0.046f, 0.05f, fore, P::Leather);
    // The gold band is too small to matter on the battlefield, so the low-detail build leaves it
    // out.
    if (p.body.detail > 0) bones[1].mesh.Torus({0, -fore * 0.85f, 0}, 0.048f, 0.012f, P::Gold);
    bones[2].mesh.Sphere({0, 0, 0}, {0.058f, 0.058f, 0.058f}, P::Skin);
}

// Fills body, face and arms. glow stays empty, so the hero's copies have no Glow object.
void BuildHero(Parts& p) {
    ModelMesh& m = p.body;
    // Legs and boots.
    m.Mirrored([&](float s) {
        m.Cylinder({s * 0.09f, 0.06f, 0}, 0.065f, 0.07f, 0.24f, Rgb(0x3B3F5C));
        m.Sphere({s * 0.09f, 0.05f, 0.03f}, {0.08f, 0.06f, 0.11f}, P::Leather);
    });
    // Tunic, belt, cape.
    m.Cylinder({0, 0.24f, 0}, 0.21f, 0.16f, 0.34f, P::HeroTunic);
    m.Torus({0, 0.32f, 0}, 0.19f, 0.03f, P::Leather);
    m.Box({0, 0.32f, 0.19f}, {0.07f, 0.06f, 0.02f}, P::Gold);
    m.Box({0, 0.4f, -0.17f}, {0.34f, 0.42f, 0.03f}, P::HeroCape, {-8, 0, 0});
    // Arms: bones of their own (HeroArm), hanging from the shoulders with the elbows bent, so
    // the hands rest by the belt and can still reach out together to one grip.
    HeroArm(p, 0, -1);
    HeroArm(p, 1, 1);
    // Head and hair.
    p.head = {0, 0.8f, 0};
    m.Sphere(p.head, {0.25f, 0.24f, 0.24f}, P::Skin);
    // The hair is wider than the head but set further back: its front ends at z -0.07 + 0.23 =
    // 0.16 while the skin reaches 0.24. That keeps the face clear; the small tufts added next make
    // the fringe.
    m.Sphere(p.head + Vec3{0, 0.06f, -0.07f}, {0.265f, 0.23f, 0.23f}, P::Hair);
    for (int i = -2; i <= 2; ++i)
        m.Sphere(p.head + Vec3{i * 0.075f, 0.16f - std::abs(i) * 0.03f, 0.15f}, {0.065f, 0.05f, 0.06f}, P::Hair);
    m.Cone(p.head + Vec3{0.05f, 0.2f, -0.02f}, 0.06f, 0.14f, P::Hair, {-20, 0, -25});
    m.Mirrored([&](float s) { m.Sphere(p.head + Vec3{s * 0.24f, -0.02f, 0}, {0.04f, 0.06f, 0.05f}, P::Skin); });
    // Face (its own mesh, so its look can change): eyes, brows and a small mouth.
    ModelMesh& f = p.face;
    // Coordinates in this mesh start from the centre of the head, so p.head is not added as it is
    // for the hair. The pieces are white because their colour comes from whichever of
    // FaceMaterials is in use.
    Eyes(f, {0, -0.01f, 0.225f}, 0.09f, 0.058f, Color::White());
    f.Mirrored([&](float s) { f.Box({s * 0.085f, 0.065f, 0.225f}, {0.07f, 0.015f, 0.02f}, Color::White(), {0, 0, -s * 8}); });
    f.Box({0, -0.1f, 0.225f}, {0.06f, 0.018f, 0.02f}, Color::White());
    // Cheeks.
    m.Mirrored([&](float s) { m.Sphere(p.head + Vec3{s * 0.14f, -0.08f, 0.19f}, {0.04f, 0.025f, 0.02f}, Rgb(0xFF9E9E)); });
    p.shadowRadius = 0.32f;
    // The hero stands on no rank ring, although MakeTemplate counts him among the units.
    p.ring = false;
}

// ---------------------------------------------------------------------------------------------
// Minions.

void FriendlyEyes(ModelMesh& m, Vec3 c, float spread, float size) {
    Eyes(m, c, spread, size, P::Eye);
    // The white glints are shifted by +0.012 in x on both eyes, not mirrored, so that the light
    // seems to fall on them from one side.
    m.Mirrored([&](float s) {
        m.Sphere(c + Vec3{s * spread + 0.012f, size * 0.35f, size * 0.4f}, {size * 0.28f, size * 0.28f, size * 0.2f}, Color::White());
    });
}

// The variant only changes the helmet: 2 has a short spike in the trim colour, 1 a pink plume and
// other values a red one. glow stays empty, since the sword used below has no gem.
void BuildKnight(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    Color armour = l.main, trim = l.accent;
    m.Mirrored([&](float s) {
        m.Cylinder({s * 0.1f, 0.0f, 0}, 0.075f, 0.07f, 0.26f, Shade(armour, 0.6f));
    });
    m.Box({0, 0.42f, 0}, {0.4f, 0.34f, 0.28f}, armour);
    m.Box({0, 0.42f, 0.145f}, {0.08f, 0.3f, 0.02f}, trim);
    m.Torus({0, 0.27f, 0}, 0.2f, 0.035f, Shade(armour, 0.7f));
    m.Mirrored([&](float s) { m.Sphere({s * 0.24f, 0.56f, 0}, {0.1f, 0.08f, 0.1f}, trim); });
    // Helmet with a visor slit and a plume.
    m.Sphere({0, 0.78f, 0}, {0.22f, 0.21f, 0.22f}, Shade(armour, 1.15f));
    m.Box({0, 0.78f, 0.2f}, {0.24f, 0.05f, 0.04f}, Rgb(0x1E2530));
    m.Gem({0, 0.72f, 0.205f}, {0.02f, 0.02f, 0.01f}, Rgb(0x1E2530));
    if (l.variant != 2) m.Sphere({0, 1.0f, -0.04f}, {0.05f, 0.1f, 0.14f}, l.variant == 1 ? Rgb(0xFF5FA2) : Rgb(0xE8463C));
    else m.Cone({0, 0.97f, 0}, 0.04f, 0.12f, trim);
    // Shield on the left arm, sword in the right hand.
    m.Cylinder({-0.28f, 0.42f, 0.05f}, 0.17f, 0.17f, 0.05f, trim, {0, 0, 90}, 12);
    m.Sphere({-0.33f, 0.42f, 0.05f}, {0.02f, 0.06f, 0.06f}, armour);
    m.Sphere({0.25f, 0.33f, 0.08f}, {0.06f, 0.06f, 0.06f}, Shade(armour, 0.8f));
    // The sword is placed at the same point as the hand's sphere one line up, so the two must move
    // together. The id 300002 is of rank 2, and Sword adds a gem only from rank 3 on.
    Sword(m, p.glow, 300002, {0.25f, 0.33f, 0.08f}, {40, 0, 0}, 0.75f);
}

void BuildMushroom(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    m.Mirrored([&](float s) { m.Sphere({s * 0.1f, 0.05f, 0.03f}, {0.08f, 0.05f, 0.1f}, Rgb(0x8B5E3C)); });
    m.Cylinder({0, 0.02f, 0}, 0.2f, 0.16f, 0.5f, l.accent, {}, 12);
    FriendlyEyes(m, {0, 0.36f, 0.165f}, 0.07f, 0.045f);
    // Cap: a wide dome with pale spots.
    m.Sphere({0, 0.58f, 0}, {0.38f, 0.24f, 0.38f}, l.main);
    m.Cylinder({0, 0.5f, 0}, 0.36f, 0.36f, 0.05f, Shade(l.main, 0.7f), {}, 14);
    // The spots are fixed points near the dome's surface, whose top is at 0.58 + 0.24 = 0.82. If
    // the cap changes its size they must be moved too, or they sink into it or float above it.
    const Vec3 spots[] = {{0.0f, 0.8f, 0.05f}, {0.22f, 0.7f, 0.16f}, {-0.22f, 0.7f, 0.14f}, {0.12f, 0.66f, -0.28f}, {-0.2f, 0.7f, -0.18f}, {0.3f, 0.62f, -0.05f}};
    for (Vec3 s : spots) m.Sphere(s, {0.065f, 0.04f, 0.065f}, Color::White());
    // Bow held in front.
    m.Torus({0.24f, 0.35f, 0.12f}, 0.18f, 0.02f, P::Wood, {0, 90, 90});
    m.Box({0.24f, 0.35f, 0.12f}, {0.006f, 0.34f, 0.006f}, Color::White());
}

void BuildImp(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    m.Mirrored([&](float s) { m.Cylinder({s * 0.08f, 0.0f, 0}, 0.05f, 0.06f, 0.18f, Shade(l.main, 0.7f)); });
    m.Sphere({0, 0.42f, 0}, {0.27f, 0.28f, 0.25f}, l.main);
    // The paler belly is a smaller ellipsoid pushed forward. Its front reaches z 0.14 + 0.12 =
    // 0.26, just past the body's 0.25, and that small lead is what makes it visible.
    m.Sphere({0, 0.36f, 0.14f}, {0.16f, 0.16f, 0.12f}, Shade(l.main, 1.3f));
    FriendlyEyes(m, {0, 0.5f, 0.22f}, 0.09f, 0.055f);
    m.Box({0, 0.38f, 0.245f}, {0.1f, 0.02f, 0.02f}, P::Eye);
    m.Mirrored([&](float s) {
        m.Cone({s * 0.13f, 0.64f, 0}, 0.06f, 0.2f, Rgb(0x3A2A2A), {0, 0, -s * 25});
        m.Box({s * 0.3f, 0.5f, -0.12f}, {0.22f, 0.16f, 0.02f}, Shade(l.main, 0.6f), {0, s * 30, s * 20});
    });
    m.Cylinder({0, 0.3f, -0.2f}, 0.03f, 0.015f, 0.3f, Shade(l.main, 0.7f), {-60, 0, 0});
    m.Cone({0, 0.32f, -0.46f}, 0.05f, 0.08f, Shade(l.main, 0.5f), {-90, 0, 0});
    // A fireball floating over the raised hand.
    p.glow.Sphere({0.3f, 0.66f, 0.1f}, {0.1f, 0.1f, 0.1f}, l.accent);
    // The whole fireball goes into glow, whose material is unlit, so the flame keeps its colours
    // whatever the light on the body.
    p.glow.Cone({0.3f, 0.7f, 0.1f}, 0.07f, 0.16f, Rgb(0xFF7A1A));
}

void BuildBeast(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    Color fur = l.main, belly = l.accent;
    // With variant 0 the accent is the colour of the floating bubble, so the belly takes a sandy
    // colour of its own. For the other variants belly and accent are the same.
    if (l.variant == 0) belly = Rgb(0xE6D2B8);
    m.Mirrored([&](float s) { m.Sphere({s * 0.12f, 0.06f, 0.04f}, {0.08f, 0.07f, 0.11f}, Shade(fur, 0.75f)); });
    m.Sphere({0, 0.34f, 0}, {0.24f, 0.28f, 0.22f}, fur);
    m.Sphere({0, 0.32f, 0.1f}, {0.15f, 0.2f, 0.13f}, belly);
    Vec3 head{0, 0.7f, 0.02f};
    if (l.variant == 2) m.Torus(head + Vec3{0, 0, -0.02f}, 0.22f, 0.09f, belly, {90, 0, 0});  // mane
    m.Sphere(head, {0.22f, 0.2f, 0.2f}, fur);
    m.Sphere(head + Vec3{0, -0.06f, 0.15f}, {0.1f, 0.07f, 0.08f}, l.variant == 0 ? belly : Shade(fur, 1.3f));
    m.Sphere(head + Vec3{0, -0.03f, 0.22f}, {0.035f, 0.025f, 0.02f}, P::Eye);
    FriendlyEyes(m, head + Vec3{0, 0.04f, 0.17f}, 0.08f, 0.04f);
    m.Mirrored([&](float s) {
        if (l.variant == 1) m.Cone(head + Vec3{s * 0.12f, 0.14f, 0}, 0.06f, 0.14f, fur, {0, 0, -s * 15});
        else m.Sphere(head + Vec3{s * 0.15f, 0.15f, -0.02f}, {0.06f, 0.06f, 0.03f}, Shade(fur, 0.8f));
        m.Sphere({s * 0.22f, 0.38f, 0.06f}, {0.06f, 0.1f, 0.06f}, fur, {0, 0, s * 20});
    });
    // Tail: a big bushy one for the squirrel, a tuft for the lion, a flat one for the otter.
    if (l.variant == 1) {
        m.Sphere({0, 0.45f, -0.28f}, {0.14f, 0.28f, 0.12f}, Shade(fur, 1.1f), {-20, 0, 0});
        m.Sphere({0, 0.72f, -0.28f}, {0.12f, 0.12f, 0.12f}, Shade(fur, 1.2f));
        m.Sphere({0.22f, 0.4f, 0.14f}, {0.06f, 0.07f, 0.06f}, Rgb(0x8B5A2B));  // acorn
    } else if (l.variant == 2) {
        m.Cylinder({0, 0.16f, -0.2f}, 0.03f, 0.02f, 0.3f, fur, {-55, 0, 0});
        // The tuft sits on the end of the tail: 0.3 long and leaning back by 55 degrees from y
        // 0.16 and z -0.2, the tail ends near y 0.33 and z -0.45. A change to the tail's length or
        // angle must move the tuft as well.
        m.Sphere({0, 0.36f, -0.44f}, {0.06f, 0.06f, 0.06f}, belly);
    } else {
        m.Box({0, 0.1f, -0.28f}, {0.12f, 0.04f, 0.24f}, Shade(fur, 0.8f), {-10, 0, 0});
        p.glow.Sphere({0.26f, 0.5f, 0.16f}, {0.07f, 0.07f, 0.07f}, l.accent);  // a bubble
    }
}

void BuildGolem(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    Color stone = l.main;
    m.Mirrored([&](float s) { m.Box({s * 0.14f, 0.1f, 0}, {0.16f, 0.2f, 0.18f}, Shade(stone, 0.8f)); });
    // The trunk and head are rolled by 2 and -3 degrees, so the blocks do not line up and read as
    // loose stones.
    m.Box({0, 0.45f, 0}, {0.5f, 0.46f, 0.34f}, stone, {0, 0, 2});
    m.Box({0, 0.82f, 0.02f}, {0.3f, 0.26f, 0.26f}, Shade(stone, 1.1f), {0, 0, -3});
    m.Mirrored([&](float s) {
        m.Box({s * 0.34f, 0.5f, 0.02f}, {0.16f, 0.36f, 0.18f}, Shade(stone, 0.9f), {0, 0, s * 8});
        m.Box({s * 0.37f, 0.28f, 0.04f}, {0.2f, 0.16f, 0.2f}, Shade(stone, 0.8f));
    });
    // Moss on the shoulders and head.
    m.Sphere({0, 0.96f, 0}, {0.17f, 0.06f, 0.15f}, l.accent);
    m.Mirrored([&](float s) { m.Sphere({s * 0.2f, 0.69f, 0}, {0.13f, 0.05f, 0.15f}, l.accent); });
    m.Sphere({0.22f, 0.9f, 0.1f}, {0.04f, 0.04f, 0.04f}, Rgb(0xFFD6E8));
    p.glow.Mirrored([&](float s) { p.glow.Box({s * 0.07f, 0.84f, 0.15f}, {0.06f, 0.04f, 0.01f}, Rgb(0x9CFFB0)); });
    // Wider than the defaults of 0.35 and 0.42, because the fists reach out to x 0.37 + 0.1 =
    // 0.47.
    p.shadowRadius = 0.42f;
    p.ringRadius = 0.48f;
}

void BuildBird(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    Color feathers = l.main;
    m.Mirrored([&](float s) { m.Cone({s * 0.08f, 0.0f, 0.04f}, 0.04f, 0.12f, Rgb(0xF2A33A), {180, 0, 0}); });
    m.Mirrored([&](float s) { m.Cylinder({s * 0.08f, 0.0f, 0.0f}, 0.02f, 0.02f, 0.14f, Rgb(0xF2A33A)); });
    m.Sphere({0, 0.42f, 0}, {0.25f, 0.3f, 0.24f}, feathers);
    m.Sphere({0, 0.38f, 0.1f}, {0.17f, 0.22f, 0.15f}, l.variant == 2 ? Color::White() : Shade(feathers, 1.5f));
    Vec3 head{0, 0.74f, 0.02f};
    m.Sphere(head, {0.2f, 0.19f, 0.19f}, feathers);
    // Eyes and head-dress depend on the variant, and the last branch serves every value other than
    // 1 and 2. The owl's eyes are set further forward, at 0.18 in place of 0.15, so that they
    // stand on the discs.
    if (l.variant == 1) {  // owl: big eye discs, ear tufts
        m.Mirrored([&](float s) {
            m.Sphere(head + Vec3{s * 0.08f, 0.01f, 0.15f}, {0.075f, 0.075f, 0.03f}, l.accent);
            m.Cone(head + Vec3{s * 0.12f, 0.13f, 0}, 0.05f, 0.12f, feathers, {0, 0, -s * 20});
        });
        FriendlyEyes(m, head + Vec3{0, 0.01f, 0.18f}, 0.08f, 0.04f);
    } else if (l.variant == 2) {  // moth: feathery antennae
        m.Mirrored([&](float s) { m.Cylinder(head + Vec3{s * 0.06f, 0.15f, 0.05f}, 0.012f, 0.006f, 0.18f, Rgb(0x5B6B8C), {20, 0, -s * 25}); });
        m.Mirrored([&](float s) { m.Sphere(head + Vec3{s * 0.14f, 0.31f, 0.1f}, {0.04f, 0.04f, 0.04f}, l.accent); });
        FriendlyEyes(m, head + Vec3{0, 0.01f, 0.15f}, 0.08f, 0.05f);
    } else {
        FriendlyEyes(m, head + Vec3{0, 0.03f, 0.15f}, 0.08f, 0.04f);
        m.Cone(head + Vec3{0, 0.12f, -0.02f}, 0.07f, 0.12f, l.accent, {-20, 0, 0});  // cap feather
    }
    // A cone points up by itself; the turn of 90 degrees about X lays it along +Z, the way the
    // model faces.
    m.Cone(head + Vec3{0, -0.04f, 0.16f}, 0.045f, 0.1f, Rgb(0xF2A33A), {90, 0, 0});
    // Wings: broad for the moth, folded for the others.
    if (l.variant == 2) {
        m.Mirrored([&](float s) {
            m.Sphere({s * 0.36f, 0.6f, -0.08f}, {0.28f, 0.24f, 0.02f}, Shade(feathers, 1.1f), {0, s * 20, s * 25});
            m.Sphere({s * 0.3f, 0.3f, -0.08f}, {0.18f, 0.14f, 0.02f}, l.accent, {0, s * 20, -s * 20});
        });
    } else {
        m.Mirrored([&](float s) { m.Sphere({s * 0.25f, 0.44f, -0.02f}, {0.06f, 0.22f, 0.15f}, Shade(feathers, 0.75f), {0, 0, s * 12}); });
    }
    if (l.variant == 1) p.glow.Gem({0, 1.02f, 0}, {0.06f, 0.06f, 0.06f}, l.accent);  // a comet spark
}

void BuildWisp(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    // The cloud has its puffs in the lit body, while the lantern is nearly all glow, with only its
    // eyes and lower ring in body. The lantern's eyes reach z 0.2 + 0.03 = 0.23 where the flame's
    // surface lies at about 0.22, so they only just show. A larger flame would swallow them.
    if (l.variant == 1) {  // a cloud with a little flute
        const Vec3 puffs[] = {{0, 0.5f, 0}, {0.2f, 0.45f, 0}, {-0.2f, 0.45f, 0}, {0.1f, 0.65f, -0.03f}, {-0.12f, 0.63f, 0}, {0, 0.4f, -0.1f}};
        for (Vec3 c : puffs) m.Sphere(c, {0.19f, 0.17f, 0.17f}, l.main);
        FriendlyEyes(m, {0, 0.52f, 0.17f}, 0.08f, 0.045f);
        m.Cylinder({0.1f, 0.45f, 0.2f}, 0.02f, 0.02f, 0.28f, P::Wood, {0, 0, -70});
        p.glow.Cone({0.0f, 0.25f, 0.05f}, 0.05f, 0.16f, l.accent, {180, 0, 15});  // a bolt below
        p.glow.Cone({0.1f, 0.2f, 0.05f}, 0.04f, 0.12f, Rgb(0xFFF27A), {180, 0, -20});
    } else {  // a lantern flame
        p.glow.Sphere({0, 0.48f, 0}, {0.24f, 0.26f, 0.24f}, l.main);
        p.glow.Cone({0, 0.6f, 0}, 0.2f, 0.42f, l.accent);
        p.glow.Cone({0.08f, 0.64f, 0}, 0.09f, 0.32f, Rgb(0xFFF2A8), {0, 0, -15});
        m.Mirrored([&](float s) { m.Sphere({s * 0.08f, 0.52f, 0.2f}, {0.04f, 0.055f, 0.03f}, P::Eye); });
        m.Torus({0, 0.2f, 0}, 0.2f, 0.03f, Rgb(0x5A4A3A));
    }
    // Smaller than the default, as neither variant has feet on the ground.
    p.shadowRadius = 0.25f;
}

void BuildMage(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    // The robe starts at y 0 and hides where legs would be, so none are built.
    m.Cylinder({0, 0, 0}, 0.28f, 0.12f, 0.6f, l.main, {}, 12);
    m.Cylinder({0, 0.0f, 0}, 0.29f, 0.28f, 0.06f, Shade(l.main, 0.7f), {}, 12);
    m.Mirrored([&](float s) { m.Sphere({s * 0.16f, 0.46f, 0.04f}, {0.06f, 0.12f, 0.06f}, Shade(l.main, 0.85f), {0, 0, s * 20}); });
    Vec3 head{0, 0.74f, 0};
    m.Sphere(head, {0.18f, 0.18f, 0.18f}, P::Skin);
    m.Sphere(head + Vec3{0, 0.02f, -0.05f}, {0.2f, 0.18f, 0.18f}, Rgb(0xFFF1A8));  // hair
    FriendlyEyes(m, head + Vec3{0, -0.01f, 0.16f}, 0.07f, 0.04f);
    m.Cylinder(head + Vec3{0, 0.1f, 0}, 0.3f, 0.3f, 0.03f, Shade(l.main, 0.6f), {}, 14);
    m.Cone(head + Vec3{0, 0.12f, 0}, 0.17f, 0.42f, Shade(l.main, 0.6f), {-10, 0, 0});
    m.Cylinder({0.27f, 0.0f, 0.08f}, 0.025f, 0.025f, 0.95f, P::Wood);
    // The gem hangs down to 1.0 - 0.12 = 0.88 and so closes over the end of the staff, which is at
    // 0.95. It goes into glow while the staff stays in the lit body.
    p.glow.Gem({0.27f, 1.0f, 0.08f}, {0.09f, 0.12f, 0.09f}, l.accent);
    p.glow.Gem(head + Vec3{0, 0.2f, 0.15f}, {0.03f, 0.03f, 0.02f}, l.accent);
}

// ---------------------------------------------------------------------------------------------
// Attackers and bosses.

void AngryEyes(ModelMesh& glow, ModelMesh& body, Vec3 c, float spread, float size) {
    // The red eyes go into glow and the dark brows into body, so both meshes must belong to the
    // same model and share its coordinates. The brows' roll changes sign with the side, which
    // drops their inner ends towards the nose and gives the scowl.
    Eyes(glow, c, spread, size, P::EnemyEye);
    body.Mirrored([&](float s) {
        body.Box(c + Vec3{s * spread, size * 1.2f, size * 0.2f}, {size * 2.4f, size * 0.5f, size}, Rgb(0x1A1414), {0, 0, s * 18});
    });
}

void BuildBlob(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    if (l.variant == 1) {  // a grub: segments in a curl
        // Four segments run from z -0.3 to 0.18, each 0.02 higher and a little narrower than the
        // one behind it, in main and accent colour by turns. They overlap, since each is 0.26 deep
        // and the step is 0.16.
        for (int i = 0; i < 4; ++i)
            m.Sphere({0, 0.15f + i * 0.02f, -0.3f + i * 0.16f}, {0.2f - i * 0.01f, 0.17f, 0.13f}, i % 2 ? l.accent : l.main);
        Vec3 head{0, 0.32f, 0.28f};
        m.Sphere(head, {0.2f, 0.2f, 0.18f}, l.main);
        AngryEyes(p.glow, m, head + Vec3{0, 0.04f, 0.15f}, 0.08f, 0.035f);
        m.Mirrored([&](float s) { m.Cone(head + Vec3{s * 0.06f, 0.02f, 0.17f}, 0.025f, 0.07f, Color::White(), {180, 0, 0}); });
    } else if (l.variant == 2) {  // a toad
        m.Sphere({0, 0.2f, 0}, {0.34f, 0.22f, 0.32f}, l.main);
        m.Sphere({0, 0.16f, 0.12f}, {0.26f, 0.14f, 0.22f}, l.accent);
        m.Mirrored([&](float s) {
            m.Sphere({s * 0.14f, 0.4f, 0.14f}, {0.1f, 0.1f, 0.1f}, l.main);
            m.Sphere({s * 0.28f, 0.07f, 0.12f}, {0.1f, 0.07f, 0.14f}, Shade(l.main, 0.8f));
        });
        // The toad has yellow eyes set on its two bumps and no brows, so it does not go through
        // AngryEyes like the other blobs.
        p.glow.Mirrored([&](float s) { p.glow.Sphere({s * 0.14f, 0.42f, 0.22f}, {0.05f, 0.05f, 0.03f}, Rgb(0xFFE14A)); });
        m.Box({0, 0.2f, 0.31f}, {0.3f, 0.02f, 0.02f}, Rgb(0x1A2A14));
        p.shadowRadius = 0.4f;
    } else {  // a mud blob with drips
        m.Sphere({0, 0.28f, 0}, {0.3f, 0.3f, 0.28f}, l.main);
        m.Sphere({0, 0.5f, 0}, {0.18f, 0.14f, 0.17f}, Shade(l.main, 1.15f));
        m.Mirrored([&](float s) { m.Sphere({s * 0.22f, 0.08f, 0.1f}, {0.1f, 0.07f, 0.1f}, l.accent); });
        AngryEyes(p.glow, m, {0, 0.36f, 0.25f}, 0.09f, 0.04f);
    }
}

void BuildQuadruped(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    Color fur = l.main;
    m.Mirrored([&](float s) {
        m.Cylinder({s * 0.13f, 0, 0.18f}, 0.06f, 0.06f, 0.22f, Shade(fur, 0.7f));
        m.Cylinder({s * 0.13f, 0, -0.2f}, 0.06f, 0.06f, 0.22f, Shade(fur, 0.7f));
    });
    m.Sphere({0, 0.34f, 0}, {0.22f, 0.2f, 0.36f}, fur);
    Vec3 head{0, 0.44f, 0.36f};
    m.Sphere(head, {0.17f, 0.16f, 0.17f}, fur);
    AngryEyes(p.glow, m, head + Vec3{0, 0.05f, 0.13f}, 0.07f, 0.03f);
    // Variant 0 is the boar. The other branch builds the wolf, and variant 2 adds a pair of
    // glowing horns to the same body, so a change to the wolf's parts also changes the steed.
    if (l.variant == 0) {  // boar: snout, tusks, back spikes
        m.Cylinder(head + Vec3{0, -0.04f, 0.1f}, 0.08f, 0.08f, 0.12f, Shade(fur, 1.2f), {90, 0, 0});
        m.Mirrored([&](float s) { m.Cone(head + Vec3{s * 0.08f, -0.07f, 0.18f}, 0.025f, 0.12f, l.accent, {-30, 0, s * 20}); });
        // Spikes stand along the spine at z -0.2, -0.08, 0.04 and 0.16, which keeps the last one
        // behind the head at 0.36.
        for (int i = 0; i < 4; ++i) m.Cone({0, 0.5f, -0.2f + i * 0.12f}, 0.05f, 0.14f, l.accent, {-15, 0, 0});
    } else {  // wolf or steed: long muzzle, pointed ears, tail, mane
        m.Sphere(head + Vec3{0, -0.04f, 0.14f}, {0.08f, 0.07f, 0.12f}, Shade(fur, 1.1f));
        m.Mirrored([&](float s) { m.Cone(head + Vec3{s * 0.08f, 0.12f, -0.02f}, 0.05f, 0.13f, fur, {0, 0, -s * 12}); });
        // A turn of -120 degrees about X takes the cylinder's upward axis past the horizontal, so
        // the tail points back and down from the rump.
        m.Cylinder({0, 0.38f, -0.32f}, 0.05f, 0.02f, 0.3f, Shade(fur, 0.8f), {-120, 0, 0});
        for (int i = 0; i < 3; ++i) m.Cone({0, 0.5f, 0.15f - i * 0.12f}, 0.05f, 0.12f, l.accent, {-25, 0, 0});
        if (l.variant == 2) p.glow.Mirrored([&](float s) { p.glow.Cone(head + Vec3{s * 0.05f, 0.12f, 0.05f}, 0.025f, 0.16f, l.accent, {-20, 0, -s * 10}); });
    }
    p.shadowRadius = 0.4f;
    p.ringRadius = 0.46f;
}

void BuildFlyer(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    // Added to the height of the body's parts but not to the shadow, which stays on the ground.
    // The lowest point of the trunk is 0.35 + 0.25 - 0.2 = 0.4, and that gap makes the model
    // hover. A part added here needs the lift too.
    float lift = 0.25f;
    m.Sphere({0, 0.35f + lift, 0}, {0.17f, 0.2f, 0.16f}, l.main);
    Vec3 head{0, 0.6f + lift, 0.02f};
    m.Sphere(head, {0.14f, 0.13f, 0.13f}, l.main);
    AngryEyes(p.glow, m, head + Vec3{0, 0.02f, 0.11f}, 0.06f, 0.03f);
    m.Mirrored([&](float s) {
        m.Cone(head + Vec3{s * 0.08f, 0.08f, 0}, 0.05f, 0.14f, l.main, {0, 0, -s * 18});
        // Wings: three fingers of membrane each.
        for (int i = 0; i < 3; ++i)
            m.Sphere({s * (0.3f + i * 0.08f), 0.46f + lift - i * 0.05f, -0.04f}, {0.2f, 0.09f, 0.015f}, i == 1 ? l.accent : Shade(l.main, 1.2f),
                     {0, 0, s * (20.f - i * 25.f)});
    });
    // The wyrm keeps the bat's body, wings and ears and adds to them. The long piece starts behind
    // the trunk and points back and slightly down.
    if (l.variant == 2) {  // a wyrm: long neck and horns and tail
        m.Cylinder({0, 0.3f + lift, -0.12f}, 0.08f, 0.02f, 0.4f, l.main, {-110, 0, 0});
        m.Mirrored([&](float s) { m.Cone(head + Vec3{s * 0.05f, 0.1f, -0.05f}, 0.03f, 0.18f, l.accent, {-40, 0, -s * 10}); });
    }
    p.shadowRadius = 0.3f;
}

void BuildShell(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    m.Mirrored([&](float s) {
        for (int i = 0; i < 3; ++i) m.Cylinder({s * 0.2f, 0.12f, -0.12f + i * 0.12f}, 0.025f, 0.02f, 0.22f, Shade(l.main, 0.6f), {0, 0, s * 120});
    });
    m.Sphere({0, 0.22f, 0}, {0.3f, 0.16f, 0.28f}, l.main);
    // Only the parts on top of the shell differ between the variants; legs, shell and eyes are
    // common to both.
    if (l.variant == 1) {  // a beetle with crystal spikes and a horn
        p.glow.Gem({0, 0.4f, -0.05f}, {0.08f, 0.14f, 0.08f}, l.accent);
        p.glow.Gem({0.12f, 0.36f, -0.12f}, {0.06f, 0.1f, 0.06f}, l.accent, {0, 0, -20});
        p.glow.Gem({-0.12f, 0.36f, -0.12f}, {0.06f, 0.1f, 0.06f}, l.accent, {0, 0, 20});
        m.Cone({0, 0.22f, 0.26f}, 0.05f, 0.2f, Shade(l.main, 0.7f), {60, 0, 0});
    } else {  // a crab: claws and eyes on stalks
        m.Mirrored([&](float s) {
            m.Sphere({s * 0.32f, 0.2f, 0.24f}, {0.1f, 0.08f, 0.12f}, l.accent);
            m.Cone({s * 0.34f, 0.22f, 0.34f}, 0.05f, 0.1f, l.accent, {80, 0, 0});
            m.Cylinder({s * 0.07f, 0.3f, 0.16f}, 0.015f, 0.015f, 0.1f, Shade(l.main, 0.7f));
        });
        for (int i = 0; i < 3; ++i) m.Gem({-0.1f + i * 0.1f, 0.36f, -0.05f}, {0.07f, 0.05f, 0.07f}, Shade(l.main, 0.8f));
    }
    // The heights fit the crab's stalks, which start at 0.3 and are 0.1 long: the eyes sit at
    // 0.41, on their ends. Both variants use this line, so moving the eyes for one moves them for
    // the other.
    p.glow.Mirrored([&](float s) { p.glow.Sphere({s * 0.07f, 0.41f, 0.17f}, {0.03f, 0.03f, 0.03f}, P::EnemyEye); });
    p.shadowRadius = 0.4f;
    p.ringRadius = 0.45f;
}

void BuildHumanoid(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    Color skin = l.main, cloth = l.accent;
    m.Mirrored([&](float s) { m.Cylinder({s * 0.08f, 0, 0}, 0.05f, 0.06f, 0.24f, Shade(skin, 0.7f)); });
    // The robe reaches lower than the tunic, to y 0.05, and covers most of the legs. The same
    // variant swaps ears, horns and hand weapon for a hood and a staff further down.
    if (l.variant == 2) {  // a cloaked figure (snatcher, witch): a robe
        m.Cylinder({0, 0.05f, 0}, 0.24f, 0.12f, 0.5f, cloth, {}, 10);
    } else {
        m.Cylinder({0, 0.22f, 0}, 0.17f, 0.14f, 0.3f, cloth);
        m.Torus({0, 0.24f, 0}, 0.16f, 0.03f, Shade(cloth, 0.6f));
    }
    m.Mirrored([&](float s) { m.Cylinder({s * 0.19f, 0.28f, 0.02f}, 0.045f, 0.05f, 0.24f, skin, {0, 0, s * 20}); });
    Vec3 head{0, 0.66f, 0.02f};
    m.Sphere(head, {0.18f, 0.17f, 0.17f}, skin);
    AngryEyes(p.glow, m, head + Vec3{0, 0.01f, 0.15f}, 0.065f, 0.03f);
    m.Box(head + Vec3{0, -0.08f, 0.155f}, {0.09f, 0.02f, 0.02f}, Rgb(0x1A1414));
    m.Mirrored([&](float s) {
        if (l.variant == 0) m.Cone(head + Vec3{s * 0.16f, 0.02f, 0}, 0.05f, 0.18f, skin, {0, 0, -s * 75});  // goblin ears
        else if (l.variant == 1) m.Cone(head + Vec3{s * 0.08f, 0.12f, -0.02f}, 0.04f, 0.14f, Color::White(), {-10, 0, -s * 20});
    });
    if (l.variant == 2) {  // a hood and a glowing staff
        m.Cone(head + Vec3{0, 0.02f, -0.03f}, 0.22f, 0.36f, Shade(cloth, 0.8f), {-15, 0, 0});
        m.Cylinder({0.26f, 0, 0.06f}, 0.02f, 0.02f, 0.85f, Rgb(0x4A3A2E));
        p.glow.Gem({0.26f, 0.9f, 0.06f}, {0.07f, 0.09f, 0.07f}, Shade(cloth, 1.3f));
    } else {  // a club or a spear
        m.Cylinder({0.25f, 0.2f, 0.12f}, 0.03f, 0.07f, 0.4f, P::Wood, {40, 0, 0});
        // The spear is the club's shaft with a steel point. The shaft is 0.4 long and tilted by 40
        // degrees, so it ends at y 0.2 + 0.31 = 0.51 and z 0.12 + 0.26 = 0.38, which is where the
        // point is placed. Both use the same tilt and must be changed together.
        if (l.variant == 1) m.Cone({0.25f, 0.5f, 0.38f}, 0.05f, 0.14f, P::Steel, {40, 0, 0});
    }
}

void BuildTitan(Parts& p, const Look& l) {
    ModelMesh& m = p.body;
    Color core = l.main;
    m.Mirrored([&](float s) { m.Cylinder({s * 0.15f, 0, 0}, 0.11f, 0.1f, 0.3f, Shade(core, 0.75f)); });
    // Variant 0 is the tree; other values give the giant of rock or ice, told apart only by their
    // colours. The legs above and the wide shadow and ring below belong to both.
    if (l.variant == 0) {  // a walking tree: trunk, branches, leafy crown
        m.Cylinder({0, 0.25f, 0}, 0.24f, 0.18f, 0.6f, core, {}, 9);
        m.Mirrored([&](float s) { m.Cylinder({s * 0.15f, 0.55f, 0}, 0.06f, 0.03f, 0.35f, core, {0, 0, -s * 55}); });
        const Vec3 leaves[] = {{0, 1.0f, 0}, {0.22f, 0.9f, 0.05f}, {-0.22f, 0.9f, 0.03f}, {0.05f, 0.95f, -0.2f}, {0.42f, 0.78f, 0}, {-0.42f, 0.78f, 0}};
        for (Vec3 c : leaves) m.Sphere(c, {0.2f, 0.17f, 0.2f}, l.accent);
        AngryEyes(p.glow, m, {0, 0.65f, 0.2f}, 0.08f, 0.04f);
    } else {  // a rock or ice giant with glowing cracks
        m.Gem({0, 0.55f, 0}, {0.34f, 0.32f, 0.28f}, core);
        m.Gem({0, 0.92f, 0.04f}, {0.18f, 0.16f, 0.16f}, Shade(core, 1.1f));
        m.Mirrored([&](float s) {
            m.Gem({s * 0.4f, 0.62f, 0}, {0.14f, 0.16f, 0.14f}, Shade(core, 0.9f));
            m.Gem({s * 0.45f, 0.32f, 0.05f}, {0.13f, 0.13f, 0.13f}, Shade(core, 0.8f));
        });
        p.glow.Gem({0, 0.55f, 0.25f}, {0.1f, 0.12f, 0.05f}, l.accent);
        p.glow.Mirrored([&](float s) {
            p.glow.Gem({s * 0.38f, 0.78f, 0.04f}, {0.06f, 0.1f, 0.06f}, l.accent);
            p.glow.Box({s * 0.06f, 0.94f, 0.18f}, {0.06f, 0.03f, 0.01f}, P::EnemyEye);
        });
    }
    p.shadowRadius = 0.45f;
    p.ringRadius = 0.5f;
}

// ---------------------------------------------------------------------------------------------
// Equipment.

Color SwordBlade(uint64_t id) {
    // Ids without a colour of their own get plain steel. That matters for a sword such as 300007,
    // which has no entry here but is still accepted by BuildModelTemplate.
    switch (id) {
        case 300001: return Rgb(0xB07A45);
        case 300002: return Rgb(0xC9F2C0);
        case 300003: return Rgb(0xB8E6FF);
        case 300004: return Rgb(0xFFB27A);
        case 300005: return Rgb(0xE0F6FF);
        case 300006: return Rgb(0xFFF3B0);
        default: return P::Steel;
    }
}

// The sword is modelled upright with its grip near the origin and then added to the target as one
// piece through t. The same code thus serves the item by itself and the smaller one held by a
// knight. Lit pieces go to m and shining ones to glow, both with the same transform, so they stay
// together however the sword is turned or scaled.
void Sword(ModelMesh& m, ModelMesh& glow, uint64_t id, Vec3 grip, Vec3 euler, float scale) {
    int rank = EquipRank(id);
    engine::Mat4 t = engine::Mat4::TRS(grip, engine::Quat::Euler(euler), {scale, scale, scale});
    ModelMesh local;
    // The local mesh starts at full detail, so the target's level has to be handed on or the
    // low-detail build would get a full-detail grip.
    local.detail = m.detail;
    bool twig = id == 300001;
    local.Cylinder({0, -0.1f, 0}, 0.03f, 0.03f, 0.18f, twig ? P::Wood : P::Leather);
    local.Sphere({0, -0.12f, 0}, {0.045f, 0.045f, 0.045f}, twig ? P::Wood : RankColor(rank));
    if (twig) {
        local.Cylinder({0, 0.08f, 0}, 0.035f, 0.02f, 0.6f, SwordBlade(id), {}, 6);
        local.Sphere({0.02f, 0.35f, 0}, {0.04f, 0.03f, 0.03f}, Rgb(0x5FB346));
    } else {
        local.Box({0, 0.09f, 0}, {0.26f, 0.04f, 0.06f}, rank >= 3 ? P::Gold : Rgb(0x9AA5B1));
        // A flat, diamond-section blade with a point.
        local.Add(engine::Mesh::Cylinder(0.05f, 0.045f, 0.52f, 4), {0, 0.1f, 0}, {0, 45, 0}, {1, 1, 0.35f}, SwordBlade(id));
        // The point starts at y 0.62, where the blade ends (0.1 + 0.52), and begins with the
        // blade's upper radius of 0.045, so the edges run on without a step.
        local.Add(engine::Mesh::Cylinder(0.045f, 0, 0.12f, 4), {0, 0.62f, 0}, {0, 45, 0}, {1, 1, 0.35f}, SwordBlade(id));
    }
    m.mesh.Append(local.mesh, t);
    // Ranks 1 and 2 add nothing to glow. From rank 3 on a gem in the rank's colour sits on the
    // guard, and rank 5 also has a bright strip along the blade.
    if (rank >= 3 && !twig) {
        ModelMesh gem;
        gem.detail = glow.detail;
        gem.Gem({0, 0.09f, 0.035f}, {0.035f, 0.035f, 0.02f}, RankColor(rank));
        if (rank == 5) gem.Add(engine::Mesh::Cylinder(0.012f, 0.012f, 0.46f, 4), {0, 0.13f, 0.012f}, {0, 45, 0}, {1, 1, 1}, Rgb(0xFFE98A));
        glow.mesh.Append(gem.mesh, t);
    }
}

void BuildEquipment(Parts& p, uint64_t id) {
    // The digit after the leading 3 is the slot and the rest is the item: 320003 gives (320003 -
    // 300000) / 10000 = 2, a ring, and EquipRank gives 3. The 300000 series is slot 0, the swords.
    int slot = int((id - 300000) / 10000);
    int rank = EquipRank(id);
    Color rc = RankColor(rank);
    ModelMesh& m = p.body;
    p.ring = false;
    switch (slot) {
        case 0:  // sword: the grip is the origin, the blade points up
            Sword(m, p.glow, id, {0, 0, 0}, {0, 0, 0}, 1);
            // With a radius of 0 Build leaves the shadow out; the line after the switch gives the
            // other slots 0.3.
            p.shadowRadius = 0;
            break;
        case 1:  // necklace
            m.Torus({0, 0.3f, 0}, 0.22f, 0.025f, rank >= 3 ? P::Gold : Rgb(0xB8B8B8), {90, 0, 0});
            m.Sphere({0, 0.08f, 0}, {0.06f, 0.06f, 0.03f}, P::Gold);
            p.glow.Gem({0, 0.06f, 0.02f}, {0.07f, 0.09f, 0.04f}, rc);
            break;
        case 2:  // ring
            m.Torus({0, 0.18f, 0}, 0.16f, 0.045f, rank >= 2 ? P::Gold : Rgb(0xC98B54), {90, 0, 0});
            m.Cylinder({0, 0.32f, 0}, 0.06f, 0.07f, 0.04f, P::Gold);
            p.glow.Gem({0, 0.4f, 0}, {0.08f, 0.07f, 0.08f}, rc);
            break;
        case 3:  // hat: straw hat, feathered cap, hood, helm, crown
            // For hats the rank picks a different model, not just a colour. The first test takes
            // everything up to 1 and the last branch takes 5, which works because EquipRank keeps
            // the rank within 1..5.
            if (rank <= 1) {
                m.Cylinder({0, 0, 0}, 0.4f, 0.4f, 0.03f, Rgb(0xE8C96A), {}, 16);
                m.Sphere({0, 0.05f, 0}, {0.22f, 0.2f, 0.22f}, Rgb(0xF2D77E));
                m.Torus({0, 0.06f, 0}, 0.21f, 0.03f, Rgb(0xD9534F));
            } else if (rank == 2) {
                m.Sphere({0, 0.02f, 0}, {0.25f, 0.2f, 0.25f}, Rgb(0x3FA34D));
                m.Box({0, 0.02f, 0.22f}, {0.3f, 0.03f, 0.14f}, Rgb(0x2E7D3A));
                m.Sphere({0.14f, 0.3f, -0.08f}, {0.03f, 0.2f, 0.05f}, Rgb(0xE8463C), {-30, 0, -20});
            } else if (rank == 3) {
                m.Cone({0, 0, 0}, 0.28f, 0.5f, rc, {-12, 0, 0});
                m.Torus({0, 0.02f, 0}, 0.26f, 0.04f, Shade(rc, 0.7f));
            } else if (rank == 4) {
                m.Sphere({0, 0.05f, 0}, {0.26f, 0.27f, 0.26f}, P::Steel);
                m.Box({0, 0.05f, 0.24f}, {0.28f, 0.05f, 0.04f}, Rgb(0x1E2530));
                m.Sphere({0, 0.34f, -0.04f}, {0.05f, 0.12f, 0.16f}, rc);
            } else {
                Crown(m, {0, 0.05f, 0}, 0.24f);
                p.glow.Gem({0, 0.1f, 0.24f}, {0.05f, 0.06f, 0.03f}, Rgb(0xFF4D6D));
            }
            break;
        case 4:  // clothes: a tunic with sleeves, richer with rank
            m.Box({0, 0.3f, 0}, {0.42f, 0.46f, 0.18f}, rc);
            m.Mirrored([&](float s) { m.Box({s * 0.28f, 0.44f, 0}, {0.18f, 0.16f, 0.16f}, Shade(rc, 0.8f), {0, 0, -s * 30}); });
            m.Box({0, 0.12f, 0.095f}, {0.42f, 0.05f, 0.02f}, rank >= 3 ? P::Gold : P::Leather);
            m.Box({0, 0.4f, 0.095f}, {0.06f, 0.3f, 0.02f}, Shade(rc, 1.3f));
            if (rank >= 4) m.Mirrored([&](float s) { m.Sphere({s * 0.22f, 0.52f, 0}, {0.1f, 0.06f, 0.1f}, P::Gold); });
            break;
        default:  // boots
            m.Mirrored([&](float s) {
                // The material changes at ranks 2 and 4: pale leather for 1, brown leather for 2
                // and 3, steel above. The cuff shows the exact rank through its colour.
                Color boot = rank >= 4 ? P::Steel : (rank >= 2 ? Rgb(0x8B5A2B) : Rgb(0xC89B6A));
                m.Cylinder({s * 0.13f, 0.06f, -0.03f}, 0.08f, 0.085f, 0.28f, boot);
                m.Sphere({s * 0.13f, 0.06f, 0.06f}, {0.09f, 0.07f, 0.14f}, Shade(boot, 0.9f));
                m.Torus({s * 0.13f, 0.33f, -0.03f}, 0.085f, 0.025f, rc);
                if (rank == 5) p.glow.Box({s * 0.21f, 0.24f, -0.03f}, {0.02f, 0.14f, 0.12f}, Rgb(0xBFF3FF));
            });
            break;
    }
    if (slot != 0) p.shadowRadius = 0.3f;
}

// The stick has no rank, so no ring, and no shadow. Its grip is near the origin with most of the
// length above it, from y -0.12 to 0.6, as with the swords.
void BuildWoodStick(Parts& p) {
    ModelMesh& m = p.body;
    m.Cylinder({0, -0.12f, 0}, 0.035f, 0.03f, 0.72f, P::Wood, {}, 6);
    m.Cylinder({0, 0.25f, 0}, 0.018f, 0.01f, 0.14f, P::Wood, {0, 0, -40}, 5);
    m.Sphere({0.09f, 0.36f, 0}, {0.04f, 0.025f, 0.03f}, Rgb(0x5FB346));
    m.Torus({0, 0.0f, 0}, 0.04f, 0.012f, P::Leather);
    p.ring = false;
    p.shadowRadius = 0;
}

// ---------------------------------------------------------------------------------------------
// Turning parts into a template.

struct BuiltMeshes {
    // The finished meshes of one model, shared by every copy made from its template. A null
    // reference means that the part has no geometry. parts is kept for its joints, head position
    // and radii; its meshes have been moved out by then.
    engine::MeshRef body, glow, face, shadow;
    engine::MeshRef lowBody, lowGlow;  // the battlefield's level of detail
    engine::MeshRef arms[2][3], lowArms[2][3];
    Parts parts;
};

engine::MaterialRef SharedMaterial(const char* name, Color c, bool unlit) {
    // The cache goes by name alone: a later call with the same name gets the first material back,
    // whatever colour or unlit flag it passes. A different look therefore needs a different name.
    // The material is shared by all models that ask for it, so changing it in place would change
    // all of them.
    static std::mutex lock;
    static std::map<std::string, engine::MaterialRef> cache;
    std::lock_guard g(lock);
    auto& m = cache[name];
    if (!m) {
        m = engine::MakeMaterial(c, name);
        m->SetUnlit(unlit);
    }
    return m;
}

engine::MeshRef MeshOf(ModelMesh& m) {
    // An empty mesh becomes a null reference, which Part and MakeTemplate take as nothing to draw.
    // Otherwise the geometry is moved out, so this can be done only once for each part, after the
    // last primitive was added.
    if (m.mesh.indices.empty()) return nullptr;
    return std::make_shared<engine::Mesh>(std::move(m.mesh));
}

// Makes the geometry of one model at one level of detail and keeps nothing between calls. Callers
// that need the result again must hold on to it, as MakeTemplate does.
std::shared_ptr<BuiltMeshes> Build(uint64_t id, ModelKind kind, int detail = 1) {
    auto b = std::make_shared<BuiltMeshes>();
    Parts& p = b->parts;
    // The detail must be set before a builder runs, because builders copy it into arms and swords
    // and may leave out small pieces by it.
    p.body.detail = p.glow.detail = p.face.detail = detail;
    switch (kind) {
        case ModelKind::Hero: BuildHero(p); break;
        case ModelKind::Stick: BuildWoodStick(p); break;
        case ModelKind::Equipment: BuildEquipment(p, id); break;
        // Minions, attackers and bosses share this path; what tells them apart is the look, and
        // for a boss the crown.
        default: {
            Look l = LookFor(id, kind);
            switch (l.shape) {
                case Shape::Knight: BuildKnight(p, l); break;
                case Shape::Mushroom: BuildMushroom(p, l); break;
                case Shape::Imp: BuildImp(p, l); break;
                case Shape::Beast: BuildBeast(p, l); break;
                case Shape::Golem: BuildGolem(p, l); break;
                case Shape::Bird: BuildBird(p, l); break;
                case Shape::Wisp: BuildWisp(p, l); break;
                case Shape::Mage: BuildMage(p, l); break;
                case Shape::Blob: BuildBlob(p, l); break;
                case Shape::Quadruped: BuildQuadruped(p, l); break;
                case Shape::Flyer: BuildFlyer(p, l); break;
                case Shape::Shell: BuildShell(p, l); break;
                case Shape::Humanoid: BuildHumanoid(p, l); break;
                case Shape::Titan: BuildTitan(p, l); break;
            }
            if (kind == ModelKind::Boss) {
                // Bosses: a crown over the tallest point, and a heavier build.
                engine::Bounds bounds = p.body.mesh.ComputeBounds();
                // The height is measured on the finished body, so this has to come after the
                // shape's builder and before MeshOf empties the mesh. The crown is sunk by 0.04 so
                // that it does not float on a rounded top. Glowing parts are not measured, so a
                // flame or gem may rise above it.
                Crown(p.body, {0, bounds.Max().y - 0.04f, bounds.center.z * 0.5f}, 0.13f);
            }
        }
    }
    if (p.shadowRadius > 0) {
        engine::Mesh disc = engine::Mesh::Disc(p.shadowRadius, 18);
        ModelMesh s;
        // The disc is turned by 90 degrees to lie flat and raised by 0.005, which keeps it from
        // flickering against ground at y 0. It is white because the Shadow material supplies the
        // colour.
        s.Add(disc, {0, 0.005f, 0}, {90, 0, 0}, {1, 1, 1}, Color::White());
        b->shadow = MeshOf(s);
    }
    // From here on the meshes in p are spent. Only its plain values are still read, by
    // MakeTemplate and AddHeroArms.
    b->body = MeshOf(p.body);
    b->glow = MeshOf(p.glow);
    b->face = MeshOf(p.face);
    for (int side = 0; side < 2; ++side)
        for (int bone = 0; bone < 3; ++bone) b->arms[side][bone] = MeshOf(p.arms[side][bone].mesh);
    return b;
}

engine::MeshRef RingMesh(float radius) {
    static std::mutex lock;
    static std::map<int, engine::MeshRef> cache;
    std::lock_guard g(lock);
    // Radii are told apart by thousandths, so 0.5 is stored under 500. Two radii that fall on the
    // same number share the ring that was built first.
    auto& m = cache[int(radius * 1000)];
    if (!m) m = std::make_shared<engine::Mesh>(engine::Mesh::Torus(radius, 0.035f, 20, 4));
    return m;
}

std::vector<engine::MaterialRef> FaceMaterials() {
    // Made once and shared by every hero. The order is the one HeroRig::faceMaterials documents
    // (calm, fierce, hurt, joyful), and code picks a look by index, so entries must not be
    // reordered.
    static const std::vector<engine::MaterialRef> faces = [] {
        std::vector<engine::MaterialRef> f;
        // One colour draws the whole face, eyes included: each mood is a dark shade of its hue,
        // so the eyes stay eyes (a bright joy would give him magenta eyes).
        const std::pair<const char*, Color> looks[] = {{"Face_Calm", P::Eye},
                                                       {"Face_Fierce", Rgb(0x4A1410)},
                                                       {"Face_Hurt", Rgb(0x1E2A48)},
                                                       {"Face_Joy", Rgb(0x3E1A28)}};
        for (auto& [name, c] : looks) {
            auto m = engine::MakeMaterial(c, name);
            m->SetUnlit(true);
            f.push_back(m);
        }
        return f;
    }();
    return faces;
}

engine::Object* Part(engine::Object& parent, const char* name, engine::MeshRef mesh, engine::MaterialRef material) {
    engine::Object* o = engine::Object::Create(name, &parent);
    // The layer is copied from the parent at this moment, so the root's layer must be set before
    // its parts are made. Without a mesh the object gets no renderer; that is why callers test the
    // result of GetComponent, and how the bare Head node is made.
    o->SetLayer(parent.Layer());
    if (mesh) o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

}  // namespace

engine::MaterialRef RankRingMaterial(int rank) {
    static std::mutex lock;
    static std::map<int, engine::MaterialRef> cache;
    std::lock_guard g(lock);
    // Clamping before the lookup keeps the cache at five materials at most: rank 0 shares the ring
    // of rank 1, and rank 9 that of rank 5.
    rank = std::clamp(rank, 1, 5);
    auto& m = cache[rank];
    if (!m) {
        m = engine::MakeMaterial(RankColor(rank), "RankRing" + std::to_string(rank));
        m->SetUnlit(true);
    }
    return m;
}

void ModelLook::SetRank(int r) {
    // Stores the clamped rank and recolours the ring, which is found by the name MakeTemplate gave
    // it. A model without a ring, such as the hero or an item, only keeps the number. A foe's ring
    // stays red, since RingMaterial does not look at the rank for attackers and bosses.
    rank = std::clamp(r, 1, 5);
    if (engine::Object* ring = GetObject().FindChild("RankRing"))
        if (auto* mr = ring->GetComponent<engine::MeshRenderer>()) mr->SetSharedMaterial(RingMaterial(kind, rank));
}

engine::MaterialRef RingMaterial(ModelKind kind, int rank) {
    // Foes stand on red rings, so friend and foe part at a glance on the battlefield.
    if (kind == ModelKind::Attacker) return SharedMaterial("AttackerRing", Color::FromRgb(0xD64545), true);
    if (kind == ModelKind::Boss) return SharedMaterial("BossRing", Color::FromRgb(0xFF2E4D), true);
    return RankRingMaterial(rank);
}

std::optional<ModelKind> KindOfId(uint64_t id) {
    // The upper ends are exclusive. Equipment stops before 360000 because slot 5 is the last one,
    // and within the foes 500021 is the first boss, so 500020 still counts as an attacker. Id 0,
    // the stick, has no kind here and is handled by the callers that want it.
    if (id >= 100000 && id < 200000) return ModelKind::Hero;
    if (id >= 200000 && id < 300000) return ModelKind::Minion;
    if (id >= 300000 && id < 360000) return ModelKind::Equipment;
    if (id >= 500000 && id < 600000) return id >= 500021 ? ModelKind::Boss : ModelKind::Attacker;
    return std::nullopt;
}

// The rank a model has until SetRank changes it. The hero, foes without a row, minions without a
// row and ids of no known kind get 1.
int DefaultRankOfId(uint64_t id) {
    auto kind = KindOfId(id);
    if (!kind) return 1;
    if (*kind == ModelKind::Equipment) return EquipRank(id);
    if (auto it = Looks().find(id); it != Looks().end()) return it->second.rank;
    return 1;
}

const std::vector<uint64_t>& KnownModelIds() {
    static const std::vector<uint64_t> ids = [] {
        // One hero, the 41 rows of the table, six swords and five ranks for each of the slots 1 to
        // 5, 73 ids together; slot 3 at rank 4 is 330004. Ids that only have a derived look are
        // left out, and so is the stick.
        std::vector<uint64_t> v{100001};
        for (auto& [id, look] : Looks()) v.push_back(id);
        for (uint64_t id = 300001; id <= 300006; ++id) v.push_back(id);
        for (int slot = 1; slot <= 5; ++slot)
            for (int r = 1; r <= 5; ++r) v.push_back(300000 + slot * 10000 + r);
        std::sort(v.begin(), v.end());
        return v;
    }();
    return ids;
}

namespace {

// The hero's arms as chains of bones under the body: Body/{Left,Right}UpperArm/...Forearm/
// ...Hand, each bone turned so that its limb points at the next joint. The right hand holds
// the sword, tilted forward.
void AddHeroArms(engine::Object& body, const BuiltMeshes& b, HeroRig& rig) {
    const char* names[2][3] = {{"LeftUpperArm", "LeftForearm", "LeftHand"}, {"RightUpperArm", "RightForearm", "RightHand"}};
    auto material = SharedMaterial("Body", Color::White(), false);
    for (int side = 0; side < 2; ++side) {
        const ArmBone* bones = b.parts.arms[side];
        // Each bone becomes the parent of the next one, so turning an upper arm carries the
        // forearm and hand with it.
        engine::Object* parent = &body;
        for (int i = 0; i < 3; ++i) {
            engine::Object* bone = Part(*parent, names[side][i], b.arms[side][i], material);
            // A bone's renderer gets its low-detail mesh here and is listed in the rig, which
            // HeroRig needs to keep the arms looking like the body.
            if (auto* r = bone->GetComponent<engine::MeshRenderer>()) {
                r->lowDetailMesh = b.lowArms[side][i];
                rig.limbRenderers.push_back(r);
            }
            // World rest rotation: the limb (local -Y) towards the next joint; the hand keeps
            // the forearm's turn, tilted forward for the sword.
            const engine::Quat world = i < 2 ? engine::Quat::FromToRotation({0, -1, 0}, bones[i + 1].joint - bones[i].joint)
                                             : engine::Quat::Euler(35, 0, 0);
            engine::Transform& t = bone->GetTransform();
            // Position and rotation are given in world space, worked out from the body. A bone has
            // to be placed before its child is, because moving it afterwards would drag the child
            // off its joint.
            t.SetPosition(body.GetTransform().TransformPoint(bones[i].joint));
            t.SetRotation(body.GetTransform().Rotation() * world);
            // Side 1 is the right arm and bone 2 the hand, so the rig's sword parent is the right
            // hand.
            if (i == 2 && side == 1) rig.swordParent = bone;
            parent = bone;
        }
    }
}

// Returns at once without building geometry; the function inside runs for each copy and fills in
// the root it is given. id, kind and the two shared pointers are captured by value, so the
// template can outlive this call.
engine::TemplateRef MakeTemplate(uint64_t id, ModelKind kind, std::string name) {
    // The meshes are built once, on the first copy, and shared by every copy after it.
    auto cache = std::make_shared<std::shared_ptr<BuiltMeshes>>();
    // A once_flag cannot be copied, so it is held through a pointer. Copies of the function then
    // share one flag and one set of meshes.
    auto once = std::make_shared<std::once_flag>();
    return std::make_shared<engine::Template>(name, [id, kind, cache, once](engine::Object& root) {
        // If two threads make the first copy together, one builds and the other waits here. Should
        // a build throw, the flag stays unset and the next copy tries again.
        std::call_once(*once, [&] {
            *cache = Build(id, kind, 1);
            auto low = Build(id, kind, 0);
            (*cache)->lowBody = low->body ? low->body : std::make_shared<engine::Mesh>();
            (*cache)->lowGlow = low->glow ? low->glow : std::make_shared<engine::Mesh>();
            for (int side = 0; side < 2; ++side)
                for (int bone = 0; bone < 3; ++bone) (*cache)->lowArms[side][bone] = low->arms[side][bone];
        });
        const BuiltMeshes& b = **cache;
        // This must come first, since Part hands the parent's layer down to each object it makes.
        root.SetLayer(engine::Layers::Default);
        engine::Object* body = Part(root, "Body", b.body, SharedMaterial("Body", Color::White(), false));
        if (auto* br = body->GetComponent<engine::MeshRenderer>()) br->lowDetailMesh = b.lowBody;
        // Glow hangs under Body and follows its movements, while Shadow and RankRing hang under
        // the root, so they stay on the ground when only the body is moved.
        if (b.glow) {
            engine::Object* glow = Part(*body, "Glow", b.glow, SharedMaterial("Glow", Color::White(), true));
            if (auto* gr = glow->GetComponent<engine::MeshRenderer>()) {
                gr->depthBias = 0.03f;
                gr->lowDetailMesh = b.lowGlow;
            }
        }
        if (b.shadow) {
            auto shadow = SharedMaterial("Shadow", P::Shadow, true);
            engine::Object* s = Part(root, "Shadow", b.shadow, shadow);
            // Shadows lie on the ground: under every unit standing on it, over the ground.
            if (auto* sr = s->GetComponent<engine::MeshRenderer>()) sr->sortingOrder = -50;
        }
        // Equipment and the stick are not units: they get no animator and no pose. The hero is a
        // unit, but his builder turned the ring off.
        bool unit = kind == ModelKind::Minion || kind == ModelKind::Attacker || kind == ModelKind::Boss || kind == ModelKind::Hero;
        if (unit && b.parts.ring) {
            Part(root, "RankRing", RingMesh(b.parts.ringRadius), RingMaterial(kind, DefaultRankOfId(id)));
        }
        if (kind == ModelKind::Hero) {
            engine::Object* head = Part(*body, "Head", nullptr, nullptr);
            // The head is an object without a mesh that carries the face at the right height. The
            // skin and hair are part of the body's mesh and do not move with it.
            head->GetTransform().SetLocalPosition(b.parts.head);
            auto faces = FaceMaterials();
            engine::Object* face = Part(*head, "Face", b.face, faces.front());
            if (auto* fr = face->GetComponent<engine::MeshRenderer>()) fr->depthBias = 0.12f;
            // The rig is added before the arms because AddHeroArms writes the limb renderers and
            // the sword hand into it.
            auto* rig = root.AddComponent<HeroRig>();
            rig->faceMaterials = faces;
            AddHeroArms(*body, b, *rig);
        }
        if (unit) {
            const char* anim = kind == ModelKind::Hero     ? "Anim/Hero"
                               : kind == ModelKind::Minion ? "Anim/Minion"
                               : kind == ModelKind::Boss   ? "Anim/Boss"
                                                           : "Anim/Attacker";
            // The controller is chosen by kind and not by shape, so minions as different as a
            // golem and a bird use the same one.
            root.AddComponent<engine::Animator>(engine::AnimatorController::Load(anim));
            root.AddComponent<Pose>();
        }
        if (unit || kind == ModelKind::Equipment) {
            auto* look = root.AddComponent<ModelLook>();
            look->id = id;
            look->kind = kind;
            // Written straight to the field and not through SetRank, because the ring was already
            // made with the material for this rank. The stick gets no ModelLook.
            look->rank = DefaultRankOfId(id);
        }
        // Decorators run last so that they can find the body, rig, animator and look that were
        // added above. A step placed after this line would be invisible to them.
        RunModelDecorators(id, root);
    });
}
}  // namespace

// Gives null for an id without a model. Minions and foes are accepted across their whole range, so
// 200777 gets a derived look, while 100001 is the only hero.
engine::TemplateRef BuildModelTemplate(uint64_t id) {
    auto kind = KindOfId(id);
    if (!kind) return nullptr;
    // Inside a known range, only ids with a record shape (or any minion / attacker) get one.
    if (*kind == ModelKind::Hero && id != 100001) return nullptr;
    if (*kind == ModelKind::Equipment) {
        // 310007 splits into slot 1 and item 7 and is accepted, with its rank held at 5. 310000
        // has item 0 and 310100 has item 100, so both give null.
        int slot = int((id - 300000) / 10000), item = int(id % 10000);
        if (slot > 5 || item < 1 || item > 99) return nullptr;
    }
    return MakeTemplate(id, *kind, "Model_" + std::to_string(id));
}

engine::Mesh PortraitMesh(uint64_t id) {
    // The stick has no range of its own in KindOfId, so its id 0 is matched here first. Ids of no
    // known kind give back an empty mesh.
    auto kind = id == 0 ? std::optional<ModelKind>(ModelKind::Stick) : KindOfId(id);
    engine::Mesh out;
    if (!kind) return out;
    // This builds the model anew at full detail on each call and shares nothing with the
    // templates, so a caller that needs the mesh often should keep it.
    auto b = Build(id, *kind);
    if (b->body) out.Append(*b->body, engine::Mat4::Identity());
    if (b->glow) out.Append(*b->glow, engine::Mat4::Identity());
    // The face's geometry is white and normally gets its colour from a material. There is none
    // here, so the colour of the calm look is passed along.
    if (b->face) out.Append(*b->face, engine::Mat4::Identity(), P::Eye);
    return out;
}

// The stick goes by id 0, which is also the id its decorators receive. Each call makes a new
// template with meshes of its own.
engine::TemplateRef BuildWoodStickTemplate() { return MakeTemplate(0, ModelKind::Stick, "WoodStick"); }

}  // namespace art
