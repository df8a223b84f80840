// The button's picture follows its interactable flag, from the start and on every change.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "shell/ButtonInteractiveSpriteSwitchBehaviour.h"
#include "support/Harness.h"
#include "ui/UiTestSupport.h"

using Pellmora::ButtonInteractiveSpriteSwitchBehaviour;

namespace {

// Sprites are compared by pointer, so two empty ones are enough to tell the pictures apart.
TEST(ButtonInteractiveSpriteSwitchBehaviourTest, PictureFollowsTheInteractableFlag) {
    test::Harness harness;
    auto on = std::make_shared<engine::Sprite>();
    auto off = std::make_shared<engine::Sprite>();
    engine::Object* canvas = uitest::MakeCanvas("Canvas");
    engine::Button* button = uitest::MakeButton("Button", canvas, 100, 100, 80, 40, nullptr);
    // The button is disabled before the behaviour wakes, so the first picture must come from the
    // flag's current value and not from a change.
    button->SetInteractable(false);
    engine::Object* o = &button->GetObject();
    o->SetActive(false);  // the scene sets the sprites before the object wakes
    auto* behaviour = o->AddComponent<ButtonInteractiveSpriteSwitchBehaviour>();
    behaviour->InteractiveTrueSprite = on;
    behaviour->InteractiveFalseSprite = off;
    o->SetActive(true);
    auto* image = o->GetComponent<engine::Image>();
    // No frame has run since activation, so the picture must be set while the object wakes.
    EXPECT_EQ(image->Sprite(), off);

    button->SetInteractable(true);
    // The picture is checked two frames after the change, which leaves the behaviour time to
    // notice the flag.
    harness.Step(2);
    EXPECT_EQ(image->Sprite(), on);
    button->SetInteractable(false);
    harness.Step(2);
    EXPECT_EQ(image->Sprite(), off);
}

TEST(ButtonInteractiveSpriteSwitchBehaviourTest, WithoutAnImageItDoesNothing) {
    test::Harness harness;
    engine::Object* o = engine::Object::Create("Button");
    o->AddComponent<engine::Button>();
    auto* behaviour = o->AddComponent<ButtonInteractiveSpriteSwitchBehaviour>();
    // A sprite is supplied so that the behaviour has something to show, yet it must neither fail
    // on the missing Image nor add one.
    behaviour->InteractiveFalseSprite = std::make_shared<engine::Sprite>();
    harness.Step(2);
    EXPECT_EQ(o->GetComponent<engine::Image>(), nullptr);
}

}  // namespace
