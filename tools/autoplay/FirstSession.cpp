// A new player's first session, by touch: the splash and the opening movie, the first pull with
// the pull-sword tutorial, and the steps of the first battle's tutorial (the starting
// minion on place 4, a level-up in edit mode, the shop's summon, the summoned minion on place
// 1), until the whole HUD is back and the battle runs.
#include <fmt/format.h>

#include "BattleTouch.h"
#include "Player.h"
#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "data/UserResourceType.h"

namespace autoplay {

namespace SaveData = Pellmora::SaveData;
namespace Tutorial = Pellmora::SaveData::Tutorial;
using Pellmora::TutorialId;

bool Player::WaitForStep(TutorialId id, double seconds) {
    if (RunUntil([&] { return Tutorial::IsNext(id); }, seconds)) return true;
    return Fail(fmt::format("the first session waited for {}, the tutorial is at {}; on screen: {}",
                            Pellmora::TutorialIdExtension::ToName(id),
                            Pellmora::TutorialIdExtension::ToName(Tutorial::NextTutorialId()), game_.VisibleTexts()));
}

bool Player::TapOrFail(const std::string& control, double seconds) {
    return game_.TapWhenReady(control, seconds) || Fail("the first session: " + game_.LastProblem());
}

bool Player::StartFromFreshInstall() {
    startSeconds_ = game_.Harness().Monotonic().Seconds();
    game_.Boot();
    const engine::Vec2 centre{270, 480};

    // The splash and the opening movie lead into the first pull.
    if (!game_.WaitForScene("PullSword", 60)) return Fail(game_.LastProblem());
    for (TutorialId step : {TutorialId::SwordPull1, TutorialId::SwordPull2, TutorialId::SwordPull3, TutorialId::SwordPull4}) {
        if (!WaitForStep(step, 10)) return false;
        game_.Step(2);
        game_.TapAt(centre);
    }
    if (!WaitForStep(TutorialId::TdWorldEscapingPeople, 10)) return false;
    if (!PullTheSword()) return false;

    // The opening, then the starting minion on place 4 in edit mode.
    if (!WaitForStep(TutorialId::TdWorldAboutTowerDefense, 30)) return false;
    game_.Step(2);
    game_.TapAt({270, 600});
    if (!WaitForStep(TutorialId::TdWorldTapToEditButton1, 3) || !TapOrFail("EditModeButton") ||
        !WaitForStep(TutorialId::TdWorldRelocateMode, 3))
        return false;
    game_.RunSeconds(2);
    if (!e2e::TapDefenderPlace(game_, 4)) return Fail("the first session: place 4: " + game_.LastProblem());
    if (!WaitForStep(TutorialId::TdMinionSelectFirst, 3)) return false;
    if (!RunUntil([&] { return e2e::MinionPanelCells(game_).size() == 1; }, 3)) return Fail("the minion panel never showed the starting minion");
    game_.RunSeconds(2);
    if (!e2e::TapMinionPanelCell(game_, 0)) return Fail("the first session: the panel: " + game_.LastProblem());
    if (!WaitForStep(TutorialId::TdWorldTapToOkButton, 3) || !TapOrFail("EnhanceMode/OkButton") ||
        !WaitForStep(TutorialId::TdWorldTapToEditButton2, 60))
        return false;

    // A level-up of the minion in edit mode.
    if (!TapOrFail("EditModeButton") || !WaitForStep(TutorialId::TdWorldTapToUpgradeButton, 3)) return false;
    game_.RunSeconds(2);
    if (!TapOrFail(e2e::LevelUpButtonPath(4)) || !WaitForStep(TutorialId::TdWorldTapToUpgradeOkButton, 3)) return false;
    if (!TapOrFail("EnhanceMode/OkButton") || !WaitForStep(TutorialId::TdWorldTapToStoreButton, 120)) return false;

    // The shop's summon; the summoned card shows until the screen is tapped.
    if (!TapOrFail("ShopButton") || !game_.WaitForScene("Shop", 10)) return Fail("the first session: no shop");
    if (!WaitForStep(TutorialId::TdShopTapToMinionGachaSolo, 5) || !TapOrFail("Minion1Button") ||
        !WaitForStep(TutorialId::TdShopTapToBackButton, 10))
        return false;
    if (!RunUntil([&] { return game_.Find("TapToContinue") != nullptr; }, 10)) return Fail("the summon showed no card");
    game_.RunSeconds(1);
    game_.TapAt(centre);
    if (!TapOrFail("BackButton", 20) || !WaitForStep(TutorialId::TdWorldTapToEditButton3, 10)) return false;
    if (!RunUntil([&] { return !game_.IsSceneLoaded("Shop"); }, 10)) return Fail("the shop stayed");

    // The summoned minion on place 1, and the tutorial is over.
    if (!TapOrFail("EditModeButton") || !WaitForStep(TutorialId::TdWorldTapToLayoutAgainButton, 3)) return false;
    game_.RunSeconds(2);
    if (!e2e::TapDefenderPlace(game_, 1)) return Fail("the first session: place 1: " + game_.LastProblem());
    if (!WaitForStep(TutorialId::TdMinionSelectGotByGacha, 3)) return false;
    if (!RunUntil([&] { return e2e::MinionPanelCells(game_).size() == 2; }, 3)) return Fail("the minion panel never showed the summoned minion");
    game_.Step(2);
    if (!e2e::TapMinionPanelCell(game_, 1)) return Fail("the first session: the panel: " + game_.LastProblem());
    if (!WaitForStep(TutorialId::TdWorldTapToEndLayoutAgainButton, 3) || !TapOrFail("EnhanceMode/OkButton") ||
        !WaitForStep(TutorialId::None, 3))
        return false;
    if (!RunUntil([&] { return !StateName().empty(); }, 30)) return Fail("the battle never got ready after the first session");
    // The ledger starts here: what the tutorials gave and took is theirs.
    ledger_.start = SaveData::GetUserResource(Pellmora::UserResourceType::Coin);
    Note("first session: through the opening, the first pull and the battle's tutorial");
    return true;
}

}  // namespace autoplay
