/*
 * Defines the step numbers that the progress code stores, compares and logs, with casts to and
 * from plain integers. The enum, the step array and the switch in ToName each spell out the steps,
 * so adding one means extending all three. The array holds a shared value once, under its first
 * name, so walking it visits no number twice.
 */
#pragma once
// The tutorial steps. The values lie in the tutorial block of the ids; 700001-700004 carry two
// names each.
#include <cstdint>
#include <string>

namespace Pellmora {

// The fixed int32_t base lets a variable hold numbers that have no enumerator, so code that
// switches over a step must cope with unknown values.
enum class TutorialId : int32_t {
    // Zero lies outside the step numbers and marks that no step is chosen; it is also what a
    // value-initialized TutorialId holds.
    None = 0,
    SwordPull1 = 700001, SwordPull2 = 700002, SwordPull3 = 700003, SwordPull4 = 700004,
    // Equal values make these the same steps to comparisons, switches and the completed list:
    // TdSwordPull1 == SwordPull1 is true, and either one is logged as SwordPull1.
    TdSwordPull1 = 700001, TdSwordPull2 = 700002, TdSwordPull3 = 700003, TdSwordPull4 = 700004,
    // Numbers are grouped with gaps between the groups, so a range test would also let through
    // values that are no step, such as 700012.
    WorldTapToBoss1 = 700010, WorldConfirmBossBattle1 = 700011,
    BossResult1 = 700020, BossGotMinion = 700021,
    WorldTapToTeam1 = 700030,
    TeamTapToMinionEdit = 700040, TeamTapToSelectMinion = 700041, TeamTapToLevelUpMinion = 700042,
    TeamTapToJoinMinion = 700043, TeamTapToGoToTop1 = 700044, TeamTapToGoToWorld1 = 700045,
    WorldTapToBoss2 = 700050, WorldConfirmBossBattle2 = 700051,
    BossResult2 = 700060,
    WorldTapToTeam2 = 700070,
    TeamTapToHeroEnhance = 700080, TeamTapToSelectEquip = 700081, TeamTapToEquip = 700082,
    TeamTapToGoToTop2 = 700083, TeamTapToGoToWorld2 = 700084,
    WorldTapToBoss3 = 700090,
    // The steps from here on count as world tutorial steps by being listed one by one in
    // IsWorldTutorial, not by their number or the Td prefix.
    TdWorldEscapingPeople = 700110, TdWorldComingHero = 700111, TdWorldComingFirstEnemy = 700112,
    TdWorldAboutTowerDefense = 700113, TdWorldTapToEditButton1 = 700114, TdWorldRelocateMode = 700115,
    TdMinionSelectFirst = 700120,
    TdWorldTapToOkButton = 700130, TdWorldLetsDefeatFirstEnemy = 700131, TdWorldTapToEditButton2 = 700132,
    TdWorldTapToUpgradeButton = 700133, TdWorldTapToUpgradeOkButton = 700134, TdWorldLetsDefeat3Enemies = 700135,
    TdWorldTapToStoreButton = 700136,
    TdShopTapToMinionGachaSolo = 700140, TdShopTapToBackButton = 700141,
    TdWorldTapToEditButton3 = 700150, TdWorldTapToLayoutAgainButton = 700151,
    TdMinionSelectGotByGacha = 700160,
    TdWorldTapToEndLayoutAgainButton = 700170,
};

// Every distinct step value, in order (None excluded).
inline constexpr TutorialId AllTutorialSteps[] = {
    TutorialId::SwordPull1, TutorialId::SwordPull2, TutorialId::SwordPull3, TutorialId::SwordPull4,
    TutorialId::WorldTapToBoss1, TutorialId::WorldConfirmBossBattle1, TutorialId::BossResult1,
    TutorialId::BossGotMinion, TutorialId::WorldTapToTeam1, TutorialId::TeamTapToMinionEdit,
    TutorialId::TeamTapToSelectMinion, TutorialId::TeamTapToLevelUpMinion, TutorialId::TeamTapToJoinMinion,
    TutorialId::TeamTapToGoToTop1, TutorialId::TeamTapToGoToWorld1, TutorialId::WorldTapToBoss2,
    TutorialId::WorldConfirmBossBattle2, TutorialId::BossResult2, TutorialId::WorldTapToTeam2,
    TutorialId::TeamTapToHeroEnhance, TutorialId::TeamTapToSelectEquip, TutorialId::TeamTapToEquip,
    TutorialId::TeamTapToGoToTop2, TutorialId::TeamTapToGoToWorld2, TutorialId::WorldTapToBoss3,
    TutorialId::TdWorldEscapingPeople, TutorialId::TdWorldComingHero, TutorialId::TdWorldComingFirstEnemy,
    TutorialId::TdWorldAboutTowerDefense, TutorialId::TdWorldTapToEditButton1, TutorialId::TdWorldRelocateMode,
    TutorialId::TdMinionSelectFirst, TutorialId::TdWorldTapToOkButton, TutorialId::TdWorldLetsDefeatFirstEnemy,
    TutorialId::TdWorldTapToEditButton2, TutorialId::TdWorldTapToUpgradeButton,
    TutorialId::TdWorldTapToUpgradeOkButton, TutorialId::TdWorldLetsDefeat3Enemies,
    TutorialId::TdWorldTapToStoreButton, TutorialId::TdShopTapToMinionGachaSolo, TutorialId::TdShopTapToBackButton,
    TutorialId::TdWorldTapToEditButton3, TutorialId::TdWorldTapToLayoutAgainButton,
    TutorialId::TdMinionSelectGotByGacha, TutorialId::TdWorldTapToEndLayoutAgainButton,
};

namespace TutorialIdExtension {
inline int32_t ToInt(TutorialId id) { return static_cast<int32_t>(id); }
// The number is not checked: 700005 becomes a TutorialId that equals no named step, and ToInt
// gives 700005 back.
inline TutorialId ToTutorialId(int32_t v) { return static_cast<TutorialId>(v); }
// The step's name for log lines (the first name of a shared value); the number for an unknown one.
std::string ToName(TutorialId id);
}  // namespace TutorialIdExtension

}  // namespace Pellmora
