// The result views: what they show, and when their completion runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BossFixture.h"
#include "art/ArtKit.h"
#include "boss/presentation/ModelCaptureService.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "boss/presentation/ResultViews.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "shell/IconTemplates.h"

namespace bosstest {
namespace {

using namespace Pellmora::Boss::Presentation;

// Adds to the boss fixture a way to build any result view that has an appearAnimation, without its
// real layout.
class ResultViewsTest : public BossFixture {
protected:
    // The view gets a single "Appear" clip lasting the given number of seconds, which is what the
    // timing tests measure against. The object is returned inactive, so it becomes visible only
    // through the view's own Show.
    template <class V>
    V* View(const std::string& name, float appear) {
        engine::Object* o = engine::Object::Create(name);
        auto* v = o->AddComponent<V>();
        auto* a = o->AddComponent<engine::Animation>();
        a->clips = {engine::ClipDesc{"Appear", appear, false, {}}};
        // Without this the clip could run by itself, and its end would no longer show that the
        // view had started it.
        a->playAutomatically = false;
        v->appearAnimation = engine::Handle<engine::Animation>(a);
        o->SetActive(false);
        return v;
    }
};

// Only coin and characterExp are set, and coin is 0, yet four icons are expected: a reward of
// nothing still keeps its place in the row.
TEST_F(ResultViewsTest, TheWinShowsFourRewardsWhateverTheAmountsAndTheNextBattleWhenAllowed) {
    auto* win = View<WinView>("Win", 0.4f);
    auto* nextBattle = engine::Object::Create("NextBattle", &win->GetObject())->AddComponent<engine::Button>();
    win->nextBattle = engine::Handle<engine::Button>(nextBattle);
    auto* icon = Pellmora::IconTemplates::BuildCommonIcon(&win->GetObject(), "Template");
    icon->GetObject().SetActive(false);
    win->commonIconTemplate = engine::Handle<Pellmora::CommonIcon>(icon);
    win->stageText = engine::Handle<engine::Text>(engine::Object::Create("Stage", &win->GetObject())->AddComponent<engine::Text>());
    Pellmora::QuestData quest;
    quest.zone = 3;
    quest.stage = 10;
    quest.coin = 0;
    quest.characterExp = 7;
    win->SetData(quest, false);
    EXPECT_EQ(win->RewardIcons().size(), 4u);
    EXPECT_FALSE(nextBattle->GetObject().ActiveSelf());
    EXPECT_EQ(win->stageText->text, "Wave 3-10");
    win->SetData(quest, true);
    EXPECT_EQ(win->RewardIcons().size(), 4u) << "set again, the row is made again";
    EXPECT_TRUE(nextBattle->GetObject().ActiveSelf());
    // Looks for the stage alone in the recorded calls, so the rest of the event's wording can
    // change without breaking this test.
    const auto& calls = fakes.kpi->calls;
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) { return c.find("3-10") != std::string::npos; }));
}

// The name carries both a format placeholder and a markup tag. Neither may be interpreted: the
// plain text has to come out with the braces and the tag intact.
TEST_F(ResultViewsTest, ANameIsShownAsWritten) {
    auto* view = View<NewMinionView>("NewMinion", 0.4f);
    auto* name = engine::Object::Create("Name", &view->GetObject())->AddComponent<engine::Text>();
    view->nameText = engine::Handle<engine::Text>(name);
    view->SetData("{0} <b>Bold</b>", nullptr);
    EXPECT_EQ(name->PlainText(), "{0} <b>Bold</b>");
}

// The clip lasts 0.5 seconds, so the completion is still due at 0.4 and has run by 0.6. In the
// second round the view is hidden after 0.2 seconds, and a further second, well past the clip's
// end, must not bring the count to 2.
TEST_F(ResultViewsTest, TheCompletionRunsOnceTheViewHasAppearedAndNotAfterAHide) {
    auto* view = View<LoseView>("Lose", 0.5f);
    int done = 0;
    view->Show([&] { ++done; });
    EXPECT_TRUE(view->GetObject().ActiveSelf());
    h.RunSeconds(0.4);
    EXPECT_EQ(done, 0);
    h.RunSeconds(0.2);
    EXPECT_EQ(done, 1);

    view->Show([&] { ++done; });
    h.RunSeconds(0.2);
    view->Hide();
    h.RunSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(view->GetObject().ActiveSelf());
}

// Whatever the model, the caller gets a texture and a working camera; only the framing differs. A
// body sets the camera's size from its measure, and the other two cases use the fixed size.
TEST_F(ResultViewsTest, TheWonMinionIsFramedByItsBodyOrByAFixedSizeWithoutOne) {
    // 209998 has a model with nothing to measure; 209999 none at all.
    art::RegisterArtKit();
    art::Models().Register("Model/209998", [](std::string_view) -> engine::TemplateRef {
        return std::make_shared<engine::Template>("Bare", [](engine::Object& root) { engine::Object::Create("Empty", &root); });
    });
    // A null template stands for a unit without a model, so Model() has to be null while the
    // texture is still made.
    art::Models().Register("Model/209999", [](std::string_view) -> engine::TemplateRef { return nullptr; });
    struct Case {
        uint64_t id;
        bool framedByBody;
        bool hasModel;
    };
    const Case cases[] = {{200001, true, true}, {209998, false, true}, {209999, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* capture = engine::Object::Create("Capture")->AddComponent<ModelCaptureService>();
        auto* camera = engine::Object::Create("ModelCamera", &capture->GetObject())->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // Starts switched off, so the check after the capture shows that the service turned the
        // camera on.
        camera->GetObject().SetActive(false);
        capture->modelCamera = engine::Handle<engine::Camera>(camera);

        engine::RenderTextureRef texture = capture->CreateCaptureTexture(c.id);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), ModelCaptureService::TextureSize);
        EXPECT_EQ(camera->targetTexture, texture);
        EXPECT_TRUE(camera->GetObject().ActiveSelf());
        EXPECT_EQ(capture->Model() != nullptr, c.hasModel);
        if (c.framedByBody) {
            // The lower bound catches a body measured as almost nothing, and the next check
            // catches a silent use of the fixed size.
            EXPECT_GT(camera->orthographicSize, 0.1f);
            EXPECT_NE(camera->orthographicSize, ModelCaptureService::FallbackOrthographicSize);
        } else {
            EXPECT_EQ(camera->orthographicSize, ModelCaptureService::FallbackOrthographicSize);
        }
        // Release has to undo both changes made to the camera, its target and its being active.
        capture->Release();
        EXPECT_EQ(camera->targetTexture, nullptr);
        EXPECT_FALSE(camera->GetObject().ActiveSelf());
        engine::Destroy(&capture->GetObject());
        h.Step();
    }
    // The model registry is reached through a global function and the fixture does not reset it,
    // so these two entries must be removed here or later tests would find them.
    art::Models().Unregister("Model/209998");
    art::Models().Unregister("Model/209999");
}

}  // namespace
}  // namespace bosstest
