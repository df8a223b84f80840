/*
 * Projects the target's world position through the main camera to a screen point, turns that into
 * a point local to the parent rectangle, adds the offset and writes the sum as the anchor's local
 * position. This happens once per call: the anchor does not follow a target or camera that moves
 * later.
 */
#include "progression/TutorialAnchorCameraLooker.h"

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace Pellmora {

void TutorialAnchorCameraLooker::Place() {
    engine::Object* target = baseTarget.Get();
    engine::Camera* main = engine::Camera::Main();
    engine::Object* parent = GetObject().Parent();
    const engine::RectTransform* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    // Without any of these there is nowhere sensible to put the anchor; leave it where it is.
    if (!target || !main || !parentRect) {
        engine::log::Warning("[TutorialAnchorCameraLooker] " + GetObject().Path() +
                             ": no target, main camera or parent rectangle; the anchor stays put");
        return;
    }
    const engine::Vec3 screen = main->WorldToScreenPoint(target->GetTransform().Position());
    engine::Vec2 local{};
    engine::RectTransform::ScreenPointToLocalPointInRectangle(*parentRect, {screen.x, screen.y}, uiCamera.Get(), local);
    // The offset is in the parent rectangle's units: a local point of (100, 50) with an offset of
    // (0, 20) gives (100, 70).
    GetTransform().SetLocalPosition({local.x + offsetLocalPosition.x, local.y + offsetLocalPosition.y, 0});
}

}  // namespace Pellmora
