#pragma once
// The shop scene as the game builds it, over the fixture tables, with helpers that tap its
// buttons through the UI the way a player does.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "shop/application/ShopScene.h"
#include "shop/application/ShopSceneBuilder.h"
#include "shop/presentation/EffectService.h"
#include "shop/presentation/ShopUI.h"
#include "ShopFixture.h"

namespace shoptest {

class ShopSceneTest : public ShopTest {
protected:
    ShopSceneTest() {
        engine::ui::SetInputEnabled(true);
        h.Engine().RegisterScene("Shop", [this](engine::Scene&) { scene = Pellmora::Shop::Application::BuildShopScene(); });
        h.Engine().LoadSceneImmediate("Shop");
        h.Step(2);
    }
    ~ShopSceneTest() override { engine::ui::SetInputEnabled(true); }

    Pellmora::Shop::Presentation::ShopUI& Ui() { return *scene->shopUI.Get(); }
    Pellmora::Shop::Presentation::EffectService& Effects() { return *scene->effectService.Get(); }

    // A press and release at the middle of a UI object, a frame each.
    void Tap(const engine::Object& o) {
        const engine::Vec2 at = engine::ui::ScreenCenterOf(o);
        engine::Input::FeedPointerDown(at);
        h.Step();
        engine::Input::FeedPointerUp(at);
        h.Step();
    }
    void Tap(const engine::Handle<engine::Button>& b) { Tap(b.Get()->GetObject()); }
    // A tap somewhere in the middle of the screen (what closes the cards).
    void TapScreen() {
        engine::Input::FeedPointerDown({270, 480});
        h.Step();
        engine::Input::FeedPointerUp({270, 480});
        h.Step();
    }

    Pellmora::Shop::Application::ShopScene* scene = nullptr;
};

}  // namespace shoptest
