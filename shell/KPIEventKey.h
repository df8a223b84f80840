/*
 * Holds the fixed texts that KPIEventSender hands to the analytics service, so changing one
 * changes what the service receives.
 */
#pragma once
// The names of the KPI analytics events.
namespace Pellmora::KPIEventKey {

namespace EnvironmentsName {
inline constexpr const char* TutorialStart = "tutorialStart";
inline constexpr const char* TutorialEnd = "tutorialEnd";
// Stage and Boss are sent as the environment of progression events, beside the event's own name.
inline constexpr const char* Stage = "stage";
inline constexpr const char* BestProgress = "progress";
inline constexpr const char* Boss = "boss";
inline const char* GetBossCompleteKey() { return "boss_complete"; }
inline const char* GetBossFailedKey() { return "boss_failed"; }
// SendProgressCompleteEvent spells out this same text itself, so the two must be changed together.
inline const char* GetZoneCompleteKey() { return "progress_complete"; }
}  // namespace EnvironmentsName

namespace LvUp {
// Names both the event and the user attribute that carries the player's level.
inline constexpr const char* PlayerLvUp = "player_lvup";
inline constexpr const char* HeroLvUp = "hero_lvup";
inline constexpr const char* EquipLvUp = "equip_lvup";
inline constexpr const char* MinionLvUp = "minion_lvup";
}  // namespace LvUp

namespace Ads {
// The ad events carry a count for each placement, as "placement=count;".
inline constexpr const char* InterstitialStart = "ad_open_interstitial";
inline constexpr const char* InterstitialClosed = "ad_closed_interstitial";
inline constexpr const char* RewardStart = "ad_open_reward";
inline constexpr const char* RewardClosed = "ad_closed_reward";
}  // namespace Ads

namespace LootBox {
// Single and tenfold draws are separate events, each with an "id=" text.
inline constexpr const char* EquipsOnce = "lootbox_equips_once";
inline constexpr const char* Equips10 = "lootbox_equips_10";
inline constexpr const char* MinionsOnce = "lootbox_minions_once";
inline constexpr const char* Minions10 = "lootbox_minions_10";
}  // namespace LootBox

}  // namespace Pellmora::KPIEventKey
