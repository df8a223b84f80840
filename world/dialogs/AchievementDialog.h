#pragma once
// The achievement dialog: three pages (Main, Weekly, Daily) chosen by tabs, each a list of the
// category's achievements; the weekly and daily pages add the item gauge with its chests, the
// countdown to the next reset, and the flight of claimed items to the gauge. Tabs, pages and
// tab marks are indexed by the category's value.
#include <vector>

#include "data/ProgressionMasters.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Selectable.h"
#include "shell/ParticleAttractorController.h"
#include "world/dialogs/AchievementDialogList.h"
#include "world/dialogs/AchievementDialogRewardGauge.h"
#include "world/dialogs/AchievementDialogUpdateTimer.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

class AchievementDialogContent : public engine::Component {
public:
    // Set in the scene. A page without timer, gauge or attractor is a plain list.
    AchievementCategory _category = AchievementCategory::Main;
    engine::Handle<AchievementDialogList> _list;
    engine::Handle<AchievementDialogUpdateTimer> _updateTimer;
    engine::Handle<AchievementDialogRewardGauge> _rewardGauge;
    engine::Handle<ParticleAttractorController> _itemAttractor;

    void Init();
    // Refreshes the list and, on a gauge page, the gauge without animation.
    void UpdateContent();

protected:
    void OnDisable() override;
    void OnDestroy() override { _disposable.Dispose(); }

private:
    engine::rx::CompositeDisposable _disposable;
};

class AchievementDialog : public engine::Clonable<AchievementDialog, DialogBase> {
public:
    static constexpr const char* SelectedTrigger = "Selected";
    static constexpr const char* NormalTrigger = "Normal";

    // Set in the scene.
    engine::Handle<engine::Button> _closeButton;
    std::vector<engine::Handle<engine::Button>> _tabs;
    std::vector<engine::Handle<engine::Object>> _tabNoticeMarks;
    std::vector<engine::Handle<AchievementDialogContent>> _contents;

    // The page that opens first: the first of Daily, Weekly and Main with something to claim
    // (chests count for Daily and Weekly); Daily when nothing can be claimed.
    static AchievementCategory GetFirstTab();
    void UpdateTabs(int selected);
    void UpdateContents(int selected);
    void UpdateNoticeMarkAll();
    void UpdateNoticeMark(AchievementCategory category);

    // The page shown now; -1 before the dialog started.
    int SelectedTab() const { return _selected; }

protected:
    void Start() override;

private:
    void Select(int index);
    std::vector<engine::Handle<engine::Animator>> _tabAnimators;
    int _selected = -1;
};

// Shows a tab's selected face while the tab's animator is in its "Selected" state.
class AchievementTabLook : public engine::Clonable<AchievementTabLook> {
public:
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::Object> _selectedFace, _normalFace;

protected:
    void LateUpdate() override;
};

}  // namespace Pellmora::World
