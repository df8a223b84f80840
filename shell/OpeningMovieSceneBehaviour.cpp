#include "shell/OpeningMovieSceneBehaviour.h"

#include <functional>

#include "engine/task/Awaitables.h"
#include "shell/SceneManager.h"

namespace _Pellmora::Scenes::OpeningMovie::Scripts {

void OpeningMovieSceneBehaviour::Start() { PlayAsync(engine::task::GetCancellationTokenOnDestroy(*this)).Forget(); }

engine::task::Task<void> OpeningMovieSceneBehaviour::PlayAsync(engine::task::CancellationToken token) {
    // Named, not a temporary inside the co_await (see the splash's waits).
    std::function<bool()> playing = [this] {
        auto* player = movieTimelinePlayer.Get();
        return player && player->IsPlaying();
    };
    co_await engine::task::WaitWhile(playing, token);
    // The pull shows the sword and zone held now: on a first launch, the first sword in zone 1.
    Pellmora::SceneManager::LoadScene(SceneID::PullSword, false, Pellmora::Team::TeamUIFirstMode::Default, true);
}

}  // namespace _Pellmora::Scenes::OpeningMovie::Scripts
