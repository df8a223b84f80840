#pragma once
// A scripted player of the whole game, headless and in-process, that plays through pointer
// input only, as the end-to-end tests do: controls are found by name and tapped at their rect,
// battlefield places through the camera. What it reads of the game's state (the save, the
// battle's state, the tables) only decides what to tap next and fills the run record.
//
// The policy is plain and follows from the seed alone: claim every claimable quest row, chest
// and idle earning; summon a minion in the shop whenever the emeralds allow; merge three like
// minions and three like items; place every owned minion; equip the strongest item of each
// slot; level the unit (the hero, a placed minion or an equipped item) whose next level costs
// the fewest coins whenever one is affordable; after a defeat, roll back; close every result
// dialog the way a player would.
//
//   e2e::GameDriver game(seed, 1.f / 20.f);
//   autoplay::Player player(game, {.zones = 1});
//   player.StartInWorld();
//   if (player.PlayZones() != autoplay::Outcome::Finished) puts(player.Problem().c_str());
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Choices.h"
#include "GameDriver.h"
#include "data/Progress.h"
#include "data/RewardData.h"
#include "data/TutorialId.h"
#include "engine/core/Handle.h"
#include "RunRecord.h"

namespace Pellmora::World::TowerDefense::Presentation {
class TowerDefensePresenter;
}
namespace Pellmora::Team {
class UIFacadeTeamBehaviour;
}

namespace autoplay {

// The frame step of a run: as large as the battle's rules take without a change of outcome.
inline constexpr float DefaultFrameDt = 1.f / 20.f;

struct Options {
    // Play until the pull-sword scene of this zone's sword opens.
    int zones = 1;
    // When set, also stop (Finished) once this many waves were played: a run resumed from a
    // given save that only has to show it can go on.
    int waves = 0;
    // Waves fought in a row without reaching a new best position before the player calls
    // itself stuck.
    int stuckWaves = 60;
    // Game seconds a single wave (or a screen the player waits on) may take.
    double waveTimeoutSeconds = 900;
    // Told one line per cleared zone and a line for anything that went wrong.
    std::function<void(const std::string&)> say;
    // Told one line per wave and per team visit, for following a run.
    std::function<void(const std::string&)> trace;
};

enum class Outcome { Finished, Stuck, Failed };

// Coins a list of rewards holds.
int64_t CoinsOf(const std::vector<Pellmora::RewardData>& rewards);
// Coins the player-level table pays for leaving the levels from .. to - 1.
int64_t LevelRewardCoins(int from, int to);

class Player {
public:
    Player(e2e::GameDriver& game, Options options);

    // A fresh install straight into the world screen, where the battle begins at 1-1 (the
    // tutorials still to come).
    bool StartInWorld();
    // A fresh install through the splash, the opening, the first pull and the first battle's
    // tutorial, all by touch, into the running battle.
    bool StartFromFreshInstall();
    // Plays wave after wave until the pull-sword scene of the last zone asked for opens.
    Outcome PlayZones();

    const RunRecord& Record() const { return record_; }
    const CoinLedger& Coins() const { return ledger_; }
    const std::string& Problem() const { return problem_; }
    // Game time played since the start.
    double GameSeconds() const;

private:
    using Presenter = Pellmora::World::TowerDefense::Presentation::TowerDefensePresenter;

    Presenter* FindPresenter();
    std::string StateName();
    bool Fail(const std::string& problem);

    // Taps the OK of a player level-up dialog on screen (the HUD opens one over whatever is
    // up when a level is reached); true when it tapped.
    bool CloseLevelUpDialog();
    // Until the next wave runs (its placing confirmed where it waits for one).
    bool WaitForWave();
    // Until the next wave's end (which may have come while the player was on another screen),
    // then its result answered: a clear's dialogs closed, a defeat rolled back.
    bool PlayOneWave();
    // The battle looked at after every frame while the zones are played (WaveWatch.cpp): the
    // row of each wave from its start, the row and the clear's coins at its end, whatever
    // screen the player is on then. A repeat clear passes through the complete state within
    // its frame, so the end is also told by the position moving on.
    void WatchBattle();
    void BeginWave(const Pellmora::World::TowerDefense::Domain::Progress& at);
    void EndWave(bool cleared);
    bool CloseClearDialogs();
    bool RollBackAfterDefeat();
    bool PullTheSword();

    // The team between waves, through the team screen.
    bool ManageTeam();
    bool OpenMinionScreen();
    bool LeaveTeamScreen(const char* backButton);
    Pellmora::Team::UIFacadeTeamBehaviour* TeamFacade() const;
    // Taps a list's cell (dragging the list first when the cell lies outside its view); a cell
    // no touch reaches is noted by what it shows and false.
    bool TapCell(engine::Object* cell, const std::string& what);
    bool MinionCellTapped(const std::string& ownId);
    // A merge screen of the team: opened by its button, three like units merged at a time,
    // left by its back to the screen below.
    struct MergeScreen {
        const char* openButton;
        const char* view;
        const char* result;
        const char* below;
        std::function<std::optional<MergeTriple>()> next;
        std::function<size_t()> owned;
        std::function<engine::Object*(const std::string& ownId)> cell;
        int& count;
    };
    bool MergeOnScreen(const MergeScreen& screen);
    bool MergeLikeMinions();
    bool MergeLikeItems();
    // The own ids of the items that should go on: the strongest owned of each slot, not on yet.
    std::vector<std::string> BetterEquips() const;
    bool PlaceOwnedMinions();
    bool LevelCheapestMinions();
    // In a unit's open dialog: its LEVEL UP tapped while it holds the cheapest level, then the
    // dialog's back.
    bool BuyLevels(const std::string& dialog, LevelOffer::Unit unit, const std::string& ownId);
    // The hero's screen, opened from the hero on the battlefield: his items merged and the
    // strongest of each slot put on, then the hero and his items levelled while one of them
    // holds the cheapest level. Only while a wave runs.
    bool VisitHero();
    bool EquipBetterItems();
    bool LevelOnHeroScreen();
    bool DrawInShop();

    // Claims through the HUD: quest rows and chests, then the idle earnings.
    bool ClaimRewards();
    bool ClaimQuests();
    bool ClaimIdleEarnings();
    // A level a claim reached shows its level-up once it has flown: closed.
    void CloseLevelUps();
    // A world dialog of that name is up and has finished opening.
    bool DialogOpened(const char* name) const;

    WaveRecord Snapshot(int zone, int wave, bool cleared) const;
    void Note(const std::string& line) const;
    void Trace(const std::string& line) const;
    bool RunUntil(const std::function<bool()>& cond, double seconds);
    bool WaitForStep(Pellmora::TutorialId id, double seconds);
    bool TapOrFail(const std::string& control, double seconds = 10);

    e2e::GameDriver& game_;
    Options options_;
    RunRecord record_;
    CoinLedger ledger_;
    std::string problem_;
    double startSeconds_ = 0;
    bool heroScreenReachable_ = true;
    int heroMisses_ = 0;
    std::set<std::string> unequippable_;  // items whose dialog offered no EQUIP
    engine::Handle<Presenter> presenter_;
    struct WaveWatch {
        bool running = false;  // a wave is in play; row holds it as it began
        WaveRecord row;
        // As the frame before left them: what a clear is measured against.
        int level = 1;
        Pellmora::World::TowerDefense::Domain::Progress rewarded;
    };
    WaveWatch watch_;
    size_t answered_ = 0;  // rows of the record whose result the player has answered
};

template <class T> T* CellPointer(T* cell) { return cell; }
template <class T> T* CellPointer(const engine::Handle<T>& cell) { return cell.Get(); }

// The cell of a team list that shows the unit with this own id; null when none does.
template <class Cells>
engine::Object* CellShowing(const Cells& cells, const std::string& ownId) {
    for (const auto& c : cells)
        if (auto* cell = CellPointer(c); cell && cell->EntityData && cell->EntityData->ownId == ownId) return &cell->GetObject();
    return nullptr;
}

}  // namespace autoplay
