// The hero's model from the art kit: the sword in its hand and its face.
#include <gtest/gtest.h>

#include <memory>

#include "data/SaveData.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "shell/HeroModel.h"
#include "shell/ModelAnimator.h"
#include "shell/ModelLoader.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "shell/AnimationEventTrigger.h"
#include "support/Harness.h"
#include "support/TempDir.h"

#include <fstream>

namespace {

using namespace Pellmora;

// Loads hero and unit models and looks at their parts. The save data is static and outlives a
// test, so it is reset on both sides: equipment set in one test must not arm the hero of another.
class HeroModelTest : public ::testing::Test {
protected:
    void SetUp() override { SaveData::ResetForTests(); }
    void TearDown() override { SaveData::ResetForTests(); }

    engine::Object* Hand(engine::Object* hero) { return hero->FindChild("Body/RightUpperArm/RightForearm/RightHand"); }

    test::Harness harness;
};

TEST_F(HeroModelTest, SwordIdsWithoutASwordModelGiveTheWoodenStick) {
    engine::Object* hero = ModelLoader::LoadHero(false, nullptr);
    ASSERT_NE(hero, nullptr);
    auto* model = hero->GetComponent<HeroModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Sword(), nullptr) << "no sword unless asked";

    struct Case {
        const char* name;
        uint64_t id;
        const char* model;
    };
    // One hero goes through all the cases in turn, so each call also has to replace what the one
    // before left in the hand. Only 300001 has a model of its own here; 0, other kinds of id and
    // the unknown sword 309999 all end with the stick.
    const Case cases[] = {
        {"no sword", 0, "WoodStick"},
        {"a ring", 320001, "WoodStick"},
        {"a sword", 300001, "Model_300001"},
        {"a sword the kit has no model for", 309999, "WoodStick"},
        {"a minion", 200001, "WoodStick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->SetSword(c.id);
        ASSERT_NE(model->Sword(), nullptr);
        EXPECT_EQ(model->Sword()->Name(), c.model);
        EXPECT_EQ(model->Sword()->Parent(), Hand(hero));
        EXPECT_EQ(model->Sword()->GetTransform().LocalPosition(), engine::Vec3::Zero());
        // The swords replaced so far are out of the hand at once.
        EXPECT_EQ(Hand(hero)->ChildCount(), 1);
    }
    // A frame later the count is the same: the current sword is still there and none of the
    // replaced ones has come back.
    harness.Step(1);
    EXPECT_EQ(Hand(hero)->ChildCount(), 1);
}

TEST_F(HeroModelTest, LoadHeroHoldsTheFirstEquippedSword) {
    // The necklace takes the first slot so that the loader has to pass over it to find the sword
    // in slot 1.
    SaveData::Team::SetEquipSlot(0, std::make_shared<SaveData::LvEntity>("necklace", 310001, 1, 1));
    SaveData::Team::SetEquipSlot(1, std::make_shared<SaveData::LvEntity>("sword", 300002, 1, 2));
    engine::Object* hero = ModelLoader::LoadHero(true, nullptr);
    ASSERT_NE(hero, nullptr);
    auto* model = hero->GetComponent<HeroModel>();
    ASSERT_NE(model->Sword(), nullptr);
    EXPECT_EQ(model->Sword()->Name(), "Model_300002");

    // Leaves only the necklace equipped. A hero loaded with its equipment then holds the stick
    // instead of an empty hand.
    SaveData::Team::RemoveEquipSlot(1);
    engine::Object* unarmed = ModelLoader::LoadHero(true, nullptr);
    ASSERT_NE(unarmed->GetComponent<HeroModel>()->Sword(), nullptr);
    EXPECT_EQ(unarmed->GetComponent<HeroModel>()->Sword()->Name(), "WoodStick");
}

TEST_F(HeroModelTest, FacesOutsideTheListAreIgnored) {
    engine::Object* hero = ModelLoader::LoadHero(false, nullptr);
    auto* model = hero->GetComponent<HeroModel>();
    // Face 1 is used below, so the list must reach that far.
    ASSERT_GE(model->_faceMaterials.size(), 2u);
    auto* face = hero->FindChild("Body/Head/Face")->GetComponent<engine::MeshRenderer>();
    model->SetFace(1);
    EXPECT_EQ(face->SharedMaterial(), model->_faceMaterials[1]);
    // The size of the list is itself a bad index, the first one past the end.
    for (int bad : {-1, static_cast<int>(model->_faceMaterials.size()), 99}) {
        model->SetFace(bad);
        EXPECT_EQ(face->SharedMaterial(), model->_faceMaterials[1]) << bad;
    }
}

TEST_F(HeroModelTest, ACopyOfTheHeroMovesItsOwnSword) {
    engine::Object* hero = ModelLoader::LoadHero(false, nullptr);
    hero->GetComponent<HeroModel>()->SetSword(300001);
    engine::Object* copy = engine::Instantiate(*hero);
    auto* model = copy->GetComponent<HeroModel>();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->Sword(), nullptr);
    EXPECT_TRUE(model->Sword()->IsChildOf(*copy));
    // The copied component must point at the copied sword. If it still pointed at the first
    // hero's, this call would take that one away and leave two in the copy's hand.
    model->SetSword(300003);
    EXPECT_EQ(Hand(copy)->ChildCount(), 1);
    EXPECT_EQ(Hand(hero)->ChildCount(), 1) << "the original keeps its sword";
    EXPECT_EQ(hero->GetComponent<HeroModel>()->Sword()->Name(), "Model_300001");
}

TEST_F(HeroModelTest, UnknownModelsGiveNone) {
    EXPECT_EQ(ModelLoader::Load(999, nullptr), nullptr);
    engine::Object* minion = ModelLoader::Load(200001, nullptr);
    ASSERT_NE(minion, nullptr);
    // Only the hero carries a HeroModel; a minion still gets the animator component.
    EXPECT_EQ(minion->GetComponent<HeroModel>(), nullptr);
    EXPECT_NE(minion->GetComponent<ModelAnimator>(), nullptr);
}

TEST_F(HeroModelTest, UnitModelsGetTheAnimatorOfTheirKindWhenItsDescriptorExists) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Anim");
    // The unnamed stream closes at the end of this statement, so the descriptor is complete on
    // disk before a model is loaded.
    std::ofstream(dir / "Anim/Attacker.json")
        << R"({"name": "Attacker", "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "length": 1.5}]})";
    // The resource root is shared by everything that loads, so the old one is kept here and put
    // back at the end. The new root has to be set before the load, which looks there for the
    // descriptor.
    const auto previousRoot = engine::resources::Root();
    engine::resources::SetRoot(dir.Path());

    engine::Object* attacker = ModelLoader::Load(500001, nullptr);
    ASSERT_NE(attacker, nullptr);
    auto* model = attacker->GetComponent<ModelAnimator>();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetAnimator(), nullptr);
    // The event trigger sits on the object that holds the animator.
    EXPECT_NE(model->GetAnimator()->GetObject().GetComponent<Boss::Infrastructure::AnimationEventTrigger>(), nullptr);
    harness.Step(1);
    EXPECT_TRUE(model->IsIdle());
    // The die state shows at once, without another step.
    model->PlayDie();
    EXPECT_TRUE(model->IsDie());

    engine::Object* minion = ModelLoader::Load(200001, nullptr);  // no descriptor for minions here
    auto* still = minion->GetComponent<ModelAnimator>();
    ASSERT_NE(still, nullptr);
    harness.Step(1);
    // The component exists even without a descriptor, and callers can go on using it: a request to
    // run changes nothing, and event times read 0.
    still->PlayRun();
    EXPECT_FALSE(still->IsRun()) << "without clips the model stands still";
    EXPECT_EQ(still->GetEventTime(0), 0.0f);
    engine::resources::SetRoot(previousRoot);
}

}  // namespace
