#pragma once
// A new player's first session, step by step, played through pointer input only: the splash,
// the opening movie, the first pull with its tutorial, then the twenty steps of the first
// battle's tutorial (the starting minion on place 4, a level-up, the shop's summon, the summoned
// minion on place 1). Each part asserts what the player must see; FirstSessionTest plays them
// over seeds and frame rates, and loses the tutorial's fight on purpose.
//
// With PELLMORA_E2E_SHOTS set to a folder, every step is kept there as a picture
// (<prefix>NN_<step>.png), to be looked at.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "data/TutorialId.h"
#include "engine/render/Texture.h"

namespace Pellmora::World::TowerDefense::Presentation {
class TowerDefensePresenter;
}

namespace e2e {

class FirstSessionPlay {
public:
    FirstSessionPlay(GameDriver& game, std::string shotPrefix) : game_(game), shotPrefix_(std::move(shotPrefix)) {}

    // The splash and the opening movie, the pull-sword tutorial's four steps and the first pull,
    // until the world screen runs its opening.
    void PullTheFirstSword();
    // The opening, the first raider, the starting minion put on place 4 and the first fight,
    // until the tutorial asks for the edit button again.
    void PlaceTheFirstMinionAndFight();
    // The level-up of the minion in edit mode; ends as the three raiders' wave begins.
    void LevelUpTheMinion();
    // The three raiders' fight, until the shop button is pointed at.
    void FightTheThreeRaiders(double seconds = 90);
    // The shop's summon and the summoned minion on place 1, until the whole HUD is back.
    void SummonAndPlaceTheSecondMinion();

    // Steps until the tutorial is at that step, failing (with where it stood) when it is not
    // within the time or when the battle was lost on the way and lost is not allowed. Waiting
    // through a fight, every frame is looked at: no living raider, defender or the goal under
    // the guide or its balloon.
    void WaitForStep(Pellmora::TutorialId id, double seconds, bool fight = false);
    void TapWhenReady(const std::string& control, double seconds = 10);
    // Keeps the frame as a picture named after the step when PELLMORA_E2E_SHOTS is set.
    void Shot(const std::string& name);
    // Looks at the step on screen: what it teaches must stay in sight (below), then the picture.
    void Look(const std::string& step);

    // Where the tutorial's guide and balloon are drawn; none while they are off or aside.
    std::vector<engine::Rect> GuideRects() const;
    bool TutorialOverlayShows() const { return !GuideRects().empty(); }
    // The guide and balloon leave uncovered the control the step points at, the battle's units
    // and edit mode's cards; the finger leaves the pointed control's words.
    void ExpectStepLeavesInSight(const std::string& step) const;

    Pellmora::World::TowerDefense::Presentation::TowerDefensePresenter* Presenter() const;
    // Whether the battle was lost at some point of the steps waited for so far.
    bool SawDefeat() const { return sawDefeat_; }
    // A lost fight fails the steps waited for, unless the test loses it on purpose; not allowing
    // it any more forgets the defeats seen so far.
    void AllowDefeat(bool allow) {
        allowDefeat_ = allow;
        if (!allow) sawDefeat_ = false;
    }

private:
    // The panel a tapped place opens during the tutorial: its step, how many cells it shows, the
    // cell chosen, the step that follows the choice and the picture's name.
    struct PanelStep {
        Pellmora::TutorialId step;
        size_t cells, cell;
        Pellmora::TutorialId placed;
        std::string look;
    };
    void PutMinionOnPlace(int place, const PanelStep& panel);
    // The edit button, then the edit-mode step it leads to, looked at.
    void OpenEditModeFor(Pellmora::TutorialId step, const std::string& look);

    GameDriver& game_;
    std::string shotPrefix_;
    int shotCount_ = 0;
    bool sawDefeat_ = false;
    bool allowDefeat_ = false;
};

}  // namespace e2e
