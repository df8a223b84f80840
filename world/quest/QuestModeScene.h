#pragma once
// The quest mode's scene controller. Until the player first presses the action button the party
// marches on by itself, fighting the zone's foes for nothing; from then on each tap is one paid
// action, and holding the button for a second turns auto action on until stop is tapped or the
// stamina runs out.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "engine/task/CancellationToken.h"
#include "world/quest/MiniMapLoader.h"
#include "world/quest/QuestManager.h"
#include "world/quest/QuestModeUI.h"

namespace Pellmora::World {

inline constexpr const char* QuestModeSceneName = "QuestMode";

class QuestModeScene : public engine::Component {
public:
    static constexpr float LongPressSeconds = 1.0f;

    engine::Handle<QuestManager> _questManager;
    engine::Handle<MiniMapLoader> _miniMapLoader;
    engine::Handle<QuestModeUI> _ui;

    // The free march before the first press.
    bool IsMarching() const { return marching_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnActionButtonDown();
    void StopAutoAction();
    void StopMarch();

    engine::rx::CompositeDisposable subscriptions_;
    engine::task::CancellationTokenSource march_;
    bool marching_ = false;
    bool holding_ = false;
    float heldSeconds_ = 0;
};

}  // namespace Pellmora::World
