/*
 * Runs the battle side of a scripted game: it starts the world, then alternates team upkeep with
 * waves until a zone or wave goal is met, progress stalls or a step fails. StartInWorld sets the
 * clock origin and the opening coin balance that later figures count from, so it comes before
 * PlayZones. While PlayZones runs, a frame-end handler watches the battle, and the loop answers
 * each new wave row by tapping through its dialogs. The row count of record_ compared with
 * answered_ tells whether a result still waits for an answer. A failing step stores its reason
 * through Fail and returns false, which PlayZones turns into Outcome::Failed.
 */
#include "Player.h"

#include <fmt/format.h>

#include <chrono>
#include <limits>

#include "engine/input/Input.h"

#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UnitStatus.h"
#include "data/UserResourceType.h"
#include "pullsword/PullSwordUtility.h"
#include "team/UITeamUtility.h"
#include "world/dialogs/BossConfirmDialog.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace autoplay {

namespace SaveData = Pellmora::SaveData;
using Pellmora::UserResourceType;

namespace {

constexpr const char* RelocationOk = "RelocationMode/OkButton";
constexpr const char* LevelUpOk = "PlayerLevelUpDialog/Panel/OkButton";

// Strict order by zone first, then wave: 1-30 comes before 2-1, and equal positions are not before
// each other, so reaching the same best again does not count as progress.
bool IsBefore(const SaveData::Progress& a, const SaveData::Progress& b) {
    return a.Zone < b.Zone || (a.Zone == b.Zone && a.Wave < b.Wave);
}

}  // namespace

// Rewards with another id are skipped, and an empty list gives 0.
int64_t CoinsOf(const std::vector<Pellmora::RewardData>& rewards) {
    int64_t coins = 0;
    for (const auto& r : rewards)
        if (r.id == Pellmora::UserResourceTypeExtensions::GetId(UserResourceType::Coin)) coins += r.param;
    return coins;
}

// The upper level is excluded: from 3 to 5 reads rows 3 and 4. A missing table or row adds
// nothing, and from >= to gives 0.
int64_t LevelRewardCoins(int from, int to) {
    auto table = Pellmora::MasterManager::Instance().PlayerLvMaster();
    int64_t coins = 0;
    for (int lv = from; table && lv < to; ++lv)
        if (auto row = table->GetData(lv)) coins += CoinsOf({row->reward});
    return coins;
}

// The driver is held by reference, so it must outlive the player.
Player::Player(e2e::GameDriver& game, Options options) : game_(game), options_(std::move(options)) {}

void Player::Note(const std::string& line) const {
    if (options_.say) options_.say(line);
}

void Player::Trace(const std::string& line) const {
    if (options_.trace) options_.trace(line);
}

// The result is false in every case, so that a step can end with "return Fail(...)" or "condition
// || Fail(...)".
bool Player::Fail(const std::string& problem) {
    problem_ = problem;
    Note(problem);
    return false;
}

double Player::GameSeconds() const { return game_.Harness().Monotonic().Seconds() - startSeconds_; }

bool Player::RunUntil(const std::function<bool()>& cond, double seconds) { return game_.RunUntil(cond, seconds); }

Player::Presenter* Player::FindPresenter() {
    // Looked up again only when the world scene that held it went.
    if (Presenter* p = presenter_.Get()) return p;
    presenter_.Reset(game_.FindComponent<Presenter>("TowerDefensePresenter"));
    return presenter_.Get();
}

// An empty name means that no presenter exists or it is not ready yet. Comparisons with a state's
// name then simply fail, which lets the polling conditions run across scene changes.
std::string Player::StateName() {
    Presenter* p = FindPresenter();
    return p && p->IsReady() ? p->CurrentStateName() : std::string();
}

bool Player::StartInWorld() {
    startSeconds_ = game_.Harness().Monotonic().Seconds();
    game_.Boot("World");
    if (!game_.WaitForScene("World", 30)) return Fail(game_.LastProblem());
    if (!RunUntil([&] { return !StateName().empty(); }, 30))
        return Fail("the battle never got ready; on screen: " + game_.VisibleTexts());
    // Read only once the battle is ready, so the ledger starts from the balance the run really
    // begins with.
    ledger_.start = SaveData::GetUserResource(UserResourceType::Coin);
    return true;
}

// ---- the run

Outcome Player::PlayZones() {
    // The baseline for the first clear must come from the save before the watcher runs; the
    // defaults of WaveWatch would describe a level 1 player.
    watch_ = WaveWatch{};
    watch_.level = SaveData::PlayerLevel();
    watch_.rewarded = SaveData::MaxRewardedProgress();
    // Rows from an earlier call count as answered, so their results are not handled a second time.
    answered_ = record_.Waves().size();
    engine::Engine& engine = game_.Engine();
    // The handler runs on frames stepped by any of the waits below, so a row can arrive while the
    // player is on another screen.
    const int watcher = engine.AddPhaseHandler(engine::Phase::EndOfFrame, [this] { WatchBattle(); }, std::numeric_limits<int>::max());
    // Removes the handler on every way out of the loop. It captures this, so leaving it registered
    // could call into a destroyed player.
    struct Unwatch {
        engine::Engine& engine;
        int id;
        ~Unwatch() { engine.RemovePhaseHandler(id); }
    } unwatch{engine, watcher};
    auto wallStart = std::chrono::steady_clock::now();
    ZoneRecord zone{SaveData::QuestZone()};
    double zoneGameStart = GameSeconds();
    SaveData::Progress best = SaveData::BestProgress();
    int wavesSinceBest = 0;
    while (true) {
        if (game_.ActiveSceneName() == "PullSword") {
            const auto now = std::chrono::steady_clock::now();
            zone.gameSeconds = GameSeconds() - zoneGameStart;
            zone.wallSeconds = std::chrono::duration<double>(now - wallStart).count();
            record_.AddZone(zone);
            Note(RunRecord::ZoneLine(zone));
            // Tested before the pull: with zones = 1 the run finishes as soon as zone 1's pull
            // scene is up, its sword still in place.
            if (Pellmora::PullSword::PullSwordUtility::Zone() >= options_.zones) return Outcome::Finished;
            if (!PullTheSword()) return Outcome::Failed;
            // Both clocks restart after the pull, so the time spent pulling belongs to neither
            // zone.
            wallStart = std::chrono::steady_clock::now();
            zone = ZoneRecord{SaveData::QuestZone()};
            zoneGameStart = GameSeconds();
        }
        if (!ManageTeam()) return Outcome::Failed;
        const size_t before = record_.Waves().size();
        if (!PlayOneWave()) return Outcome::Failed;
        for (size_t i = before; i < record_.Waves().size(); ++i) {
            ++zone.waves;
            if (!record_.Waves()[i].cleared) ++zone.defeats;
        }
        // Zero switches this limit off. The count covers the whole record, including rows from
        // earlier calls.
        if (options_.waves > 0 && static_cast<int>(record_.Waves().size()) >= options_.waves) return Outcome::Finished;
        const SaveData::Progress nowBest = SaveData::BestProgress();
        // Any advance resets the count. With stuckWaves = 60, the 60th pass in a row without one
        // ends the run, whether its waves were lost or were repeat clears.
        if (IsBefore(best, nowBest)) {
            best = nowBest;
            wavesSinceBest = 0;
        } else if (++wavesSinceBest >= options_.stuckWaves) {
            const SaveData::Progress at = SaveData::MaxRewardedProgress();
            problem_ = fmt::format("stuck at {}-{}: {} waves in a row without a new best position (best {}-{})", SaveData::QuestZone(),
                                   SaveData::QuestStage(), wavesSinceBest, at.Zone, at.Wave);
            Note(problem_);
            return Outcome::Stuck;
        }
    }
}

// Apart from the arguments, the figures are read from the save and tables at the moment of the
// call, so the caller's timing decides what the row describes.
WaveRecord Player::Snapshot(int zone, int wave, bool cleared) const {
    WaveRecord r;
    r.zone = zone;
    r.wave = wave;
    r.cleared = cleared;
    const auto hero = Pellmora::HeroStatus::Create();
    r.teamPower = Pellmora::Team::UITeamUtility::GetTotalTeamPower(hero.get());
    // Sums the power of each attacker row of the wave; without the table the strength stays 0.
    if (auto waves = Pellmora::MasterManager::Instance().WaveMaster())
        for (const auto& row : waves->GetWaveDataList(zone, wave))
            if (row) r.attackerStrength += Pellmora::World::BossConfirmDialog::CalcBossTotalPower(row->bossId, row->rank, row->lv);
    r.coins = SaveData::GetUserResource(UserResourceType::Coin);
    r.emeralds = SaveData::GetUserResource(UserResourceType::FreeEmerald) + SaveData::GetUserResource(UserResourceType::PaidEmerald);
    r.playerLevel = SaveData::PlayerLevel();
    r.gameSeconds = GameSeconds();
    return r;
}

bool Player::CloseLevelUpDialog() {
    // The HUD shows a level reached once its experience has flown to the header, over whatever
    // is on screen then (relocation's OK after a pull, a running wave, which it pauses).
    if (!game_.IsTappable(LevelUpOk)) return false;
    // Nothing waits for the dialog to go. The callers poll, so one that is still up is tapped
    // again on a later check.
    game_.Tap(LevelUpOk);
    return true;
}

bool Player::WaitForWave() {
    // A zone's first wave, and the wave after a roll-back, wait in relocation for its OK.
    auto begun = [&] {
        // The dialog may cover the relocation's OK or pause the wave, so it is dealt with first
        // and the state is looked at again on the next check.
        if (CloseLevelUpDialog()) return false;
        if (StateName() == "relocationState" && game_.IsTappable(RelocationOk)) game_.Tap(RelocationOk);
        return StateName() == "playState";
    };
    // Fail's arguments are built only after the timeout, so the message shows the state and texts
    // at that moment.
    return RunUntil(begun, options_.waveTimeoutSeconds) ||
           Fail("no wave began; the battle is in " + StateName() + "; on screen: " + game_.VisibleTexts());
}

bool Player::PlayOneWave() {
    // Waits for a start only when no wave is running and no result is pending. A wave that ended
    // during the team visit goes straight to its answer.
    if (!watch_.running && record_.Waves().size() == answered_ && !WaitForWave()) return false;
    const bool ended = RunUntil(
        [&] {
            // A level-up dialog pauses the wave, which would then never end by itself.
            CloseLevelUpDialog();
            return record_.Waves().size() > answered_;
        },
        options_.waveTimeoutSeconds);
    if (!ended)
        return Fail(fmt::format("wave {}-{} never ended; the battle is in {}", watch_.row.zone, watch_.row.wave, StateName()));
    // Taken before the answering, so a row that arrives while dialogs close stays pending for the
    // next call. If the count went from 5 to 7, both rows are marked answered and the last one
    // picks the branch.
    answered_ = record_.Waves().size();
    return record_.Waves().back().cleared ? CloseClearDialogs() : RollBackAfterDefeat();
}

bool Player::CloseClearDialogs() {
    // A level-up dialog closes with OK, the zone's dialog leads on with Next; the stage's own
    // dialog goes by itself when the next wave is prepared.
    const bool done = RunUntil(
        [&] {
            if (game_.ActiveSceneName() == "PullSword") return true;
            const std::string s = StateName();
            if (s == "relocationState") return true;  // the next wave waits for the placing
            if (s == "prepareState" || s == "playState") return game_.Find("OkButton") == nullptr;
            for (const char* button : {"OkButton", "NextButton"})
                if (game_.IsTappable(button)) {
                    // One tap per check: the next look at the screen then sees what this tap
                    // changed.
                    game_.Tap(button);
                    return false;
                }
            return false;
        },
        60);
    if (!done) return Fail("a clear's dialogs never let the battle go on; on screen: " + game_.VisibleTexts());
    if (game_.ActiveSceneName() != "PullSword" && game_.Find("ClearZoneDialog"))
        return Fail("the zone's clear dialog stayed");
    if (game_.IsSceneLoaded("PullSword") || game_.ActiveSceneName() == "World") return true;
    // Neither scene is settled here, so the change to the pull scene may still be under way.
    return RunUntil([&] { return game_.ActiveSceneName() == "PullSword"; }, 30) ||
           Fail("neither the battle nor the pull-sword scene after a clear");
}

bool Player::RollBackAfterDefeat() {
    if (!game_.TapWhenReady("RollBackButton", 20)) return Fail("defeat without a way back: " + game_.LastProblem());
    // The rolling-back dialog: the right-hand choice goes back a little, the left one to the
    // zone's first wave (the only one offered early in a zone).
    if (!RunUntil([&] { return game_.IsTappable("RightButton") || game_.IsTappable("LeftButton"); }, 10))
        return Fail("no roll-back choice; on screen: " + game_.VisibleTexts());
    if (!game_.Tap(game_.IsTappable("RightButton") ? "RightButton" : "LeftButton")) return Fail(game_.LastProblem());
    // Relocation is accepted as well as play, because WaitForWave confirms the placing later.
    if (!RunUntil([&] { return StateName() == "playState" || StateName() == "relocationState"; }, 30))
        return Fail("the battle did not go on after the roll-back; it is in " + StateName());
    return true;
}

bool Player::PullTheSword() {
    if (!game_.TapWhenReady("TapArea", 30)) return Fail("the pull-sword scene never asked for a tap: " + game_.LastProblem());
    const engine::Vec2 centre{engine::Screen::Width() / 2.f, engine::Screen::Height() / 2.f};
    // The pointer stays down through the wait below, since the sword is drawn by holding and not
    // by a tap.
    game_.PressAt(centre);
    const bool pulled = RunUntil([&] { return game_.IsTappable("NextButton"); }, 60);
    // Released before the result is tested, so that a timeout does not leave the pointer pressed
    // either.
    game_.ReleaseAt(centre);
    if (!pulled) return Fail("the sword never came out; on screen: " + game_.VisibleTexts());
    if (!game_.TapWhenReady("NextButton", 5)) return Fail(game_.LastProblem());
    // An active scene is not enough: the new world's presenter must be found and ready before
    // PlayZones goes on to read the battle's state.
    if (!RunUntil([&] { return game_.ActiveSceneName() == "World" && FindPresenter() && FindPresenter()->IsReady(); }, 60))
        return Fail("the world did not come back after the pull");
    return true;
}

}  // namespace autoplay
