// The banner shows, waits, fades, hides; shown again while fading it starts over.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "shell/MessageBanner.h"
#include "support/Harness.h"
#include "ui/UiTestSupport.h"

using Pellmora::Shop::Presentation::MessageBanner;

namespace {

class MessageBannerTest : public ::testing::Test {
protected:
    test::Harness harness;
    MessageBanner* banner = nullptr;
    engine::CanvasGroup* group = nullptr;

    void SetUp() override {
        engine::Object* canvas = uitest::MakeCanvas("Canvas");
        engine::Object* o = uitest::MakeRect("Banner", canvas, 270, 480, 400, 60);
        group = o->AddComponent<engine::CanvasGroup>();
        engine::Object* label = uitest::MakeRect("Text", o, 200, 30, 400, 60);
        banner = o->AddComponent<MessageBanner>();
        banner->canvasGroup = group;
        banner->text = label->AddComponent<engine::Text>();
        // Starts hidden, so Visible() turns true only if Show activates the object itself.
        o->SetActive(false);
    }
    bool Visible() const { return banner->GetObject().ActiveSelf(); }
};

TEST_F(MessageBannerTest, ShowsForTheDisplayTimeThenFadesAndHides) {
    banner->SetText("You don't have enough resources");
    EXPECT_EQ(banner->text->GetText(), "You don't have enough resources");
    banner->Show();
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // The banner is at full strength at 2.4 s, partly faded at 3.0 s and hidden by 4.0 s.
    harness.RunSeconds(2.4);
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    harness.RunSeconds(0.6);  // half-way through the fade
    EXPECT_TRUE(Visible());
    EXPECT_GT(group->Alpha(), 0.05f);
    EXPECT_LT(group->Alpha(), 0.95f);
    harness.RunSeconds(1.0);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(banner->IsAlive());  // kept for the next message
}

TEST_F(MessageBannerTest, ASecondShowWhileFadingStartsOver) {
    banner->Show();
    harness.RunSeconds(3.0);
    ASSERT_LT(group->Alpha(), 0.95f);
    banner->Show();
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // If the first run's fade were still going, the banner would be hidden within these 2.4 s. A
    // further 1.2 s makes 3.6 s since the second Show, enough for the wait and the fade.
    harness.RunSeconds(2.4);  // the whole display time again, at full strength
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    harness.RunSeconds(1.2);
    EXPECT_FALSE(Visible());
}

TEST_F(MessageBannerTest, ABannerMadeForOneMessageIsDestroyedWhenDone) {
    // Without this flag the banner is only deactivated at the end, as the first test shows.
    banner->destroyOnComplete = true;
    // A handle can still be asked about the object after it has been destroyed, which the raw
    // banner pointer cannot.
    engine::Handle<engine::Object> o(&banner->GetObject());
    banner->Show();
    harness.RunSeconds(3.7);
    EXPECT_TRUE(o.IsDestroyed());
}

}  // namespace
