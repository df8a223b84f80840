/*
 * Points the hero model's part pointers into its own object tree by name on Awake, after which
 * LateUpdate hands the body's shared material to the arm renderers that wear a different one.
 */
#include "art/HeroRig.h"

#include <functional>
#include <string>

namespace art {

namespace {

// Depth first: a child's whole subtree is searched before its next sibling. The root itself is not
// tested, and null means no descendant has the name.
engine::Object* FindBelow(engine::Object& root, const std::string& name) {
    for (engine::Object* c : root.Children()) {
        if (c->Name() == name) return c;
        if (engine::Object* found = FindBelow(*c, name)) return found;
    }
    return nullptr;
}

}  // namespace

void HeroRig::Awake() {
    // Instantiate copies the pointers of the original; look the parts up again by name.
    engine::Object& root = GetObject();
    if (!swordParent || !swordParent->IsChildOf(root)) swordParent = FindBelow(root, "RightHand");
    if (!faceRenderer || !faceRenderer->GetObject().IsChildOf(root)) {
        engine::Object* face = root.FindChild("Body/Head/Face");
        faceRenderer = face ? face->GetComponent<engine::MeshRenderer>() : nullptr;
    }
    // AddHeroArms may already have filled the list, so it is emptied before the renderers found by
    // name go in; otherwise they would stand in it twice.
    limbRenderers.clear();
    for (const char* bone : {"LeftUpperArm", "LeftForearm", "LeftHand", "RightUpperArm", "RightForearm", "RightHand"})
        if (engine::Object* o = FindBelow(root, bone))
            if (auto* r = o->GetComponent<engine::MeshRenderer>()) limbRenderers.push_back(r);
    engine::Object* body = root.FindChild("Body");
    bodyRenderer_ = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
}

void HeroRig::LateUpdate() {
    if (!bodyRenderer_) return;
    const engine::MaterialRef& look = bodyRenderer_->SharedMaterial();
    for (engine::MeshRenderer* r : limbRenderers)
        if (r->SharedMaterial() != look) r->SetSharedMaterial(look);
}

}  // namespace art
