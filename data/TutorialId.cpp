/*
 * Maps tutorial steps to readable text for the log lines written when a step is chosen or
 * completed. Values with an enumerator give its name, and the rest come out as their number, so a
 * log line can be formed for whatever value is held.
 */
#include "data/TutorialId.h"

namespace Pellmora::TutorialIdExtension {

std::string ToName(TutorialId id) {
    // There is no default case, so compilers that check enum switches can warn when a new step has
    // no name here. A step with a new value needs its own case; otherwise it is logged as a bare
    // number.
    switch (id) {
        case TutorialId::None: return "None";
        // This case also answers for TdSwordPull1, since both names are 700001. A separate case
        // for the second name would be a duplicate label and would not compile; the same holds for
        // the next three steps.
        case TutorialId::SwordPull1: return "SwordPull1";
        case TutorialId::SwordPull2: return "SwordPull2";
        case TutorialId::SwordPull3: return "SwordPull3";
        case TutorialId::SwordPull4: return "SwordPull4";
        case TutorialId::WorldTapToBoss1: return "WorldTapToBoss1";
        case TutorialId::WorldConfirmBossBattle1: return "WorldConfirmBossBattle1";
        case TutorialId::BossResult1: return "BossResult1";
        case TutorialId::BossGotMinion: return "BossGotMinion";
        case TutorialId::WorldTapToTeam1: return "WorldTapToTeam1";
        case TutorialId::TeamTapToMinionEdit: return "TeamTapToMinionEdit";
        case TutorialId::TeamTapToSelectMinion: return "TeamTapToSelectMinion";
        case TutorialId::TeamTapToLevelUpMinion: return "TeamTapToLevelUpMinion";
        case TutorialId::TeamTapToJoinMinion: return "TeamTapToJoinMinion";
        case TutorialId::TeamTapToGoToTop1: return "TeamTapToGoToTop1";
        case TutorialId::TeamTapToGoToWorld1: return "TeamTapToGoToWorld1";
        case TutorialId::WorldTapToBoss2: return "WorldTapToBoss2";
        case TutorialId::WorldConfirmBossBattle2: return "WorldConfirmBossBattle2";
        case TutorialId::BossResult2: return "BossResult2";
        case TutorialId::WorldTapToTeam2: return "WorldTapToTeam2";
        case TutorialId::TeamTapToHeroEnhance: return "TeamTapToHeroEnhance";
        case TutorialId::TeamTapToSelectEquip: return "TeamTapToSelectEquip";
        case TutorialId::TeamTapToEquip: return "TeamTapToEquip";
        case TutorialId::TeamTapToGoToTop2: return "TeamTapToGoToTop2";
        case TutorialId::TeamTapToGoToWorld2: return "TeamTapToGoToWorld2";
        case TutorialId::WorldTapToBoss3: return "WorldTapToBoss3";
        // From here to the last case the steps are the same twenty that Tutorial::IsWorldTutorial
        // accepts, so a new step of that kind has to be entered in both switches.
        case TutorialId::TdWorldEscapingPeople: return "TdWorldEscapingPeople";
        case TutorialId::TdWorldComingHero: return "TdWorldComingHero";
        case TutorialId::TdWorldComingFirstEnemy: return "TdWorldComingFirstEnemy";
        case TutorialId::TdWorldAboutTowerDefense: return "TdWorldAboutTowerDefense";
        case TutorialId::TdWorldTapToEditButton1: return "TdWorldTapToEditButton1";
        case TutorialId::TdWorldRelocateMode: return "TdWorldRelocateMode";
        case TutorialId::TdMinionSelectFirst: return "TdMinionSelectFirst";
        case TutorialId::TdWorldTapToOkButton: return "TdWorldTapToOkButton";
        case TutorialId::TdWorldLetsDefeatFirstEnemy: return "TdWorldLetsDefeatFirstEnemy";
        case TutorialId::TdWorldTapToEditButton2: return "TdWorldTapToEditButton2";
        case TutorialId::TdWorldTapToUpgradeButton: return "TdWorldTapToUpgradeButton";
        case TutorialId::TdWorldTapToUpgradeOkButton: return "TdWorldTapToUpgradeOkButton";
        case TutorialId::TdWorldLetsDefeat3Enemies: return "TdWorldLetsDefeat3Enemies";
        case TutorialId::TdWorldTapToStoreButton: return "TdWorldTapToStoreButton";
        case TutorialId::TdShopTapToMinionGachaSolo: return "TdShopTapToMinionGachaSolo";
        case TutorialId::TdShopTapToBackButton: return "TdShopTapToBackButton";
        case TutorialId::TdWorldTapToEditButton3: return "TdWorldTapToEditButton3";
        case TutorialId::TdWorldTapToLayoutAgainButton: return "TdWorldTapToLayoutAgainButton";
        case TutorialId::TdMinionSelectGotByGacha: return "TdMinionSelectGotByGacha";
        case TutorialId::TdWorldTapToEndLayoutAgainButton: return "TdWorldTapToEndLayoutAgainButton";
    }
    // Reached by values without an enumerator, which a cast from a plain integer can produce:
    // 700005 gives "700005". The cast is needed because a scoped enum does not convert to a number
    // by itself.
    return std::to_string(static_cast<int32_t>(id));
}

}  // namespace Pellmora::TutorialIdExtension
