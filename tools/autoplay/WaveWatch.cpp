// The player's record of the battle, kept after every frame: a wave's row begins when the battle
// starts playing it and ends at its result, however briefly the battle stays there, so each row
// is the wave the battle played, and each clear's coins and each player level's go into the
// ledger once.
#include <fmt/format.h>

#include "Player.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace autoplay {

namespace SaveData = Pellmora::SaveData;

void Player::WatchBattle() {
    Presenter* presenter = FindPresenter();
    if (presenter && presenter->IsReady()) {
        const std::string state = presenter->CurrentStateName();
        const SaveData::Progress at = presenter->Model().Current();
        if (watch_.running) {
            const bool result = state == "completeState" || state == "completeLevelUpState" || state == "defeatState";
            if (result || !at.Equals({watch_.row.zone, watch_.row.wave})) EndWave(state != "defeatState");
        }
        // A repeat clear may start the next wave within the frame that ended the last.
        if (!watch_.running && state == "playState") BeginWave(at);
    }
    // The coins of every player level passed, whatever raised it (a clear, a claim, a chest).
    const int level = SaveData::PlayerLevel();
    if (level > watch_.level) ledger_.granted += LevelRewardCoins(watch_.level, level);
    watch_.level = level;
    watch_.rewarded = SaveData::MaxRewardedProgress();
}

void Player::BeginWave(const SaveData::Progress& at) {
    watch_.running = true;
    watch_.row = Snapshot(at.Zone, at.Wave, false);
}

void Player::EndWave(bool cleared) {
    watch_.running = false;
    WaveRecord row = watch_.row;
    const WaveRecord after = Snapshot(row.zone, row.wave, cleared);
    row.cleared = cleared;
    row.coins = after.coins;
    row.emeralds = after.emeralds;
    row.playerLevel = after.playerLevel;
    row.gameSeconds = after.gameSeconds;
    record_.AddWave(row);
    Trace(fmt::format("{}-{} {} power {} against {}, {} coins, {:.0f} s", row.zone, row.wave, cleared ? "cleared" : "lost",
                      row.teamPower, row.attackerStrength, row.coins, row.gameSeconds));
    if (!cleared) return;
    // What the tables pay for this clear: every clear's coins and a first clear's quest coins
    // (the levels its experience passed are counted with the frame).
    if (auto quests = Pellmora::MasterManager::Instance().QuestMaster())
        if (auto quest = quests->GetData(row.zone, row.wave)) {
            ledger_.granted += quest->coinEvery;
            if (watch_.rewarded.CompareTo({row.zone, row.wave}) < 0) ledger_.granted += quest->coin + CoinsOf(quest->rewards);
        }
}

}  // namespace autoplay
