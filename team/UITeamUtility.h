#pragma once
// Rules the team screens and the world screen share: the overlay messages, cost texts, the
// refresh of unit cells and their level-up badges, the tests behind the team button's notice
// mark, the team's power and the first tap on a set of cells.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CostMaster.h"
#include "data/LvEntity.h"
#include "data/OffsetID.h"
#include "data/RankMaster.h"
#include "data/UnitStatus.h"
#include "engine/core/Transform.h"
#include "engine/rx/Observable.h"
#include "team/CharacterIconFactory.h"
#include "team/UIEquipIconBehaviour.h"
#include "team/UILevelUpIconBehaviour.h"
#include "team/UIMinionIconBehaviour.h"

namespace Pellmora::Team::UITeamUtility {

inline constexpr const char* LvMaxMessage = "Already reached max level";
inline constexpr const char* NotEnoughResourcesMessage = "You don't have enough resources";

// Reused by HaveAtLeastOneEquipAbleItemOwn.
std::vector<EquipSlot>& TempEmptySlotList();

// Publishes the overlay text: the maximum-level message, or the not-enough-resources one.
void ShowOverlayMessage(bool isLvMax);

// The price in short digits, red when what is held falls short; "---" at the maximum level.
std::string GetCostString(int64_t price, int64_t haveResource, bool isLvMax);

// Entry index of a cost row; null (logged once per row and entry) when the row is missing or
// has no such entry, which the screens show as a price of 0 with the control off.
const Cost* GetCostEntry(const CostData* row, int index, const char* what);
int64_t PriceOf(const Cost* cost);
// Whether a level can be bought from the row now: it carries both entries the screens show
// (coins and a material) and the player holds what it asks. A shorter row sells nothing, so
// no level is sold at a price the player was never shown.
bool CanBuyRow(const CostData* row);

// Shows the badge while the row can be paid and the unit is below its rank's maximum. A null
// badge is left alone.
void UpdateBadge(UILevelUpIconBehaviour* badge, const CostData* costData, const RankData* rankData,
                 const SaveData::LvEntity* lvEntity);

void UpdateEquipsLvUpAvailableBadge(UIEquipIconBehaviour* cell);
void UpdateMinionsLvUpAvailableBadge(UIMinionIconBehaviour* cell);
// Either list may be null; null cells are skipped.
void UpdateEquipsLvUpAvailableBadge(const std::vector<UIEquipIconBehaviour*>* slotEquips,
                                    const std::vector<UIEquipIconBehaviour*>* possessionEquips);
void UpdateMinionsLvUpAvailableBadge(const std::vector<UIMinionIconBehaviour*>* unionMinions,
                                     const std::vector<UIMinionIconBehaviour*>* possessionMinions);

// Redraws every cell from its own entity (index, level, picture), then every badge.
void UpdateMinionIcon(const std::vector<UIMinionIconBehaviour*>* unionMinionIcons,
                      const std::vector<UIMinionIconBehaviour*>* possessionMinionIcons);
void UpdateEquipIcon(const std::vector<UIEquipIconBehaviour*>* currentEquipIcons,
                     const std::vector<UIEquipIconBehaviour*>* possessionEquipIcons);

// Whether an equipped (isSlot) or owned item, or a placed or owned minion, can level up now.
bool HaveAtLeastOneLvUpAvailableEquips(bool isSlot);
bool HaveAtLeastOneLvUpAvailableMinions(bool isSlot);
// Whether an empty equipment slot has an owned item of its kind.
bool HaveAtLeastOneEquipAbleItemOwn();

// The hero's power plus that of every placed minion. A null hero status counts 0.
uint64_t GetTotalTeamPower(const HeroStatus* heroStatus);
// The same, counting only placed minions whose status record exists.
uint64_t GetTotalUnionPower(const HeroStatus* heroStatus);

// The first cell tapped, then the stream ends; no cells: ends at once without a value.
engine::rx::Observable<UIMinionIconBehaviour*> OnClickMinionIconAsObservable(
    const std::vector<UIMinionIconBehaviour*>& icons);
engine::rx::Observable<UIEquipIconBehaviour*> OnClickEquipIconAsObservable(
    const std::vector<UIEquipIconBehaviour*>& icons);

// A pooled cell under rootTransform at its origin, showing the entity; null without a factory.
UIMinionIconBehaviour* CreatePossessionMinionIcon(CharacterIconFactory* iconFactory,
                                                  const SaveData::LvEntityPtr& entity,
                                                  engine::Transform* rootTransform);

}  // namespace Pellmora::Team::UITeamUtility
