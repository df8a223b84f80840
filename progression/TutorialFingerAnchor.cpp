#include "progression/TutorialFingerAnchor.h"

#include "engine/ui/UiBuild.h"

namespace Pellmora {

namespace {
constexpr const char* AnchorName = "TutorialFingerAnchor";
// In from the corner, so that the tip still lands on the button.
constexpr engine::Vec2 Inset{6, 18};
}  // namespace

engine::Object* FingerAnchorBesideLabel(engine::Image& control) {
    engine::Object& owner = control.GetObject();
    for (engine::Object* child : owner.Children())
        if (child->Name() == AnchorName) return child;
    return engine::ui::CreateRect(AnchorName, &owner, {1, 0}, {-Inset.x, Inset.y}, {1, 1});
}

}  // namespace Pellmora
