#include "progression/UITutorialOverlayBuilder.h"

#include <string>

#include "art/Painter.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace Pellmora {

namespace {

using engine::ui::AddImage;
using engine::ui::CreateRect;
using engine::ui::CreateStretched;

// The guide stands at the left end of one of three rows of the screen (bottom, middle, top) and
// its balloon beside it, to its right, at the same height, so that a step keeps every other band
// of the screen in sight: the bottom row leaves a fight to be watched, the top one the places,
// cards and buttons of edit mode. The nine place types keep their names; the three of a row
// share its place.
constexpr engine::Vec2 GuideSize{120, 152};
constexpr engine::Vec2 BalloonSize{392, 136};
constexpr float GuideX = -202;                        // from the screen's centre: its left edge 8 px in
constexpr float RowY[3] = {-398, -40, 267};           // bottom (clear of the screen's foot), middle, top (under a header)
constexpr float BalloonRootX = 66;                    // the balloon's centre, right of the guide
constexpr float BalloonTopY = 8, BalloonBottomY = -8;  // a balloon "on top" stands a little higher

// The guide, its balloons and the finger are painted once per process.
engine::SpriteRef Painted(const char* name, int w, int h, void (*paint)(art::Painter&)) {
    // Paints afresh on each call; keeping the result is left to the sprite functions below. The
    // shapes use pixel coordinates inside w by h, so a size changed here has to be changed in the
    // paint function too.
    art::Painter p(w, h);
    paint(p);
    return engine::Sprite::Create(p.ToTexture(name), name);
}

// Later shapes cover earlier ones, so the order matters: body, hair, face, fringe, then features.
// The y axis runs downwards, with the eyes at 80 and the mouth at 100. The hair disc tops out at
// 66 - 58 = 8 and the face disc at 76 - 50 = 26, which leaves 18 pixels of hair above the face and
// none under the chin.
void PaintGuide(art::Painter& p) {
    const engine::Color hair{0.36f, 0.22f, 0.14f, 1}, skin{1.f, 0.86f, 0.72f, 1}, ink{0.15f, 0.12f, 0.1f, 1};
    p.FillRoundRectGradient({20, 110, 110, 80}, 30, {0.36f, 0.6f, 0.96f, 1}, {0.22f, 0.4f, 0.8f, 1});
    p.FillCircle({75, 66}, 58, hair);
    p.FillCircle({75, 76}, 50, skin);
    p.FillRoundRect({30, 24, 90, 26}, 13, hair);
    p.FillCircle({56, 80}, 6, ink);
    p.FillCircle({94, 80}, 6, ink);
    p.FillCircle({58, 78}, 2, engine::Color::White());
    p.FillCircle({96, 78}, 2, engine::Color::White());
    p.FillCircle({44, 96}, 7, engine::Color{1.f, 0.6f, 0.6f, 0.6f});
    p.FillCircle({106, 96}, 7, engine::Color{1.f, 0.6f, 0.6f, 0.6f});
    p.FillTriangle({64, 100}, {86, 100}, {75, 110}, engine::Color{0.8f, 0.3f, 0.3f, 1});
}

// The pale box lies 4 pixels inside the dark one on each side, and what stays uncovered is the
// outline. Its corner radius is smaller, 23 against 26, to follow the outer curve.
void PaintBalloon(art::Painter& p) {
    p.FillRoundRect({0, 0, 440, 150}, 26, engine::Color{0.35f, 0.28f, 0.22f, 1});
    p.FillRoundRect({4, 4, 432, 142}, 23, engine::Color{1.f, 0.98f, 0.92f, 1});
}

// Both outlines go down before both fills. The finger's fill ends at y 44 and the hand's starts at
// 30, so they merge; painting the hand complete after the finger would draw its dark edge across
// the joint.
void PaintFinger(art::Painter& p) {
    const engine::Color edge{0.55f, 0.38f, 0.28f, 1}, skin{1.f, 0.88f, 0.76f, 1};
    p.FillRoundRect({9, 0, 18, 44}, 9, edge);
    p.FillRoundRect({0, 28, 40, 36}, 12, edge);
    p.FillRoundRect({11, 2, 14, 42}, 7, skin);
    p.FillRoundRect({2, 30, 36, 32}, 10, skin);
}

void PaintRing(art::Painter& p) {
    p.FillCircle({20, 20}, 20, engine::Color{1, 1, 1, 0.4f});
    p.FillCircle({20, 20}, 9, engine::Color{1, 1, 1, 0.85f});
}

// Painted on the first call and kept from then on. The 150 by 190 size equals the Character rect,
// so the picture is not stretched; the balloon and finger sprites match their rects in the same
// way.
const engine::SpriteRef& GuideSprite() {
    static const engine::SpriteRef s = Painted("TutorialGuide", 150, 190, PaintGuide);
    return s;
}
const engine::SpriteRef& BalloonSprite() {
    static const engine::SpriteRef s = Painted("TutorialBalloon", 440, 150, PaintBalloon);
    return s;
}
const engine::SpriteRef& FingerSprite() {
    static const engine::SpriteRef s = Painted("TutorialFinger", 40, 64, PaintFinger);
    return s;
}
const engine::SpriteRef& RingSprite() {
    static const engine::SpriteRef s = Painted("TutorialRing", 40, 40, PaintRing);
    return s;
}

UITutorialBubbleBehaviour* Balloon(const std::string& name, engine::Object* root, BalloonType type, float y) {
    engine::Object* o = CreateRect(name, root, {0.5f, 0.5f}, {0, y}, BalloonSize);
    AddImage(o, BalloonSprite());
    auto* bubble = o->AddComponent<UITutorialBubbleBehaviour>();
    bubble->Type = type;
    engine::Object* labelObject = CreateStretched("Text", o);
    labelObject->GetComponent<engine::RectTransform>()->Stretch({18, 14}, {-18, -14});
    auto* label = labelObject->AddComponent<engine::Text>();
    label->fontSize = 21;
    label->color = engine::Color{0.2f, 0.16f, 0.12f, 1.f};
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->raycastTarget = false;
    bubble->TextMesh = engine::Handle<engine::Text>(label);
    o->SetActive(false);
    return bubble;
}

}  // namespace

UITutorialBehaviour* BuildTutorialOverlay(engine::Object* parent) {
    auto* root = engine::Object::Create("UITutorial", parent);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = TutorialCanvasSortingOrder;
    canvas->overrideSorting = true;
    auto* overlay = root->AddComponent<UITutorialBehaviour>();
    overlay->TutorialCanvas = engine::Handle<engine::Canvas>(canvas);

    // The dimmed layer catches every touch but those through its first hole.
    engine::Object* black = CreateStretched("BlackScreen", root);
    auto* blackImage = black->AddComponent<engine::Image>();
    blackImage->color = engine::Color{0, 0, 0, 0.62f};
    overlay->BlackScreen = engine::Handle<engine::Image>(blackImage);
    overlay->UnmaskRaycast = engine::Handle<engine::CutoutRaycastFilter>(black->AddComponent<engine::CutoutRaycastFilter>());
    black->SetActive(false);

    engine::Object* maskCut = CreateStretched("MaskCut", black);
    overlay->_maskCutBehaviour =
        engine::Handle<UITutorialMaskCutBehaviour>(maskCut->AddComponent<UITutorialMaskCutBehaviour>());
    overlay->MaskCutRootTransform = engine::Handle<engine::Object>(maskCut);

    engine::Object* naviObject = CreateStretched("Navi", root);
    auto* navi = naviObject->AddComponent<UITutorialNavigatorBehaviour>();
    overlay->Navi = engine::Handle<UITutorialNavigatorBehaviour>(navi);
    navi->MaskCutRoot = engine::Handle<engine::Object>(CreateStretched("MaskCutRoot", naviObject));

    // The places the guide can stand on: types 1-3 the bottom row, 4-6 the middle, 7-9 the top.
    engine::Object* places = CreateStretched("Anchors", naviObject);
    engine::Object* characterObject = CreateRect("Character", naviObject, {0.5f, 0.5f}, {0, 0}, GuideSize);
    auto* character = characterObject->AddComponent<UITutorialCharacterBehaviour>();
    for (int i = 1; i <= 9; ++i) {
        const int row = (i - 1) / 3;
        const engine::Vec2 anchor{0.5f, 0.5f};
        const engine::Vec2 pos{GuideX, RowY[row]};
        engine::Object* place = CreateRect("Anchor" + std::to_string(i), places, anchor, pos, {10, 10});
        auto* a = place->AddComponent<UITutorialCharacterAnchor>();
        a->Type = static_cast<CharacterAnchorType>(i);
        character->Anchors.emplace_back(a);
    }
    AddImage(characterObject, GuideSprite());
    characterObject->SetActive(false);

    engine::Object* bubbleRoot = CreateRect("BubbleRoot", naviObject, {0.5f, 0.5f}, {BalloonRootX, 0}, {10, 10});
    navi->BubbleRoot = engine::Handle<engine::Object>(bubbleRoot);
    character->Bubbles.emplace_back(Balloon("BalloonTop", bubbleRoot, BalloonType::Top, BalloonTopY));
    character->Bubbles.emplace_back(Balloon("BalloonBottom", bubbleRoot, BalloonType::Bottom, BalloonBottomY));
    bubbleRoot->SetActive(false);
    navi->Character = engine::Handle<UITutorialCharacterBehaviour>(character);

    engine::Object* finger = CreateRect("TapFinger", naviObject, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* tap = finger->AddComponent<UITutorialTapFinger>();
    AddImage(CreateRect("Ring", finger, {0.5f, 0.5f}, {0, 0}, {40, 40}), RingSprite());
    // The finger's tip sits on the point it taps.
    engine::Object* tip = CreateRect("Tip", finger, {0.5f, 0.5f}, {6, -30}, {40, 64});
    AddImage(tip, FingerSprite());
    // The tapping motion: the finger tip bobs towards the target and back, forever.
    engine::tween::LocalMove(tip->GetTransform(), tip->GetTransform().LocalPosition() + engine::Vec3{-6, 10, 0}, 0.4f)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetUpdate(true);
    finger->SetActive(false);
    navi->TapFinger = engine::Handle<UITutorialTapFinger>(tap);
    return overlay;
}

}  // namespace Pellmora
