// The dialogs' plates are painted once per look: asked for again they come from the painter's
// cache, a new size or colour brings a new picture, and a screen unloaded and loaded again
// shows its plates again, whether the cache still kept them or had let them go meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/PaintCache.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "support/Harness.h"
#include "world/dialogs/DialogLook.h"

namespace {

namespace Look = Pellmora::World::DialogLook;
using art::PaintCache;
using engine::Color;

class DialogLookTest : public ::testing::Test {
protected:
    DialogLookTest() { PaintCache::Instance().Clear(); }
    ~DialogLookTest() override { PaintCache::Instance().Clear(); }

    // The face a screen object shows.
    static engine::TextureRef Face(const char* path) {
        engine::Object* o = engine::Find(path);
        EXPECT_NE(o, nullptr) << path;
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->texture : nullptr;
    }

    test::Harness h;
};

TEST_F(DialogLookTest, APlateIsPaintedOncePerLookAndAChangedLookIsPaintedAnew) {
    const engine::SpriteRef ok = Look::Plate(200, 70, 21, Look::Green1, Look::Green2, "DialogButtonOk");
    const engine::SpriteRef claim = Look::Plate(200, 70, 21, Look::Green1, Look::Green2, "DialogButtonClaim");
    EXPECT_EQ(claim->texture, ok->texture);
    EXPECT_EQ(ok->name, "DialogButtonOk");
    EXPECT_EQ(claim->name, "DialogButtonClaim");

    struct Change {
        const char* what;
        engine::SpriteRef plate;
    };
    for (const Change& c : {Change{"colour", Look::Plate(200, 70, 21, Look::Blue1, Look::Blue2, "DialogButtonOk")},
                            Change{"size", Look::Plate(200, 74, 21, Look::Green1, Look::Green2, "DialogButtonOk")},
                            Change{"radius", Look::Plate(200, 70, 24, Look::Green1, Look::Green2, "DialogButtonOk")}}) {
        EXPECT_NE(c.plate->texture, ok->texture) << c.what;
        EXPECT_TRUE(c.plate->texture->Height() != 70 || c.plate->texture->Pixels() != ok->texture->Pixels()) << c.what;
    }
}

TEST_F(DialogLookTest, ButtonsOfOneLookShareTheirFaceAndEachShowsItsOwnCaption) {
    engine::Object* panel = engine::Object::Create("Panel");
    engine::Text* claimText = nullptr;
    engine::Text* goText = nullptr;
    Look::TextButton(panel, "ClaimButton", "Claim", {0, 0}, {112, 54}, Look::Green1, Look::Green2, &claimText);
    Look::TextButton(panel, "GoButton", "Go", {0, 60}, {112, 54}, Look::Green1, Look::Green2, &goText);
    ASSERT_TRUE(claimText && goText);
    EXPECT_EQ(claimText->text, "Claim");
    EXPECT_EQ(goText->text, "Go");
    EXPECT_EQ(Face("Panel/ClaimButton"), Face("Panel/GoButton"));
}

// A screen with two dialogs' frames of a size the test sets before each load.
engine::Vec2 panelSize{420, 300};

void BuildLookScene(engine::Scene&) {
    for (const char* name : {"LookDialog", "Second"}) {
        auto* root = engine::Object::Create(name);
        Look::Dialog(*root, root->AddComponent<Pellmora::World::DialogBase>(), "Quests", panelSize);
    }
}

TEST_F(DialogLookTest, AScreenLoadedAgainShowsItsPlatesAndANewSizeBringsANewPlate) {
    h.Engine().RegisterScene("Look", BuildLookScene);
    h.Engine().RegisterScene("Elsewhere", [](engine::Scene&) {});
    panelSize = {420, 300};
    h.Engine().LoadSceneImmediate("Look");
    const engine::TextureRef panel = Face("LookDialog/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(Face("Second/Panel"), panel) << "two dialogs of one size share their panel";
    const std::vector<engine::Rgba8> pixels = panel->Pixels();

    // Unloaded, the screen's objects go; the cache keeps the plate for the next time.
    h.Engine().LoadSceneImmediate("Elsewhere");
    EXPECT_EQ(engine::Find("LookDialog"), nullptr);
    const auto misses = PaintCache::Instance().GetStats().misses;
    h.Engine().LoadSceneImmediate("Look");
    EXPECT_EQ(Face("LookDialog/Panel"), panel);
    EXPECT_EQ(PaintCache::Instance().GetStats().misses, misses) << "nothing of the screen was painted again";

    // The cache lets everything go while the screen shows it: the screen's plates stay whole,
    // and the next load paints them again, alike.
    PaintCache::Instance().Clear();
    EXPECT_EQ(Face("LookDialog/Panel")->Pixels(), pixels);
    h.Engine().LoadSceneImmediate("Elsewhere");
    h.Engine().LoadSceneImmediate("Look");
    const engine::TextureRef repainted = Face("LookDialog/Panel");
    EXPECT_NE(repainted, panel);
    EXPECT_EQ(repainted->Pixels(), pixels);

    // A dialog of another size gets a panel of that size.
    panelSize = {460, 320};
    h.Engine().LoadSceneImmediate("Elsewhere");
    h.Engine().LoadSceneImmediate("Look");
    const engine::TextureRef bigger = Face("LookDialog/Panel");
    ASSERT_TRUE(bigger);
    EXPECT_EQ(bigger->Width(), 460);
    EXPECT_EQ(bigger->Height(), 320);
}

}  // namespace
