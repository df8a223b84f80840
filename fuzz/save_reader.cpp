// The save file as a disk may hold it: any bytes at all. Loading it, reading every key the
// game reads (as the rules read them), changing the team, and writing it back must never
// crash, hang or take memory without bound, and what is written must load again cleanly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/SaveFile.h"

namespace {

using namespace Pellmora;

void ReadEverything() {
    (void)SaveData::InstallVersion();
    (void)SaveData::InstallTime();
    (void)SaveData::UserId();
    (void)SaveData::PlayerLevel();
    (void)SaveData::StaminaFullDate();
    (void)SaveData::StaminaPlus();
    (void)SaveData::QuestZone();
    (void)SaveData::QuestStage();
    (void)SaveData::QuestStageOver();
    (void)SaveData::QuestAllCleared();
    (void)SaveData::BestProgress();
    (void)SaveData::MaxRewardedProgress();
    (void)SaveData::IsBossBattleSpeedUp();
    (void)SaveData::RvWatchDate();
    (void)SaveData::SpecialOfferReadyDate();
    (void)SaveData::OfflineEarningStartDate();
    (void)SaveData::OfflineEarningEquipList();
    (void)SaveData::AchievementCompleteList();
    (void)SaveData::AchievementRewardCompleteList();
    (void)SaveData::MainAchievementCounter();
    (void)SaveData::WeeklyAchievementCounter();
    (void)SaveData::DailyAchievementCounter();
    (void)SaveData::MainAchievementClaimCounter();
    (void)SaveData::WeeklyUpdateTime();
    (void)SaveData::DailyUpdateTime();
    for (auto type : AllUserResourceTypes) (void)SaveData::GetUserResource(type);
    (void)SaveData::Ads::GetRewardShowCount("rv_reward");
    (void)SaveData::Team::HeroLv();
    (void)SaveData::Team::EquipSlot();
    (void)SaveData::Team::PossessionMinionList();
    (void)SaveData::Team::PossessionEquipList();
    for (int32_t i = 0; i < SaveData::Team::PlaceCount; ++i) (void)SaveData::Team::GetMinionAtIndex(i);
    (void)SaveData::Team::HasMinionAndPlaceToSet();
    (void)SaveData::Tutorial::IsCompleted(TutorialId::SwordPull1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLogs();
    auto store = std::make_shared<engine::storage::MemoryFileStore>();
    store->Put(engine::storage::SaveFile::DefaultFileName, std::string(reinterpret_cast<const char*>(data), size));
    engine::storage::ScopedStore scope(store);

    SaveData::ResetForTests();
    SaveData::Initialize();
    ReadEverything();
    SaveData::Team::AddPossessionMinion(std::make_shared<SaveData::LvEntity>("fuzz-own", 200001, 3, 2, 0));
    SaveData::AddUserResource(UserResourceType::Coin, 5);
    SaveData::Ads::StartShowReward("rv_reward");
    fuzzsupport::Require(SaveData::Save(), "a loaded save could not be written back");

    // What the game wrote, it reads again without finding anything damaged.
    engine::log::Capture logs;
    SaveData::ResetForTests();
    engine::storage::DefaultSaveFile().ReadFromStorage();
    ReadEverything();
    fuzzsupport::Require(logs.Count(engine::log::Level::Error) == 0, "the written save does not load cleanly");
    fuzzsupport::Require(SaveData::Team::PossessionMinionList().size() >= 1, "the unit added before the write is gone");
    SaveData::ResetForTests();
    return 0;
}
