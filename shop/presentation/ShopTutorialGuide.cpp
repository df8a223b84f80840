/*
 * Builds a tutorial overlay in code on a canvas of its own: a dimmed layer, a cutout over the
 * wanted button, and one pointer with finger and balloon for each of the two buttons. The dim
 * image, the cutout and both pointers start switched off. Activator components on the root hold
 * the lists of steps and switch their own target through Activation. Pointers are created after
 * the dimmed layer so that they draw over it, and their fingers copy the button's position late in
 * each frame.
 */
#include "shop/presentation/ShopTutorialGuide.h"

#include <string>
#include <vector>

#include "art/Painter.h"
#include "data/MasterManager.h"
#include "engine/render/Texture.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBuild.h"
#include "progression/TutorialFingerAnchor.h"
#include "progression/TutorialUnmask.h"

namespace Pellmora::Shop::Presentation {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

// Over the shop's own canvas, under the draw animations (which take every touch anyway).
constexpr int GuideCanvasSortingOrder = 30;

// Drawn on the first call and then shared. Both dark shapes go down before both light ones, inset
// by 3, so the finger's light fill covers the palm's outline where the two overlap.
engine::SpriteRef FingerSprite() {
    static const engine::SpriteRef sprite = [] {
        art::Painter p(48, 72);
        const Color edge = Color::FromRgb(0x8C5E44), skin = Color::FromRgb(0xFFE0C2);
        p.FillRoundRect({13, 0, 22, 50}, 11, edge);
        p.FillRoundRect({2, 32, 44, 40}, 14, edge);
        p.FillRoundRect({16, 3, 16, 46}, 8, skin);
        p.FillRoundRect({5, 35, 38, 34}, 12, skin);
        return engine::Sprite::Create(p.ToTexture("ShopTutorialFinger"), "ShopTutorialFinger");
    }();
    return sprite;
}

// The border is the 4 pixels left around the lighter inner box. The 420 by 110 size equals the
// Balloon rectangle in Pointer, so the picture is not stretched.
engine::SpriteRef BalloonSprite() {
    static const engine::SpriteRef sprite = [] {
        art::Painter p(420, 110);
        p.FillRoundRect({0, 0, 420, 110}, 24, Color::FromRgb(0x5A4632));
        p.FillRoundRect({4, 4, 412, 102}, 21, Color::FromRgb(0xFFFAEB));
        return engine::Sprite::Create(p.ToTexture("ShopTutorialBalloon"), "ShopTutorialBalloon");
    }();
    return sprite;
}

// Gives an empty string when the master or the step's row is missing; the balloon then appears
// without words.
std::string StepText(TutorialId id) {
    auto master = MasterManager::Instance().TutorialMaster();
    auto row = master ? master->GetData(static_cast<uint64_t>(TutorialIdExtension::ToInt(id))) : nullptr;
    return row ? row->Text() : std::string();
}

// A finger tapping the button, and the step's words in a balloon.
Object* Pointer(Object* root, const std::string& name, engine::Button* button, TutorialId wordsOf, float balloonY) {
    Object* pointer = engine::ui::CreateStretched(name, root);
    Object* finger = engine::ui::CreateRect("Finger", pointer, {0.5f, 0.5f}, {0, 0}, {48, 72});
    auto* follow = finger->AddComponent<FollowRectTransform>();
    // The tap beside the button's label and price, not on them.
    engine::Image* face = button ? dynamic_cast<engine::Image*>(button->targetGraphic.Get()) : nullptr;
    // Without a face image the finger follows the button's whole rectangle. With a null button the
    // target stays empty and the finger keeps its place in the centre.
    if (face) follow->target = engine::Handle<engine::RectTransform>(FingerAnchorBesideLabel(*face)->GetComponent<engine::RectTransform>());
    else if (button) follow->target = engine::Handle<engine::RectTransform>(button->GetObject().GetComponent<engine::RectTransform>());
    // The tapping motion needs this child object: FollowRectTransform overwrites the position of
    // Finger each frame and would cancel a tween running there.
    Object* tip = engine::ui::CreateRect("Tip", finger, {0.5f, 0.5f}, {10, -34}, {48, 72});
    engine::ui::AddImage(tip, FingerSprite());
    // The tween loops without end, so the link to the tip is what ends it.
    engine::tween::LocalMove(tip->GetTransform(), tip->GetTransform().LocalPosition() + engine::Vec3{-6, 10, 0}, 0.4f)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetUpdate(true)
        .SetLink(*tip);
    // A child of the stretched pointer, not of the finger, so the words stay put while the finger
    // follows its button.
    Object* balloon = engine::ui::CreateRect("Balloon", pointer, {0.5f, 0.5f}, {0, balloonY}, {420, 110});
    engine::ui::AddImage(balloon, BalloonSprite());
    engine::ui::CreateText("Text", balloon, StepText(wordsOf), {22, Color::FromRgb(0x33281E), true}, {0, 0}, {380, 96});
    pointer->SetActive(false);
    return pointer;
}

template <class T>
T* Activator(Object* root, std::vector<TutorialId> steps) {
    // Sits on the root, which no activator switches off, rather than on the object it shows and
    // hides.
    auto* a = root->AddComponent<T>();
    a->TargetIdTable = std::move(steps);
    return a;
}

}  // namespace

void TutorialObjectActivator::Activation(bool active) {
    if (Object* o = target.Get()) o->SetActive(active);
}

// Runs after the frame's ordinary updates, so it picks up where the button has just moved. World
// positions are used because the two rectangles have different parents; size is not copied.
void FollowRectTransform::LateUpdate() {
    if (engine::RectTransform* t = target.Get()) GetTransform().SetPosition(t->GetTransform().Position());
}

Object* BuildShopTutorialGuide(engine::Button* minionDrawButton, engine::Button* backButton) {
    // Both draw steps share one hole and one pointer, and the words come from the second step in
    // either case.
    const std::vector<TutorialId> drawSteps = {TutorialId::TdWorldTapToStoreButton, TutorialId::TdShopTapToMinionGachaSolo};
    const std::vector<TutorialId> backSteps = {TutorialId::TdShopTapToBackButton};
    std::vector<TutorialId> allSteps = drawSteps;
    allSteps.insert(allSteps.end(), backSteps.begin(), backSteps.end());

    Object* root = Object::Create("ShopTutorialGuide");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>()->sortingOrder = GuideCanvasSortingOrder;

    // The dimmed layer takes every touch but those through its hole.
    Object* dim = engine::ui::CreateStretched("Dim", root);
    engine::Image* dimImage = engine::ui::AddImage(dim, Color(0, 0, 0, 0.6f), true);
    // Has to start disabled, or the layer would cover the shop on visits without a tutorial step.
    dimImage->SetEnabled(false);
    dim->AddComponent<TutorialUnmaskRaycastSetter>();
    Activator<TutorialImageActivator>(root, allSteps)->image = engine::Handle<engine::Image>(dimImage);

    Object* hole = engine::ui::CreateRect("Hole", dim, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* unmask = hole->AddComponent<TutorialUnmask>();
    auto* mask = hole->GetOrAddComponent<engine::CutoutMask>();
    mask->cutTarget = engine::Handle<engine::Graphic>(dimImage);
    mask->SetEnabled(false);
    // A null button still gets its table entry, with an empty handle.
    auto rectOf = [](engine::Button* b) {
        return engine::Handle<engine::RectTransform>(b ? b->GetObject().GetComponent<engine::RectTransform>() : nullptr);
    };
    for (TutorialId id : drawSteps) unmask->DataTable.push_back({id, rectOf(minionDrawButton)});
    for (TutorialId id : backSteps) unmask->DataTable.push_back({id, rectOf(backButton)});
    // Uses the same step list as the dim image, so layer and hole switch together.
    Activator<TutorialUnmaskActivator>(root, allSteps)->unmask = engine::Handle<engine::CutoutMask>(mask);

    Activator<TutorialObjectActivator>(root, drawSteps)->target =
        Pointer(root, "DrawPointer", minionDrawButton, TutorialId::TdShopTapToMinionGachaSolo, 300)->GetHandle();
    Activator<TutorialObjectActivator>(root, backSteps)->target =
        Pointer(root, "BackPointer", backButton, TutorialId::TdShopTapToBackButton, 300)->GetHandle();
    return root;
}

}  // namespace Pellmora::Shop::Presentation
