#pragma once
// The level-up button of every unit: one level per tap, and one per repeat of the hold while
// the button is held, each paid from the unit's cost table. The control levels the unit's
// entity in place; the screen listening to OnLevelUpAsObservable saves and counts.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CostMaster.h"
#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "shell/ChildRef.h"
#include "team/UILongTapButtonDetectBehaviour.h"

namespace Pellmora::Team {

// One level gained: the unit's entity as found in the searched list, and the loop's new level.
struct LevelUpEvent {
    SaveData::LvEntityPtr unit;
    int32_t level = 0;
};

// A new cost text for the minion variant, and whether another level can be bought.
struct CostTextEvent {
    std::string text;
    bool canLevelUp = false;
};

// Where the control looks the unit up before each level. A saved list (an lvalue) is read
// live, so a unit merged or sold away ends the loop; it must outlive the loop, as the save's
// lists do. A temporary list (the hero's one-element list) is kept by the control.
class LvUpSearchList {
public:
    LvUpSearchList(const std::vector<SaveData::LvEntityPtr>& live) : live_(&live) {}
    LvUpSearchList(std::vector<SaveData::LvEntityPtr>&& owned)
        : owned_(std::make_shared<std::vector<SaveData::LvEntityPtr>>(std::move(owned))) {}
    const std::vector<SaveData::LvEntityPtr>& Get() const { return owned_ ? *owned_ : *live_; }

private:
    const std::vector<SaveData::LvEntityPtr>* live_ = nullptr;
    std::shared_ptr<std::vector<SaveData::LvEntityPtr>> owned_;
};

class LevelUpButtonBehaviour : public engine::Clonable<LevelUpButtonBehaviour> {
public:
    LevelUpButtonBehaviour() = default;
    LevelUpButtonBehaviour(const LevelUpButtonBehaviour& o);

    // Set in the scene.
    ChildRef<UILongTapButtonDetectBehaviour> LongTapButtonDetectBehaviour;
    engine::SpriteRef InteractiveTrueSprite;
    engine::SpriteRef InteractiveFalseSprite;
    std::string InteractiveLabelText = "LEVEL UP";
    std::string LvMaxLabelText = "MAX";

    // Runs until the token is cancelled, the object goes or the unit is no longer in the list.
    // lv is the unit's level, maxLv the top level of its rank. Starting it again stops the run
    // under way, so one tap never levels (and pays) twice.
    engine::task::Task<void> LongTapLvUpLoopAsync(engine::task::CancellationToken cancellationToken,
                                                  std::shared_ptr<const CostMaster> costMaster, int32_t lv,
                                                  int32_t maxLv, LvUpSearchList searchTargetList,
                                                  SaveData::LvEntityPtr selectedEntity);
    // The control wired for an owned minion, saving and counting each level itself.
    void RunForMinion(engine::task::CancellationToken cancellationToken, SaveData::LvEntityPtr minionEntity);

    engine::rx::Observable<LevelUpEvent> OnLevelUpAsObservable() const { return _onLvUpSubject.AsObservable(); }
    engine::rx::Observable<CostTextEvent> OnUpdateCostTextAsObservable() const {
        return _onUpdateCostText.AsObservable();
    }

    void EnsureBound();

protected:
    void Awake() override { EnsureBound(); }
    void OnDestroy() override;

private:
    // Button state, label and picture for the row about to be paid.
    bool RefreshView(const CostData* row, const SaveData::LvEntity& selected, int32_t maxLv);

    engine::task::CancellationTokenSource _running;
    bool _hasRunning = false;
    engine::rx::Subject<LevelUpEvent> _onLvUpSubject;
    engine::rx::Subject<CostTextEvent> _onUpdateCostText;
    bool bindPending_ = false;
};

}  // namespace Pellmora::Team
