#include "pullsword/PullSwordScene.h"

#include <stdexcept>

#include "engine/task/CancellationToken.h"
#include "pullsword/PullSwordUtility.h"
#include "shell/SceneManager.h"

namespace Pellmora::PullSword {

void PullSwordScene::Start() { MainLoop(engine::task::GetCancellationTokenOnDestroy(*this)).Forget(); }

engine::task::Task<void> PullSwordScene::MainLoop(engine::task::CancellationToken token) {
    PullSwordGameManager* game = _gameManager.Get();
    PullSwordUiManager* ui = _uiManager.Get();
    if (!game || !ui) throw std::runtime_error("PullSwordScene: the game or the UI manager is not set");

    const uint64_t swordId = PullSwordUtility::SwordId();
    game->Init(swordId, PullSwordUtility::Zone());
    if (PullSwordTutorial* tutorial = _tutorial.Get()) co_await tutorial->PlayTutorial(token);
    // Each step looks its parts up again: a part gone with the scene ends the sequence.
    if (!(ui = _uiManager.Get())) co_return;
    co_await ui->ShowStartUI(token);
    if (!(game = _gameManager.Get())) co_return;
    co_await game->Play(token);
    // The pull ends quietly when cancelled; the rest of the sequence must not follow it.
    token.ThrowIfCancellationRequested();
    if (!(ui = _uiManager.Get())) co_return;
    co_await ui->ShowResultUI(swordId, token);
    token.ThrowIfCancellationRequested();
    SceneManager::LoadScene(SceneID::World, false, Team::TeamUIFirstMode::Default, true);
}

}  // namespace Pellmora::PullSword
