/*
 * Checks that haptic types reach the haptics service, that the on/off switch is kept in the
 * preferences, and that button taps play their type. The fake service records what it receives,
 * and the harness holds the store that the switch is written to and read back from after a
 * restart.
 */
#include "shell/HapticManager.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "sdk/FakeServices.h"
#include "shell/HapticButton.h"
#include "support/Harness.h"

namespace {

namespace H = Vantorel::Ossery::Haptics;

struct HapticManagerTest : ::testing::Test {
    test::Harness h;
    sdk::FakeServices fakes = sdk::FakeServices::Install();
};

TEST_F(HapticManagerTest, PlayPassesPresetsAndNoneForAnythingElse) {
    // Each case pairs the type handed in with the number the service must receive: 8 still passes
    // as it is, while 9 and -7 both arrive as -1.
    const struct {
        int32_t type;
        int passed;
    } cases[] = {{-1, -1}, {0, 0}, {5, 5}, {8, 8}, {9, -1}, {-7, -1}};
    for (const auto& c : cases) H::HapticManager::Play(static_cast<H::HapticType>(c.type));
    EXPECT_EQ(fakes.haptics->played, (std::vector<int>{-1, 0, 5, 8, -1, -1}));
}

TEST_F(HapticManagerTest, StoredSwitchIsAppliedAtStartUp) {
    H::HapticManager::Initialize();
    EXPECT_TRUE(H::HapticManager::IsEnabled());  // absent key: on
    // The service is told once, even when the value is only the default.
    EXPECT_EQ(fakes.haptics->activeCalls, std::vector<bool>{true});

    engine::storage::Preferences().SetInt(H::HapticManager::IsEnabledKey, 0);
    H::HapticManager::Initialize();
    EXPECT_FALSE(H::HapticManager::IsEnabled());
    EXPECT_FALSE(fakes.haptics->active);
}

TEST_F(HapticManagerTest, WritingTheSwitchStoresItAtOnce) {
    H::HapticManager::SetIsEnabled(false);
    EXPECT_FALSE(fakes.haptics->active);
    EXPECT_EQ(h.Store().WriteCount(engine::storage::PreferenceStore::DefaultFileName), 1);
    // New fakes follow the restart, and the switch still reads off without a call to Initialize().
    h.Restart();
    fakes = sdk::FakeServices::Install();
    EXPECT_FALSE(H::HapticManager::IsEnabled());
    H::HapticManager::SetIsEnabled(true);
    // The fallback of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(engine::storage::Preferences().GetInt(H::HapticManager::IsEnabledKey, -1), 1);
}

TEST_F(HapticManagerTest, ButtonPlaysItsTypeOnEveryTapAndMediumImpactByDefault) {
    auto* o = engine::Object::Create("Button");
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<H::HapticButton>();
    button->Press();
    // A second component on the same button adds to the first: this press plays 5 and 6 after the
    // 5 of the earlier one.
    auto* heavy = o->AddComponent<H::HapticButton>();
    heavy->_type = H::HapticType::HeavyImpact;
    button->Press();
    EXPECT_EQ(fakes.haptics->played, (std::vector<int>{5, 5, 6}));
}

}  // namespace
