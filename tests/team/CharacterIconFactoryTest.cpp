// The cell factories' preloads fill the cache up to the count asked for, however often asked.
#include <gtest/gtest.h>

#include <vector>

#include "team/TeamTestFixture.h"

using namespace Pellmora::Team;

namespace {

// Takes the minion and equipment cell factories through preloading, handing out and taking back
// cells, and compares the cache count after each stage. PreloadAsync is started without being
// awaited, so the tests step the harness until IsRunning is false before they trust
// PreloadedCount. The remaining tests cover the cells themselves, which must be separate copies of
// the template, and the rule that one instance of a factory kind stays in charge.
class IconFactoryTest : public teamtest::TeamTest {};

TEST_F(IconFactoryTest, PreloadTopsTheCacheUpToTheCountAskedFor) {
    minionFactory->PreloadAsync(256).Forget();
    ASSERT_TRUE(harness.RunUntil([&] { return !minionFactory->IsRunning(); }, 200));
    EXPECT_EQ(minionFactory->PreloadedCount(), 256);

    // The team screen asks again: nothing to add.
    minionFactory->PreloadAsync(256).Forget();
    harness.Step(2);
    EXPECT_EQ(minionFactory->PreloadedCount(), 256);

    // After a list took some, the next preload puts back only what is missing.
    std::vector<UIMinionIconBehaviour*> taken;
    // Each cell handed out leaves the cache, so ten of them bring 256 down to 246 and the next
    // preload has ten to add.
    for (int i = 0; i < 10; ++i)
        taken.push_back(minionFactory->CreateOrGetFromCache({}, engine::Quat::Identity(), &canvas->GetTransform()));
    EXPECT_EQ(minionFactory->PreloadedCount(), 246);
    minionFactory->PreloadAsync(256).Forget();
    ASSERT_TRUE(harness.RunUntil([&] { return !minionFactory->IsRunning(); }, 50));
    EXPECT_EQ(minionFactory->PreloadedCount(), 256);
    for (auto* cell : taken) minionFactory->VirtualDestroy(cell);
    // Returning cells does not trim the cache: it was already back at 256, so the ten make 266.
    EXPECT_EQ(minionFactory->PreloadedCount(), 266);  // what comes back is kept
}

TEST_F(IconFactoryTest, EquipmentCellsTopUpToo) {
    equipFactory->PreloadAsync(20).Forget();
    ASSERT_TRUE(harness.RunUntil([&] { return !equipFactory->IsRunning(); }, 50));
    equipFactory->PreloadAsync(20).Forget();
    ASSERT_TRUE(harness.RunUntil([&] { return !equipFactory->IsRunning(); }, 50));
    EXPECT_EQ(equipFactory->PreloadedCount(), 20);
}

TEST_F(IconFactoryTest, PreloadedCellsAreWorkingCopiesOfTheTemplate) {
    minionFactory->PreloadAsync(2).Forget();
    harness.Step();
    UIMinionIconBehaviour* cell = minionFactory->CreateOrGetFromCache({}, engine::Quat::Identity(), &canvas->GetTransform());
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell, minionFactory->sourceObject.Get());
    cell->GetObject().SetActive(true);
    cell->ChangeIconFromEntity(teamtest::Unit("x", 200001, 2, 5));
    EXPECT_TRUE(cell->TextMeshLv->GetObject().IsChildOf(cell->GetObject()));
    EXPECT_EQ(cell->TextMeshLv->GetText(), "Lv.5");
    // The template's label is still empty, so the copy's text went to its own label and not to one
    // shared with the template.
    EXPECT_EQ(minionFactory->sourceObject->TextMeshLv->GetText(), "");
    int taps = 0;
    cell->OnClickAsObservable().Subscribe([&] { ++taps; });
    cell->buttonClickHit->Press();
    EXPECT_EQ(taps, 1);
}

TEST_F(IconFactoryTest, ASecondFactoryOfAKindRemovesItself) {
    EXPECT_EQ(UnitIconCells::CreateCharacterIconFactory(canvas), nullptr);
    harness.Step();
    EXPECT_EQ(CharacterIconFactory::Instance(), minionFactory);
}

}  // namespace

namespace {

TEST(IconFactoryLifetimeTest, AKeptFactoryMovesToThePersistentScene) {
    test::Harness harness;
    engine::Object* canvas = uitest::MakeCanvas("SplashCanvas");
    auto* factory = UnitIconCells::CreateEquipCommonIconFactory(canvas, true);
    ASSERT_NE(factory, nullptr);
    // The canvas is passed in, yet the kept factory ends up as a root object, so it does not hang
    // on the canvas.
    EXPECT_EQ(factory->GetObject().Parent(), nullptr);
    EXPECT_EQ(factory->GetObject().GetScene(), &harness.Engine().PersistentScene());
    EXPECT_EQ(EquipCommonIconFactory::Instance(), factory);
}

}  // namespace
