#pragma once
// The splash: starts the services, waits for the saved state, sends the first-boot events and
// sets the first tutorial step on a first launch, loads the master tables, starts filling the
// icon caches, schedules the idle-rewards notification and, once more than the minimum time
// has passed, moves on behind a fade: to the opening movie on a first launch, else the world.
//
// No service can hold the splash up for ever: each wait gives up after 10 s of real time, logs
// one line and goes on without that service. The minimum time is read from the monotonic clock,
// so a change of the machine's date cannot shorten or stretch it.
#include <cstdint>
#include <functional>

#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "shell/SaveReadNotice.h"
#include "shell/SceneID.h"

namespace Pellmora {

// A scene's icon factory, seen by the splash only as "fill your cache up to n" (the factories
// belong to the team screen's kit, which the splash does not build on).
struct IconCachePreload {
    std::function<void(int preloadNum)> preload;

    template <class Factory>
    static IconCachePreload Of(Factory* factory) {
        engine::Handle<Factory> handle(factory);
        return {[handle](int n) {
            if (Factory* f = handle.Get()) f->PreloadAsync(n).Forget();
        }};
    }
    explicit operator bool() const { return static_cast<bool>(preload); }
};

class SplashSceneBehaviour : public engine::Component {
public:
    static constexpr double ServiceWaitTimeoutSeconds = 10;  // real seconds
    static constexpr double KpiReadyTimeoutSeconds = 8;      // real seconds
    static constexpr int IconPreloadCount = 256;
    static constexpr TutorialId FirstTutorialStep = TutorialId::SwordPull1;  // 700001

    // Set in the scene.
    float minimumLogoDisplaySeconds = 4;
    IconCachePreload equipCommonIconFactory;
    IconCachePreload characterIconFactory;
    // Schedules the notification that the idle rewards are full (a progression rule, which
    // the shell does not build on); none schedules nothing.
    std::function<void()> scheduleOfflineEarningFullNotification;
    engine::Handle<engine::Image> loadingBarFill;  // may be unset
    // The canvas the splash shows its dialogs on.
    engine::Handle<engine::Object> canvas;
    // Tells the player that the saved game could not be read and waits for the choice: true
    // to go on, false to quit. The dialogs belong to the world's kit, above the shell, so the
    // caller sets it; none goes on without asking (the log has said it).
    std::function<engine::task::Task<bool>(engine::Object& canvas, SaveReadNotice notice,
                                           engine::task::CancellationToken token)>
        askAboutUnreadSave;

    // How far the sequence has come, 0..1, as the loading bar shows it.
    float Progress() const;
    // The sequence has asked for the next scene.
    bool IsFinished() const { return finished_; }
    // The scene the sequence goes to (World until a first launch is seen).
    SceneID NextScene() const { return nextScene_; }
    // The player chose to quit at the unread save's dialog.
    bool QuitChosen() const { return quitChosen_; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::task::Task<void> RunAsync(engine::task::CancellationToken token);
    engine::task::Task<void> SendFirstBootKPIEventAsync(engine::task::CancellationToken token);
    void InitializeAttributionSdk();
    engine::task::Task<void> InitializeSocialSdk(engine::task::CancellationToken token);
    engine::task::Task<void> InitializeAdSdkAsync(engine::task::CancellationToken token);
    // False when the player chose to quit.
    engine::task::Task<bool> TellOfUnreadSave(engine::task::CancellationToken token);

    double startSeconds_ = 0;  // monotonic
    int stepsDone_ = 0;
    bool finished_ = false;
    bool quitChosen_ = false;
    SceneID nextScene_ = SceneID::World;
};

}  // namespace Pellmora
