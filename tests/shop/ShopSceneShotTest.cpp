// Draws the shop's screens through the desktop front end (offscreen): the shop, a dialog and
// the cards of each kind of draw. With PELLMORA_SHOP_SHOTS set, the pictures are written there
// to look at.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/SdlFrontEnd.h"
#include "ShopSceneFixture.h"

namespace shoptest {
namespace {

using Pellmora::Shop::Domain::GachaResult;

class ShopSceneShotTest : public ShopSceneTest {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            frontEnd.PumpInput();
            h.Step();
            frontEnd.Draw();
        }
    }
    void Shoot(const std::string& name) {
        if (const char* dir = std::getenv("PELLMORA_SHOP_SHOTS")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string()));
        }
    }
    platform::SdlFrontEnd frontEnd;
};

TEST_F(ShopSceneShotTest, EveryScreenDraws) {
    ASSERT_TRUE(frontEnd.Init(true));
    Run(5);
    Shoot("shop");
    Ui().ShowEmeraldShortageDialog();
    Run(30);
    Shoot("shortage");
    Ui().emeraldShortageDialog.Get()->Hide();
    Ui().blackScreen.Get()->Hide();

    Effects().PlaySingleEquipGachaAnimation(GachaResult(300001, 5, "Flame Sword"));
    Run(30);
    Shoot("chest");
    Run(80);
    Shoot("equip_single");
    TapScreen();
    Run(70);

    std::vector<GachaResult> ten;
    for (int i = 0; i < 10; ++i) ten.emplace_back(200001 + i % 3, i % 5 + 1, "Minion");
    Effects().PlayTenMinionGachaAnimation(ten);
    Run(120);
    Shoot("minion_ten");
    TapScreen();
    Run(70);
    EXPECT_TRUE(engine::ui::InputEnabled());
    frontEnd.Shutdown();
}

}  // namespace
}  // namespace shoptest
