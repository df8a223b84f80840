/*
 * Loads models and icons by path and holds the results against fixed limits: triangle counts,
 * component references, materials, pixels and animator states. A model test creates an Engine
 * first, then loads a template, instantiates it and inspects the copy, sometimes after stepping
 * the engine so that its animator advances. The id and icon tests run without an Engine. Where
 * ASSERT is used, a failure ends the whole test, its loop included, because later lines
 * dereference or index what it checked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/ArtKit.h"
#include "art/HeroRig.h"
#include "art/Icons.h"
#include "art/Models.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Object;

// With low set, a renderer that has no lowDetailMesh counts with its full mesh, so the low total
// still covers the whole model and can be compared with the full one.
int Triangles(Object& o, bool low = false) {
    int n = 0;
    for (auto* r : o.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::MeshRef& m = low && r->lowDetailMesh ? r->lowDetailMesh : r->mesh;
        if (m) n += int(m->TriangleCount());
    }
    return n;
}

TEST(Models, EveryKnownIdBuildsAModelWithACheapFarVersion) {
    engine::Engine engine;
    for (uint64_t id : art::KnownModelIds()) {
        auto tpl = art::LoadModel("Model/" + std::to_string(id));
        ASSERT_TRUE(tpl) << id;
        Object* o = tpl->Instantiate();
        EXPECT_EQ(o->Layer(), 0) << id;
        int tris = Triangles(*o), low = Triangles(*o, true);
        // The far version must have 21 to 999 triangles and no more than the full one. Equal
        // counts pass: 300 in both is fine, 1200 in both is not.
        EXPECT_GT(low, 20) << id;
        EXPECT_LE(low, tris) << id;
        EXPECT_LT(low, 1000) << id;  // sixty of these on the battlefield must stay cheap
        auto* look = o->GetComponent<art::ModelLook>();
        ASSERT_NE(look, nullptr) << id;
        EXPECT_EQ(look->id, id);
        EXPECT_EQ(look->rank, art::DefaultRankOfId(id));
    }
}

TEST(Models, UnknownPathsGiveNoneWithOneLogLineAndKnownOnesAreBuiltOnce) {
    engine::Engine engine;
    engine::log::Capture logs;
    const char* bad[] = {"Model/999", "Model/100002", "Model/360001", "Model/abc", "Model/", "Model/3000011"};
    for (const char* path : bad) {
        // Emptied before each path, so the count below is that path's own and a second warning
        // would show.
        logs.Clear();
        EXPECT_FALSE(art::LoadModel(path)) << path;
        EXPECT_EQ(logs.Count(engine::log::Level::Warning), 1) << path;
    }
    // Equal results show that the second call gave back the first template instead of building
    // another.
    EXPECT_EQ(art::LoadModel("Model/200001"), art::LoadModel("Model/200001"));
    ASSERT_TRUE(art::LoadModel("Model/WoodStick"));
    EXPECT_FALSE(art::LoadModel("Model/WoodStick")->Instantiate()->GetComponent<art::ModelLook>());
}

TEST(Models, HeroHasAHandAndFacesAndEveryCopyFindsItsOwn) {
    engine::Engine engine;
    auto hero = art::LoadModel("Model/100001");
    ASSERT_TRUE(hero);
    Object* a = hero->Instantiate();
    // Cloned from an instance, not from the template: the references in its HeroRig must lead to
    // the copy's own children. If they still pointed into a, the IsChildOf checks would fail for
    // b.
    Object* b = engine::Instantiate(*a);  // a copy of a live hero
    for (Object* o : {a, b}) {
        auto* rig = o->GetComponent<art::HeroRig>();
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->swordParent, nullptr);
        EXPECT_TRUE(rig->swordParent->IsChildOf(*o));
        ASSERT_NE(rig->faceRenderer, nullptr);
        EXPECT_TRUE(rig->faceRenderer->GetObject().IsChildOf(*o));
        ASSERT_GE(rig->faceMaterials.size(), 2u);
        EXPECT_EQ(rig->faceRenderer->SharedMaterial(), rig->faceMaterials[0]);
        // Faces differ, so a change of face shows.
        EXPECT_NE(rig->faceMaterials[0]->GetColor(), rig->faceMaterials[1]->GetColor());
    }
    // A sword put in the hand follows the hand.
    Object* sword = art::LoadModel("Model/300001")->Instantiate(a->GetComponent<art::HeroRig>()->swordParent);
    EXPECT_TRUE(sword->IsChildOf(*a));
}

TEST(Models, RankRingFollowsTheRank) {
    engine::Engine engine;
    Object* o = art::LoadModel("Model/200001")->Instantiate();
    auto* ring = o->FindChild("RankRing")->GetComponent<engine::MeshRenderer>();
    // The ring is fetched before SetRank, so the new material must land on the renderer that
    // already exists.
    o->GetComponent<art::ModelLook>()->SetRank(4);
    EXPECT_EQ(ring->SharedMaterial(), art::RankRingMaterial(4));
    o->GetComponent<art::ModelLook>()->SetRank(99);  // clamps
    EXPECT_EQ(ring->SharedMaterial(), art::RankRingMaterial(5));
}

TEST(Models, KindsAndRanksById) {
    struct Case {
        uint64_t id;
        std::optional<art::ModelKind> kind;
        int rank;
    };
    // An id of no known kind gives nullopt and still has rank 1, as 42 and 400001 do. The rank is
    // not simply the last digit: 300006 gives 5.
    const Case cases[] = {{100001, art::ModelKind::Hero, 1},     {200012, art::ModelKind::Minion, 5},
                          {500011, art::ModelKind::Attacker, 1}, {500021, art::ModelKind::Boss, 1},
                          {300006, art::ModelKind::Equipment, 5}, {340003, art::ModelKind::Equipment, 3},
                          {42, std::nullopt, 1},                   {400001, std::nullopt, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(art::KindOfId(c.id), c.kind) << c.id;
        EXPECT_EQ(art::DefaultRankOfId(c.id), c.rank) << c.id;
    }
}

// The share of a sprite's pixels that are not fully transparent.
float Coverage(const engine::Sprite& s) {
    int n = 0;
    // Each comparison adds 0 or 1, so a faint pixel counts as much as a solid one: 1000 such
    // pixels out of 10000 give 0.1.
    for (auto& p : s.texture->Pixels()) n += p.a > 0;
    return float(n) / float(s.texture->Pixels().size());
}

TEST(Icons, EveryKindIsPaintedAndPortraitsLeaveTheRankToTheFrame) {
    std::vector<std::string> framed = {"Icon/Frame1", "Icon/Frame5", "Icon/HeroFrame", "Icon/Slot0", "Icon/Slot5", "Icon/Star"};
    for (int i = 1; i <= 8; ++i) framed.push_back("Icon/" + std::to_string(i));
    for (const auto& n : framed) {
        auto s = art::LoadIcon(n);
        ASSERT_TRUE(s) << n;
        EXPECT_GT(Coverage(*s), 0.15f) << n;
        EXPECT_EQ(s->rect.width, float(s->texture->Width())) << n;
    }
    // Portraits are painted on clear ground, inside the frame's rim and clear of the row where
    // the icon draws the stars of the unit's own rank; bosses keep a frame of their own.
    for (uint64_t id : art::KnownModelIds()) {
        auto s = art::LoadIcon("Icon/" + std::to_string(id));
        ASSERT_TRUE(s) << id;
        // A much lower bound than the 0.15 for frames, since a portrait leaves much of its ground
        // clear.
        EXPECT_GT(Coverage(*s), 0.02f) << id;
        const bool boss = art::KindOfId(id) == art::ModelKind::Boss;
        // Comparing with boss tests both ways: a boss must have paint at this point, and any other
        // unit must have none.
        EXPECT_EQ(s->texture->GetPixel(4, 64).a > 0, boss) << id;            // the rim
        EXPECT_EQ(s->texture->GetPixel(64, 120).a > 0, boss) << id;          // the star row
    }
    auto mid = [](const engine::Sprite& s) { return s.texture->GetPixel(11, 64); };  // inside the frame's rim
    EXPECT_NE(mid(*art::LoadIcon("Icon/Frame1")), mid(*art::LoadIcon("Icon/Frame5")));
    engine::log::Capture logs;
    // Names just past the ones loaded above, which end at 8 and Frame5, and a name with nothing
    // after the slash.
    EXPECT_FALSE(art::LoadIcon("Icon/9"));
    EXPECT_FALSE(art::LoadIcon("Icon/Frame6"));
    EXPECT_FALSE(art::LoadIcon("Icon/"));
}

}  // namespace

namespace {

TEST(ClipDescriptors, EveryUnitKindHasTheStatesAndEventsTheBattlesUse) {
    engine::Engine engine;
    for (const char* id : {"100001", "200003", "500002", "500025"}) {
        Object* o = art::LoadModel(std::string("Model/") + id)->Instantiate();
        auto* animator = o->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << id;
        ASSERT_TRUE(animator->Controller()) << id;
        const auto& c = *animator->Controller();
        for (const char* state : {"Idle", "Run", "Attack", "Spell", "Damage", "Die", "Victory"})
            EXPECT_GE(c.FindState(state), 0) << id << " " << state;
        // Looks for an OnEvent of this kind strictly inside the state's clip: one at time 0 or at
        // the clip's full length does not count. A state that is not found gives false before its
        // index is used.
        auto eventOf = [&](const char* state, int kind) {
            int i = c.FindState(state);
            if (i < 0) return false;
            for (auto& e : c.State(i).clip.events)
                if (e.functionName == "OnEvent" && e.intParameter == kind && e.time > 0 && e.time < c.State(i).clip.length) return true;
            return false;
        };
        EXPECT_TRUE(eventOf("Attack", 0)) << id;
        EXPECT_TRUE(eventOf("Die", 1)) << id;
    }
}

TEST(ClipDescriptors, MoveAmountDrivesLocomotionAndTriggersReachTheirStates) {
    engine::Engine engine;
    Object* o = art::LoadModel("Model/200001")->Instantiate();
    auto* animator = o->GetComponent<engine::Animator>();
    engine.Step(1.f / 60);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator->SetFloat("MoveAmount", 1);
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    // Set back to 0 before the attack, so that nothing calls for Run once it ends and the animator
    // can return to Idle.
    animator->SetFloat("MoveAmount", 0);
    animator->SetTrigger("AttackTrigger");
    // Ten frames, a sixth of a second, are enough to enter Attack but not to finish it; the 90
    // further down, 1.5 seconds, outlast it.
    for (int i = 0; i < 10; ++i) engine.Step(1.f / 60);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
    for (int i = 0; i < 90; ++i) engine.Step(1.f / 60);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator->SetTrigger("DieTrigger");
    // More than three seconds, to show that Die is held and does not fall back to Idle as Attack
    // did.
    for (int i = 0; i < 200; ++i) engine.Step(1.f / 60);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Die"));
    // The body has toppled.
    EXPECT_GT(std::fabs(engine::math::DeltaAngle(0, o->FindChild("Body")->GetTransform().LocalEulerAngles().x)), 60);
}

}  // namespace

namespace {

TEST(Models, FoesStandOnRedRings) {
    engine::Engine engine;
    auto ringOf = [](const char* id) {
        Object* o = art::LoadModel(std::string("Model/") + id)->Instantiate();
        return o->FindChild("RankRing")->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    };
    auto attacker = ringOf("500002"), boss = ringOf("500021"), minion = ringOf("200002");
    // Red must be more than twice green: 0.8 against 0.3 passes, while an orange of 0.8 against
    // 0.5 does not.
    EXPECT_GT(attacker->GetColor().r, attacker->GetColor().g * 2);
    EXPECT_GT(boss->GetColor().r, boss->GetColor().g * 2);
    EXPECT_EQ(minion, art::RankRingMaterial(1));
}

}  // namespace
