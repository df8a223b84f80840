#pragma once
// The world screen's root: the start-of-world upkeep (quest position, the login achievement,
// the loop that resets daily and weekly achievements when their time comes), the cooldown of
// the bonus-video offer button, and the world's tutorial steps.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "engine/task/Task.h"
#include "engine/time/TimeSpan.h"

namespace Pellmora::World {

class WorldUI;
class WorldTutorial;

class WorldScene : public engine::Component {
public:
    // The offer button stays hidden this long after a watched bonus video.
    static const engine::TimeSpan NoRvButtonTimeSpan;

    // Set in the scene.
    engine::Handle<WorldUI> _worldUI;
    engine::Handle<WorldTutorial> _tutorial;

    void SetAutoActionEnabled(bool enabled);
    // Shows the offer button once its cooldown is over; while it lasts, arms one timer for the rest.
    void UpdateRvButton();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::task::Task<void> ResetLoop(engine::task::CancellationToken token);

    engine::rx::CompositeDisposable _disposable;  // the pending offer timer
    engine::rx::CompositeDisposable _subscriptions;
};

}  // namespace Pellmora::World
