// Draws every screen and dialog of the team scene through the desktop front end (offscreen),
// with a team of the player's own. With PELLMORA_TEAM_SHOTS set, the pictures are written there
// to look at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "team/TeamSceneFixture.h"

using namespace Pellmora;
using namespace Pellmora::Team;
using teamtest::Op;

namespace {

// Drives the team scene frame by frame through a desktop front end, tapping the scene's own
// controls and stopping for a picture at each screen or dialog. The save data is filled first,
// then the scene is opened, so the screens have units to show. Taps, pictures and waits share one
// frame loop. Order matters: each dialog is left by its back button before the next control is
// tapped, and the scene is closed before it is opened in another mode.
class TeamSceneShotTest : public teamtest::TeamSceneTest {
protected:
    void SetUp() override {
        TeamSceneTest::SetUp();
        // A failed assertion here skips the test body, but gtest still calls TearDown, so Shutdown
        // also runs after a failed Init.
        ASSERT_TRUE(frontEnd.Init(true));
    }
    void TearDown() override {
        frontEnd.Shutdown();
        TeamSceneTest::TearDown();
    }
    // Drawing comes last in each frame, so a picture shows the state that the same frame's step
    // produced.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            frontEnd.PumpInput();
            harness.Step();
            frontEnd.Draw();
        }
    }
    void Shoot(const std::string& name) {
        // These two frames run even when no folder is set, so every stop is still drawn in an
        // ordinary run.
        Run(2);
        if (const char* dir = std::getenv("PELLMORA_TEAM_SHOTS")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string()));
        }
    }
    void TapAndDraw(const engine::Component* c, int frames = 30) {
        Tap(c);
        Run(frames);
    }
    void Team() {
        Give(UserResourceType::Coin, 12500);
        Give(UserResourceType::CharacterExp, 3400);
        Give(UserResourceType::EquipExp, 900);
        auto sword = Own("sword", 300002, 2, 12);
        SaveData::Team::SetEquipSlot(0, sword);
        SaveData::Team::SetEquipSlot(1, Own("amulet", 310001, 1, 4));
        SaveData::Team::SetEquipSlot(4, Own("armor", 340001, 3, 8));
        // The three rings share one id so that they can be merged with each other; the merge step
        // finds them by the names ring1 to ring3.
        Own("ring1", 320001, 1, 2);
        Own("ring2", 320001, 1, 1);
        Own("ring3", 320001, 1, 1);
        Own("boots", 350001, 4, 20);
        Own("sword2", 300001, 1, 1);
        SaveData::Team::SetPlaceMinion(0, Own("knight", 200001, 2, 6));
        SaveData::Team::SetPlaceMinion(1, Own("imp", 200003, 3, 9));
        for (int i = 0; i < 3; ++i) Own("archer" + std::to_string(i), 200002, 1, 1 + i);
        Own("squire", 200013, 5, 30);
    }
    // The cell of a list that shows the unit with that own id.
    template <class Cell>
    static const Cell* Listed(const std::vector<engine::Handle<Cell>>& cells, const std::string& ownId) {
        // Empty handles and cells without an entity are passed over. With no match the result is
        // null, and callers hand it straight to the tap.
        for (const auto& cell : cells)
            if (cell && cell->EntityData && cell->EntityData->ownId == ownId) return cell.Get();
        return nullptr;
    }
    platform::SdlFrontEnd frontEnd;
};

TEST_F(TeamSceneShotTest, EveryScreenAndDialogDraws) {
    Team();
    Open();
    Run(40);
    ASSERT_NE(scene->_heroObjectOnHeroEnhance.Get(), nullptr);
    Shoot("hero_enhance");

    TapAndDraw(facade->HeroDetail->EquipSlotIcons[0]);
    Shoot("equip_weapon_dialog");
    TapAndDraw(facade->EquipWeaponDialog->ButtonBack.Get());
    TapAndDraw(facade->HeroDetail->EquipItemList->EquipIconList()[0].Get());
    Shoot("equip_dialog");
    TapAndDraw(facade->EquipDialog->ButtonBack.Get());

    TapAndDraw(facade->HeroDetail->ButtonMerge.Get());
    Shoot("merge_equip");
    // Cells are looked up by own id before each tap, so the order of the list does not matter.
    for (int i = 1; i <= 3; ++i)
        TapAndDraw(Listed(facade->EquipMerge->EquipItemList->EquipIconList(), "ring" + std::to_string(i)), 5);
    Shoot("merge_equip_chosen");
    // 40 frames catch the result partway; with the 2 of the picture and the 120 that follow, the
    // final one is taken after more than 160.
    TapAndDraw(facade->EquipMerge->ButtonMerge.Get(), 40);
    Shoot("merge_equip_result_mid");
    Run(120);
    Shoot("merge_equip_result");
    uitest::Tap(harness.Engine(), {270, 480});
    Run(30);
    TapAndDraw(facade->EquipMerge->ButtonBack.Get());
    Close();

    Open(TeamUIFirstMode::MinionList);
    Run(40);
    Shoot("minion_list");
    TapAndDraw(facade->MinionEdit->PossessionMinionsList->MinionList()[0].Get());
    Shoot("minion_dialog");
    TapAndDraw(facade->MinionDialog->ButtonBack.Get());
    // One not in the team: JOIN alone, in the middle.
    TapAndDraw(Listed(facade->MinionEdit->PossessionMinionsList->MinionList(), "squire"));
    Shoot("minion_dialog_join");
    {
        // The button's centre is its left edge plus half its width: one 200 wide has to start
        // within a pixel of x = 70 + 100 = 170.
        const engine::Rect join = facade->MinionDialog->ButtonAttach.Get()->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_FALSE(facade->MinionDialog->ButtonDetach.Get()->GetObject().ActiveSelf());
        EXPECT_NEAR(join.x + join.width / 2, 270, 1) << "a lone JOIN stands off the middle";
    }
    TapAndDraw(facade->MinionDialog->ButtonBack.Get());
    TapAndDraw(facade->MinionEdit->MergeButton.Get());
    Shoot("merge_minion");
    for (int i = 0; i < 3; ++i)
        TapAndDraw(Listed(facade->MinionMerge->MinionItemList->MinionList(), "archer" + std::to_string(i)), 5);
    Shoot("merge_minion_chosen");
    TapAndDraw(facade->MinionMerge->ButtonMerge.Get(), 160);
    Shoot("merge_minion_result");
    uitest::Tap(harness.Engine(), {270, 480});
    Run(30);
    TapAndDraw(facade->MinionMerge->ButtonBack.Get());

    // A placed minion moves: the join screen waits for the place to be chosen.
    TapAndDraw(Listed(facade->MinionEdit->PossessionMinionsList->MinionList(), "knight"));
    TapAndDraw(facade->MinionDialog->ButtonAttach.Get());
    // Fatal on purpose: the cancel button tapped next belongs to this screen.
    ASSERT_TRUE(facade->MinionSelectJoinPos->GetObject().ActiveSelf());
    Shoot("join_position");
    TapAndDraw(facade->MinionSelectJoinPos->CancelButton.Get());
    Close();

    // The top screen, which no control of the game reaches.
    Open();
    // Replaces the hero screen's state with a coroutine that finishes at once and names TopUI, so
    // the flow goes on to the top screen without a tap.
    scene->SetState(Op::HeroEnhanceUI, [](TeamSceneFlowInfo, engine::task::CancellationToken)
                                           -> engine::task::Task<TeamSceneFlowInfo> { co_return {Op::TopUI, Op::None}; });
    Run(40);
    Shoot("top");
    Close();
}

}  // namespace
