#pragma once
// The battle's minion panel: every owned minion as a cell of the team screen's minion list,
// the placed ones first and marked, picked for an empty defender place. A placed minion is
// reported and the panel stays open (the battle answers it with its banner); an unplaced one
// closes the panel and is reported; Back closes it with no choice. During the first battle it
// points the tutorial at the minion to choose.
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/Canvas.h"
#include "progression/TutorialBinder.h"
#include "progression/UITutorialBehaviour.h"
#include "team/UIMinionEditBehaviour.h"

namespace Pellmora::World::TowerDefense::UI {

class MinionList : public engine::Component {
public:
    static constexpr int PreloadIconCount = 256;
    static constexpr float TutorialPlaneDistance = 7;

    // Set in the scene. The tutorial parts are the battle tutorial's own overlay, so that the
    // battle ends the panel's steps on the overlay that began them.
    engine::Handle<Team::UIMinionEditBehaviour> minionEditView;
    engine::Handle<engine::Object> root;
    engine::Handle<UITutorialBehaviour> uiTutorial;
    engine::Handle<engine::Canvas> tutorialCanvas;
    engine::Handle<engine::Camera> tutorialCamera;

    // Opens the panel and runs it until a choice closes it (or the panel goes).
    engine::task::Task<void> MainLoopAsyncTask();
    void BindDataTable(TutorialBinderList binders) { _tutorialBinders = std::move(binders); }
    // Hides the panel, hands its cells back to the factory, then announces the closing; an
    // opening still waiting for a choice ends with it.
    void Close();
    bool IsOpen() const { return open_; }

    engine::rx::Observable<SaveData::LvEntityPtr> OnSelectedMinionAsObservable() const {
        return _onSelectedMinionSubject.AsObservable();
    }
    engine::rx::Observable<engine::rx::Unit> OnClosedAsObservable() const { return _onClosedSubject.AsObservable(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::task::Task<void> SetupTutorialAsync(engine::task::CancellationToken token);
    Team::UIMinionItemListBehaviour* List() const;
    void ListOwnedMinions();

    TutorialBinderList _tutorialBinders;
    engine::rx::Subject<SaveData::LvEntityPtr> _onSelectedMinionSubject;
    engine::rx::Subject<engine::rx::Unit> _onClosedSubject;
    bool open_ = false;
    engine::task::CancellationTokenSource opening_;  // the running opening's own cancellation
};

}  // namespace Pellmora::World::TowerDefense::UI
