#pragma once
// The pull-sword scene's two screens: the start screen, left with a touch, and the result
// screen naming the sword, left with its next button.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Pellmora::PullSword {

class PullSwordUiManager : public engine::Component {
public:
    // Set in the scene. The result label's text is a format with {0} for the sword's name.
    engine::Handle<engine::Object> _startUI;
    engine::Handle<engine::Object> _resultUI;
    engine::Handle<engine::Image> _tapArea;
    engine::Handle<engine::Text> _resultMessageLabel;
    engine::Handle<engine::Button> _nextButton;

    // Shows the start screen until the first touch on its tap area.
    engine::task::Task<void> ShowStartUI(engine::task::CancellationToken token);
    // Names the sword in the result message and waits for the next button; the screen stays
    // up while the next scene loads.
    engine::task::Task<void> ShowResultUI(uint64_t swordId, engine::task::CancellationToken token);

protected:
    void Awake() override;
};

}  // namespace Pellmora::PullSword
