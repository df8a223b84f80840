#pragma once
// The tutorial overlay: dims the host screen, cuts holes over the elements a step points at
// (touches pass only through the first), and shows the guide with the step's text and finger.
// Hosts call Begin with the binder of the next step and EndCurrentAndSetNext once the player
// has done what it asks. The object is inactive between steps.
#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "progression/TutorialBinder.h"
#include "progression/UITutorialMaskCutBehaviour.h"
#include "progression/UITutorialNavigatorBehaviour.h"

namespace Pellmora {

class UITutorialBehaviour : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Canvas> TutorialCanvas;
    engine::Handle<engine::Object> MaskCutRootTransform;
    engine::Handle<UITutorialNavigatorBehaviour> Navi;
    engine::Handle<engine::CutoutRaycastFilter> UnmaskRaycast;
    engine::Handle<engine::Image> BlackScreen;
    engine::Handle<UITutorialMaskCutBehaviour> _maskCutBehaviour;

    // Shows the binder's step; nothing for a missing binder. The host's canvas is not used.
    void Begin(const TutorialBinderPtr& binder, engine::Canvas* mainCanvas, engine::Camera* camera, float planeDistance);
    // Ends the step on screen (or the next step when none was begun here) and makes nextId next.
    void EndCurrentAndSetNext(TutorialId nextId);
    // Makes the holes and points the raycast filter at the first one.
    void CreateMaskCutIfNeeded(const TutorialBinderPtr& binder);
    // While something else has the player's attention (a dialog over the step), the guide, its
    // balloon, the finger and the dimming step aside: unseen, and every touch goes past them.
    // The step stays where it is and shows again when it comes back.
    void StepAside(bool aside);

private:
    engine::Handle<engine::CanvasGroup> asideGroup_;
};

}  // namespace Pellmora
