#pragma once
// Runs the battle under the world HUD, wave after wave from the saved position: every cleared
// wave pays its coins (with the HUD's coin flight) and moves the position on; a lost wave is
// fought again. The battle pauses while a world dialog (but a minion's detail) is open, and
// while the shop or the team screen is open over the world; it resumes one frame after the
// last such dialog closed, or when the world is the active scene again (with the defenders
// rebuilt from the saved team).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/rx/Disposable.h"
#include "engine/task/Task.h"
#include "shell/SceneID.h"
#include "world/towerdefense/domain/TowerDefenseModel.h"
#include "world/towerdefense/presentation/TowerDefenseView.h"

namespace Pellmora::World {

class WorldUI;

class WorldBattleRunner : public engine::Component {
public:
    // Set by the scene's builder.
    TowerDefense::Presentation::TowerDefenseView* view = nullptr;
    engine::Camera* camera = nullptr;
    engine::Handle<WorldUI> worldUI;
    float pauseBetweenWaves = 1.f;

    bool IsPaused() const { return openDialogs_ > 0 || overWorld_; }
    int OpenDialogCount() const { return openDialogs_; }
    const TowerDefense::Domain::TowerDefenseModel* Model() const { return model_.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::task::Task<void> Run(engine::task::CancellationToken token);
    engine::task::Task<void> ResumeNextFrame(engine::task::CancellationToken token);
    engine::task::Task<void> ReturnIfNotLoaded(SceneID id, engine::task::CancellationToken token);
    void ShowPosition();
    void ApplyPause();

    std::unique_ptr<TowerDefense::Domain::TowerDefenseModel> model_;
    engine::rx::CompositeDisposable subscriptions_;
    int openDialogs_ = 0;
    bool overWorld_ = false;
    bool viewPaused_ = false;
};

}  // namespace Pellmora::World
