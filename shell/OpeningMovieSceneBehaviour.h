#pragma once
// The opening movie of a first launch: once its timeline has played, the first sword pull
// follows, behind a fade.
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

namespace _Pellmora::Scenes::OpeningMovie::Scripts {

class OpeningMovieSceneBehaviour : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::TimelinePlayer> movieTimelinePlayer;

protected:
    void Start() override;

private:
    engine::task::Task<void> PlayAsync(engine::task::CancellationToken token);
};

}  // namespace _Pellmora::Scenes::OpeningMovie::Scripts
