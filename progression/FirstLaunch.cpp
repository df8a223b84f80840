/*
 * Fills the saved state at three moments: a first launch, the first gift and a quit during the
 * tutorial. The first two store the result themselves; the quit gift makes no Save call of its
 * own.
 */
#include "progression/FirstLaunch.h"

#include <algorithm>

#include "data/SaveData.h"
#include "engine/app/Application.h"
#include "engine/random/Entropy.h"
#include "progression/OfflineEarningUtility.h"
#include "progression/RewardUtility.h"
#include "progression/TutorialUtilityRewards.h"

namespace Pellmora::SaveData {

namespace {
constexpr uint64_t StartingSwordId = 300001;
constexpr uint64_t StartingMinionId = 200013;
}  // namespace

void FirstLaunch() {
    WriteInstallMarks(engine::Application::Settings().version);
    // The slot is set only when the grant returned a sword, so it never receives a null entry.
    if (auto sword = RewardUtility::AddEquip(StartingSwordId, 1)) Team::SetEquipSlot(0, sword);
    RewardUtility::Add(StartingMinionId, 1);
    OfflineEarningUtility::FirstLaunch();
    Save();
}

void FirstBootGift() {
    TutorialUtility::GetFirstBootUserResources(false);
    // Written at once: a first session that ends without a clean quit must not lose the gift.
    Save();
}

void QuitGift() {
    if (!Tutorial::IsNext(TutorialId::None)) {
        const auto& owned = Team::PossessionMinionList();
        // Null and empty entries are not counted, so placeholders in the list cannot hide that
        // just one minion is owned.
        const auto ownedCount = std::count_if(owned.begin(), owned.end(), [](const LvEntityPtr& e) { return e && !e->IsEmpty(); });
        if (ownedCount == 1) {
            const auto [id, rank] = TutorialUtility::GetFirstGachaMinionInfo();
            Team::AddPossessionMinion(std::make_shared<LvEntity>(engine::random::NewGuid(), id, 1, rank, 0));
        }
    }
    // Clearing the step also keeps a second call from adding the minion again.
    Tutorial::SetNext(TutorialId::None);
}

}  // namespace Pellmora::SaveData
