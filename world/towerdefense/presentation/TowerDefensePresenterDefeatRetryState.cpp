// defeatRetryState: the lost wave is fought again, paid for with a rewarded ad or emeralds.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace {

// Puts the retry choice before the player and waits for one of three ends: a rewarded ad watched,
// emeralds taken, or the dialog closed. The first two meet in RetryAfterDefeat, which leads to
// prepareRetryState; closing leads back to defeatState. The button subscriptions live in
// stateMachineDisposable, so they end with the state.
constexpr const char* AdFailedMessage = "Something went wrong, try it later";
constexpr const char* NotEnoughMessage = "You don't have enough resources";

}  // namespace

void TowerDefensePresenter::EnterDefeatRetry() {
    WorldUI* ui = worldUI.Get();
    DefeatTryAgainDialog* dialog = ui ? ui->ShowDefeatTryAgainDialog() : nullptr;
    tryAgainDialog = engine::Handle<DefeatTryAgainDialog>(dialog);
    if (!dialog) {
        // Without a dialog the wave is retried a frame later, with no ad and no emeralds asked
        // for.
        AfterFrame([this] {
            CloseDefeatDialogs();
            ChangeState(prepareRetryState);
        });
        return;
    }
    dialog->SetData(Domain::TowerDefenseModel::EmeraldCountForRetry);
    dialog->SetEnableEmeraldButton(model->HasEmeraldToRetry());
    // No First() here: a missing or unfinished ad leaves the button working for another try.
    dialog->OnRewardClick()
        .Subscribe([this] {
            if (!model->RetryAdReady()) {
                if (WorldUI* ui = worldUI.Get()) ui->ShowMessageBanner(AdFailedMessage);
                return;
            }
            // The ad may end after the presenter is gone or the state has changed, so the callback
            // holds a handle and checks both before it retries.
            engine::Handle<TowerDefensePresenter> self(this);
            model->ShowRewardedAd([self](bool rewarded) {
                TowerDefensePresenter* p = self.Get();
                if (!p || !rewarded || !p->IsCurrent(p->defeatRetryState)) return;
                p->RetryAfterDefeat();
            });
        })
        .AddTo(stateMachineDisposable);
    // First() keeps a double click from paying twice. It is used up by a failed payment too, so
    // the button is switched off then.
    dialog->OnEmeraldClick()
        .First()
        .Subscribe([this] {
            if (!model->ConsumeEmeraldToRetry()) {
                // Spent elsewhere since the dialog opened: no free retry.
                if (WorldUI* ui = worldUI.Get()) ui->ShowMessageBanner(NotEnoughMessage);
                if (DefeatTryAgainDialog* d = tryAgainDialog.Get()) d->SetEnableEmeraldButton(false);
                return;
            }
            RetryAfterDefeat();
        })
        .AddTo(stateMachineDisposable);
    auto back = [this] {
        if (IsCurrent(defeatRetryState)) ChangeState(defeatState);
    };
    dialog->OnCloseClick().Subscribe(back).AddTo(stateMachineDisposable);
    dialog->OnCloseAsObservable().Subscribe(back).AddTo(stateMachineDisposable);
    dialog->Show();
}

void TowerDefensePresenter::RetryAfterDefeat() {
    CloseDefeatDialogs();
    ChangeState(prepareRetryState);
}

void TowerDefensePresenter::ExitDefeatRetry() {
    RefreshTapHandlerObject();
    stateMachineDisposable.Clear();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
