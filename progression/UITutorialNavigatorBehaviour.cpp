/*
 * Stages the guide for a step and takes it down again. SetTutorial places character, balloon and
 * finger, then stores the mask-cut part in CurrentBindMaskCut; EndTutorial uses that link to learn
 * which step is on screen, records it and clears the link. The finger visits the host's anchor for
 * one frame to pick up its position, then returns to the navigator.
 */
#include "progression/UITutorialNavigatorBehaviour.h"

#include "data/SaveData.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/RectTransform.h"

namespace Pellmora {

// Waking (not the later Start) so that the first step shown already types at the set speed.
void UITutorialNavigatorBehaviour::Awake() {
    BubbleTextAnimationDurationRP.AsObservable()
        .Subscribe([this](float seconds) {
            // Looked up for each value instead of captured, so a character that is gone is simply
            // skipped.
            UITutorialCharacterBehaviour* character = Character.Get();
            if (!character) return;
            for (const auto& b : character->Bubbles)
                if (auto* bubble = b.Get()) bubble->SetTextAnimationDuration(seconds);
        })
        .AddTo(*this);
}

void UITutorialNavigatorBehaviour::ReturnFinger() {
    if (UITutorialTapFinger* finger = TapFinger.Get()) finger->GetObject().SetParent(&GetObject(), true);
}

TutorialId UITutorialNavigatorBehaviour::EndTutorial(TutorialId nextId) {
    UITutorialMaskCutBehaviour* maskCut = CurrentBindMaskCut.Get();
    // No link means no step was staged here with a mask-cut part, so the step recorded is the one
    // the save data names as next, read before Complete changes it.
    if (!maskCut) {
        const TutorialId ended = SaveData::Tutorial::NextTutorialId();
        SaveData::Tutorial::Complete(ended, nextId);
        return ended;
    }
    const TutorialId ended = maskCut->Binder ? maskCut->Binder->Id : TutorialId::None;
    if (UITutorialCharacterBehaviour* c = Character.Get()) c->GetObject().SetActive(false);
    ReturnFinger();
    if (UITutorialTapFinger* finger = TapFinger.Get()) finger->GetObject().SetActive(false);
    if (UITutorialBubbleBehaviour* bubble = ActiveBubble.Get()) bubble->GetObject().SetActive(false);
    SaveData::Tutorial::Complete(ended, nextId);
    maskCut->DestroyRegisteredClone();
    // Once cleared, another EndTutorial without a SetTutorial in between takes the branch above
    // and completes the saved next step.
    CurrentBindMaskCut = nullptr;
    return ended;
}

namespace UITutorialNavigatorExtension {

namespace {

// Waits a frame with the finger under the anchor, then brings it home at the same screen position,
// so it no longer depends on the host's object. From then on it does not follow an anchor that
// moves. The navigator is held by handle and checked after the wait, since it may be gone by then.
engine::task::Task<void> FingerHomeNextFrame(engine::Handle<UITutorialNavigatorBehaviour> navigator,
                                             engine::task::CancellationToken token) {
    co_await engine::task::NextFrame(token);
    UITutorialNavigatorBehaviour* nav = navigator.Get();
    if (!nav) co_return;
    UITutorialTapFinger* finger = nav->TapFinger.Get();
    if (!finger) co_return;
    nav->ReturnFinger();
    engine::Vec3 lp = finger->GetTransform().LocalPosition();
    // Reparenting keeps the world position, so a depth taken from the anchor would remain; zero
    // puts the finger back in the navigator's plane.
    finger->GetTransform().SetLocalPosition({lp.x, lp.y, 0});
}

}  // namespace

UITutorialNavigatorBehaviour* SetTutorial(UITutorialNavigatorBehaviour* navigator, CharacterAnchorType anchorType,
                                          BalloonType balloonType, FingerType fingerType, const std::string& text,
                                          UITutorialMaskCutBehaviour* maskCut) {
    if (!navigator) return nullptr;
    const bool showCharacter = anchorType != CharacterAnchorType::None;
    UITutorialCharacterBehaviour* character = navigator->Character.Get();
    if (character) character->GetObject().SetActive(showCharacter);
    if (engine::Object* bubbleRoot = navigator->BubbleRoot.Get()) bubbleRoot->SetActive(showCharacter);

    // The block uses character unchecked, so Find must give no anchor when the character is
    // missing.
    if (UITutorialCharacterAnchor* anchor = UITutorialCharacterBehaviourExtension::Find(character, anchorType)) {
        // An overlay shown for the first time has not been laid out: its places (and the guide)
        // get their rectangles now, or the guide would stand where a place is before layout.
        for (engine::Object* o : {&anchor->GetObject(), &character->GetObject()})
            if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->Sync();
        character->GetTransform().SetPosition(anchor->GetTransform().Position());
        engine::Object* bubbleRoot = navigator->BubbleRoot.Get();
        auto* bubbleRect = bubbleRoot ? bubbleRoot->GetComponent<engine::RectTransform>() : nullptr;
        auto* characterRect = character->GetObject().GetComponent<engine::RectTransform>();
        // Only the height follows the guide; the balloon root keeps its own x. With the root at x
        // 66 and the guide placed at (-202, 267), the root goes to (66, 267).
        if (bubbleRect && characterRect)
            bubbleRect->SetAnchoredPosition({bubbleRect->AnchoredPosition().x, characterRect->AnchoredPosition().y});
    }

    UITutorialTapFinger* finger = navigator->TapFinger.Get();
    const bool tap = fingerType == FingerType::Tap;
    if (finger) finger->GetObject().SetActive(tap);
    if (tap && finger && maskCut) {
        engine::Object* fingerAnchor = maskCut->Binder ? maskCut->Binder->FingerAnchor.Get() : nullptr;
        // A binder without a finger anchor leaves the finger where it stands.
        if (fingerAnchor) {
            finger->GetObject().SetParent(fingerAnchor, true);
            // Zero under the anchor puts the finger's origin exactly on the anchor's, wherever it
            // stood before.
            finger->GetTransform().SetLocalPosition({0, 0, 0});
            FingerHomeNextFrame(engine::Handle<UITutorialNavigatorBehaviour>(navigator),
                                engine::task::GetCancellationTokenOnDestroy(*navigator))
                .Forget();
        }
    }

    // Every balloon of the wanted type is shown and the others hidden, but only the first match
    // gets the text. For Top, BalloonTop appears and BalloonBottom is switched off. Without a
    // match active stays null, which also clears the navigator's earlier balloon.
    UITutorialBubbleBehaviour* active = nullptr;
    if (character)
        for (const auto& b : character->Bubbles) {
            UITutorialBubbleBehaviour* bubble = b.Get();
            if (!bubble) continue;
            const bool match = bubble->Type == balloonType;
            bubble->GetObject().SetActive(match);
            if (match && !active) active = bubble;
        }
    navigator->SetActiveBalloon(active);

    // Only replaces the link and destroys nothing; Begin has already removed the earlier step's
    // holes before cutting the new ones.
    navigator->SetMaskCutIfNeedDestroyCurrent(maskCut);
    UITutorialBalloonBehaviourExtension::PlayText(active, text);
    return navigator;
}

// A missing root or obj leaves the hierarchy as it is and still returns the navigator, so calls
// can be chained.
UITutorialNavigatorBehaviour* SetMaskCutShape(UITutorialNavigatorBehaviour* navigator, engine::Object* obj) {
    if (!navigator) return nullptr;
    if (engine::Object* root = navigator->MaskCutRoot.Get(); root && obj) obj->SetParent(root, true);
    return navigator;
}

}  // namespace UITutorialNavigatorExtension
}  // namespace Pellmora
