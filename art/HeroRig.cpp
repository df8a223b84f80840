#include "art/HeroRig.h"

namespace art {

void HeroRig::Awake() {
    // Instantiate copies the pointers of the original; look the parts up again by name.
    engine::Object& root = GetObject();
    if (!swordParent || !swordParent->IsChildOf(root)) swordParent = root.FindChild("Body/RightHand");
    if (!faceRenderer || !faceRenderer->GetObject().IsChildOf(root)) {
        engine::Object* face = root.FindChild("Body/Head/Face");
        faceRenderer = face ? face->GetComponent<engine::MeshRenderer>() : nullptr;
    }
}

}  // namespace art
