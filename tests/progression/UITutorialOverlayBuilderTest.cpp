// The built overlay over a screen with a header, as the front end is told to draw it: the
// dimmed layer leaves the step's element uncovered and the guide is drawn over the dark.
#include <gtest/gtest.h>

#include <string>

#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "progression/HeaderBuilder.h"
#include "progression/UITutorialOverlayBuilder.h"
#include "ProgressionFixture.h"
#include "ui/UiTestSupport.h"

namespace {

using namespace Pellmora;
using progressiontest::Json;

// One host screen, its header and the overlay are built, a single step is begun, and the engine
// runs until the balloon has finished typing. The test then walks the collected draw list, the
// data a renderer would receive, instead of the object tree. Position in that list stands for
// depth: later items cover earlier ones.
class UITutorialOverlayBuilderTest : public progressiontest::ProgressionTest {};

TEST_F(UITutorialOverlayBuilderTest, DrawListDimsAllButTheHoleAndPutsTheGuideOnTop) {
    // The text carries a colour tag so that the last check can tell marked-up text from what the
    // player reads.
    tables["MasterData/Tutorial"] = Json{{"list", Json::array({{{"id", 700114},
                                                                {"characterAnchorType", 5},
                                                                {"balloonType", 1},
                                                                {"text", "Tap the <color=#E04020>Edit</color> button!"},
                                                                {"fingerType", 1}}})}};
    ASSERT_TRUE(MasterManager::Instance().LoadTutorialMasters());
    SaveData::SetUserResource(UserResourceType::Coin, 1250);
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 300);

    engine::Object* canvas = uitest::MakeCanvas("HostCanvas");
    engine::Object* bg = engine::Object::Create("Background", canvas);
    bg->AddComponent<engine::RectTransform>()->Stretch();
    bg->AddComponent<engine::Image>()->color = engine::Color{0.55f, 0.78f, 0.45f, 1};
    engine::Button* edit = uitest::MakeButton("Edit", canvas, 400, 120, 140, 70, nullptr);
    edit->GetObject().GetComponent<engine::Image>()->color = engine::Color{1.f, 0.6f, 0.1f, 1};
    Header::BuildHeader(canvas, true);
    UITutorialBehaviour* overlay = BuildTutorialOverlay();

    auto binder = std::make_shared<TutorialBinder>();
    binder->Id = TutorialId::TdWorldTapToEditButton1;
    binder->UnMaskAnchors = std::vector<TutorialAnchorPtr>{std::make_shared<TutorialAnchor>()};
    // Fills slot 0 of the list made on the line before; the anchor must already be there, as the
    // call addresses it by index.
    binder->SetUnMaskImage(0, edit->GetObject().GetComponent<engine::Image>(), true);
    overlay->Begin(binder, nullptr, nullptr, 10);
    // 150 frames are 2.5 s, enough for the pause and the typing to be over before the text is
    // compared.
    for (int i = 0; i < 150; ++i) engine::Engine::Current().Step(uitest::Dt);

    // The dark layer is drawn over everything but the button, and the guide over it.
    bool dimmedAroundTheButton = false, guideOnTop = false;
    // The list is walked once, front to back. The balloon's text counts just when the dark layer
    // has already been met, so a guide drawn under the dark would leave guideOnTop false.
    for (const auto& item : engine::ui::CollectDrawList()) {
        if (item.graphic == overlay->BlackScreen.Get()) {
            // Fatal, because the next line reads the first hole and an empty list would be read
            // out of range.
            ASSERT_EQ(item.holes.size(), 1u);
            const engine::Rect hole = item.holes[0];
            // The button is centred at 400,120 and measures 140 by 70, so the hole starts at 400 -
            // 70 = 330 and 120 - 35 = 85.
            EXPECT_NEAR(hole.x, 330, 0.5);
            EXPECT_NEAR(hole.y, 85, 0.5);
            EXPECT_NEAR(hole.width, 140, 0.5);
            dimmedAroundTheButton = true;
        } else if (dimmedAroundTheButton && item.kind == engine::UIDrawItem::Kind::Text &&
                   item.graphic == overlay->Navi.Get()->ActiveBubble.Get()->TextMesh.Get()) {
            guideOnTop = true;
        }
    }
    // Without this check a list that lacks the dark layer would pass, since the checks inside the
    // loop would not run.
    EXPECT_TRUE(dimmedAroundTheButton);
    EXPECT_TRUE(guideOnTop);
    // PlainText leaves out the colour tags, and the full sentence also shows that the typing came
    // to its end.
    EXPECT_EQ(overlay->Navi.Get()->ActiveBubble.Get()->TextMesh.Get()->PlainText(), "Tap the Edit button!");
}

}  // namespace
