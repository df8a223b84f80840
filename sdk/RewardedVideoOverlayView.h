#pragma once
// Draws the desktop ad service's rewarded-video overlay: a full-screen dimmed layer that
// catches every touch (the video is modal), a panel with "Rewarded video", the seconds left
// and a close button (the back key stands for it). It lives in the persistent scene while a video shows and goes with it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace sdk {

class RewardedVideoOverlayView : public engine::Component {
public:
    static constexpr const char* ObjectName = "RewardedVideoOverlay";
    static constexpr int SortingOrder = 32000;  // above every screen of the game

    // Makes the overlay's objects; they remove themselves once the video has closed.
    static RewardedVideoOverlayView* Create();

protected:
    void Update() override;

private:
    engine::Handle<engine::Text> countdown_;
};

}  // namespace sdk
