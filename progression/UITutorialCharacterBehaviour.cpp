/*
 * Finds the guide's places and balloons by type and types text into a balloon. Both lookups skip
 * dead handles and return the first match, or null, which callers must expect. The running tween
 * is kept on the balloon, which is how a later PlayText can stop it.
 */
#include "progression/UITutorialCharacterBehaviour.h"

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"

namespace Pellmora {

namespace UITutorialCharacterBehaviourExtension {

UITutorialCharacterAnchor* Find(const UITutorialCharacterBehaviour* character, CharacterAnchorType type) {
    if (!character) return nullptr;
    for (const auto& a : character->Anchors)
        if (auto* anchor = a.Get(); anchor && anchor->Type == type) return anchor;
    return nullptr;
}

UITutorialBubbleBehaviour* Find(const UITutorialCharacterBehaviour* character, BalloonType type) {
    if (!character) return nullptr;
    for (const auto& b : character->Bubbles)
        if (auto* bubble = b.Get(); bubble && bubble->Type == type) return bubble;
    return nullptr;
}

}  // namespace UITutorialCharacterBehaviourExtension

namespace UITutorialBalloonBehaviourExtension {

void PlayText(UITutorialBubbleBehaviour* balloon, const std::string& text) {
    if (!balloon) return;
    // A balloon reused by the next step must not keep typing the old text over the new one.
    balloon->typing.Kill();
    engine::Text* label = balloon->TextMesh.Get();
    // Cleared even when the new text is empty, so a step without words does not show those of the
    // step before.
    if (label) label->SetText("");
    if (text.empty() || !label) return;
    // The setter outlives this call, so it holds a handle: once the label is destroyed, a late
    // tick writes nothing.
    engine::Handle<engine::Text> target(label);
    auto setter = [target](const std::string& shown) {
        if (engine::Text* t = target.Get()) t->SetText(shown);
    };
    // With the default duration of 1, typing ends about 1.125 s after the call: 0.125 s of delay,
    // then the text at an even pace.
    balloon->typing = engine::tween::Typewriter(setter, text, balloon->TextAnimationDurations, true)
                          .SetEase(engine::tween::Ease::Linear)
                          .SetDelay(TypingDelaySeconds)
                          .SetUpdate(true)
                          .SetLink(balloon->GetObject());
}

}  // namespace UITutorialBalloonBehaviourExtension
}  // namespace Pellmora
