// What holds the battle still and lets it go again: every world dialog (but a minion's detail)
// and every screen over the world pause it, the pause reaches the battlefield view and the boss
// warning, and the tap target over the places follows.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include <fmt/format.h>

#include "data/SaveDataTutorial.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "shell/SceneManager.h"
#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

void TowerDefensePresenter::ApplyPause(bool paused) {
    if (!towerDefenseView || paused == viewPaused_) return;
    viewPaused_ = paused;
    WorldUI* ui = worldUI.Get();
    if (paused) {
        towerDefenseView->Pause();
        if (ui) ui->PauseBossWarning();
    } else {
        towerDefenseView->Resume();
        if (ui) ui->ResumeBossWarning();
    }
}

void TowerDefensePresenter::RefreshTapHandlerObject() {
    SetTapHandlerObjectActive(!pause_.IsHeld(PauseReason::Dialog) && !overWorld_);
}

void TowerDefensePresenter::SetTapHandlerEnabled(bool enabled) {
    tapHandlerEnabled_ = enabled;
    SetTapHandlerComponentEnabled(enabled);
}

void TowerDefensePresenter::SetHudActive(bool active) {
    if (WorldUI* ui = worldUI.Get()) ui->GetObject().SetActive(active);
}

void TowerDefensePresenter::WatchDialog(WorldDialogType type, DialogBase* dialog) {
    if (!dialog) return;
    // Whatever dialog opens, the tutorial's guide, balloon and dimming make way for it until it
    // has gone (closed, or destroyed with the screen).
    if (TowerDefenseTutorials* t = _tutorials.Get()) {
        t->HoldAside();
        auto released = std::make_shared<bool>(false);
        engine::Handle<TowerDefenseTutorials> tutorials(t);
        auto release = [tutorials, released] {
            if (*released) return;
            *released = true;
            if (TowerDefenseTutorials* t = tutorials.Get()) t->ReleaseAside();
        };
        dialog->OnCloseAsObservable().Subscribe(release).AddTo(lifetimeDisposable);
        dialog->GetObject().OnDestroyed(release);
    }
    // A minion's detail is looked at while the battle goes on.
    if (type == WorldDialogType::MinionDetail) return;
    pause_.Hold(PauseReason::Dialog);
    RefreshTapHandlerObject();
    // A dialog closed without announcing it, or destroyed with the screen, still counts as
    // closed once, so the battle can never stay paused for good.
    auto counted = std::make_shared<bool>(false);
    engine::Handle<TowerDefensePresenter> self(this);
    auto closed = [self, counted] {
        TowerDefensePresenter* p = self.Get();
        if (!p || *counted) return;
        *counted = true;
        p->ReleaseDialogNextFrame(engine::task::GetCancellationTokenOnDestroy(*p)).Forget();
    };
    dialog->OnCloseAsObservable().Subscribe(closed).AddTo(lifetimeDisposable);
    dialog->GetObject().OnDestroyed(closed);
}

engine::task::Task<void> TowerDefensePresenter::ReleaseDialogNextFrame(engine::task::CancellationToken token) {
    co_await engine::task::NextFrame(token);
    pause_.Release(PauseReason::Dialog);
    RefreshTapHandlerObject();
}

void TowerDefensePresenter::OnBeforeLoadScene(SceneID id) {
    engine::log::Debug(fmt::format("TowerDefensePresenter OnBeforeLoadSceneAsObservable {0}", ToString(id)));
    if (id != SceneID::TeamUI && id != SceneID::Shop) return;
    overWorld_ = true;
    SetHudActive(false);
    RefreshTapHandlerObject();
    pause_.Set(PauseReason::Screen, true);
    if (id == SceneID::Shop && IsNext(TutorialId::TdWorldTapToStoreButton))
        if (TowerDefenseTutorials* t = _tutorials.Get()) t->EndCurrentAndSetNext(TutorialId::TdShopTapToMinionGachaSolo);
    ReturnIfScreenNotLoaded(id, engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

engine::task::Task<void> TowerDefensePresenter::ReturnIfScreenNotLoaded(SceneID id, engine::task::CancellationToken token) {
    auto settled = [] { return !SceneManager::IsLoadInFlight(); };
    auto wait = engine::task::WaitUntil(settled, token);
    co_await wait;
    if (!overWorld_ || SceneManager::GetLoadedSceneById(id)) co_return;
    // The screen never came (it failed to load): the world carries on as it was.
    engine::log::Warning(fmt::format("TowerDefensePresenter: {0} did not open; back to the battle", ToString(id)));
    OnWorldActiveAgain();
}

void TowerDefensePresenter::OnWorldActiveAgain() {
    // Only a return from a screen over the world counts: the world's own first activation
    // comes before the battle is set up.
    if (!overWorld_) return;
    overWorld_ = false;
    model->UpdateDefenderEntities();  // the team may have changed over there
    SetHudActive(true);
    RefreshTapHandlerObject();
    if (IsNext(TutorialId::TdWorldTapToEditButton3)) {
        if (TowerDefenseTutorials* t = _tutorials.Get()) t->Begin(TutorialId::TdWorldTapToEditButton3);
        pause_.Set(PauseReason::Tutorial, true);
        if (WorldUI* ui = worldUI.Get()) ui->SetInteractableEditButton(true);
    }
    // Edit mode still open shows what the save holds now, not what it held before the visit.
    if (IsCurrent(enhanceState)) RebuildEnhanceUI();
    pause_.Set(PauseReason::Screen, false);
}

}  // namespace Pellmora::World::TowerDefense::Presentation
