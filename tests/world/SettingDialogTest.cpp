/*
 * Opens the settings dialog and drives its haptics switch and its privacy link. The fixture puts a
 * recording opener into the application, so a tapped link ends up in a list instead of a browser,
 * and haptic impacts are read from the fake service. Both settings are shared state outside the
 * dialog, so each test sets or resets what it relies on.
 */
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "shell/HapticManager.h"
#include "world/dialogs/WorldDialogs.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
namespace Haptics = Vantorel::Ossery::Haptics;

class RecordingOpener : public engine::IUrlOpener {
public:
    // Addresses are kept in order with repeats, so two taps on the same link leave two entries.
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class SettingDialogTest : public WorldDialogTest {
protected:
    // The application gets a plain pointer to a member of this fixture. The destructor has to take
    // it back before the member dies, or the pointer would dangle.
    SettingDialogTest() { engine::Application::SetUrlOpener(&opener); }
    ~SettingDialogTest() override {
        engine::Application::SetUrlOpener(nullptr);
        // The address is static and outlives the dialog, so it is reset for the next test.
        SettingDialog::SetPrivacyPolicyURL("");
    }
    static void TapLink(SettingDialog* d) {
        // The click is emitted directly on the link's pointer component, without screen position
        // or hit testing. That component must exist, as the result is used unchecked.
        d->_privacyPolicy.Get()->GetObject().GetComponent<engine::PointerEvents>()->onPointerClick.Emit(
            engine::PointerEventData{});
    }
    RecordingOpener opener;
};

TEST_F(SettingDialogTest, HapticsSwitchPlaysOneMediumImpactOnlyWhenTurnedOn) {
    Haptics::HapticManager::SetIsEnabled(true);
    auto* d = Make<SettingDialog>(WorldDialogType::Setting);
    Open(d);
    EXPECT_FALSE(d->_hapticsOff.Get()->ActiveSelf());

    d->_hapticsButton.Get()->Press();
    EXPECT_FALSE(Haptics::HapticManager::IsEnabled());
    EXPECT_TRUE(d->_hapticsOff.Get()->ActiveSelf());
    EXPECT_TRUE(fakes.haptics->played.empty());

    d->_hapticsButton.Get()->Press();
    EXPECT_TRUE(Haptics::HapticManager::IsEnabled());
    EXPECT_FALSE(d->_hapticsOff.Get()->ActiveSelf());
    // The list is not cleared between the presses, so one entry means that switching off added
    // nothing and switching on added exactly one.
    EXPECT_EQ(fakes.haptics->played, std::vector<int>{static_cast<int>(Haptics::HapticType::MediumImpact)});
}

TEST_F(SettingDialogTest, PrivacyLinkOpensTheConfiguredAddressThroughTheApplication) {
    auto* d = Make<SettingDialog>(WorldDialogType::Setting);
    Open(d);
    // The product's setting by default.
    TapLink(d);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{engine::Application::Settings().privacyPolicyUrl}));

    // An empty setting opens nothing, and the log says why.
    opener.opened.clear();
    // The setting changes while the dialog is already open, so the address has to be read at each
    // tap and not once at creation.
    engine::Application::Settings().privacyPolicyUrl.clear();
    TapLink(d);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(h.Logs().Contains("privacy policy address is not configured"));

    // An address named at start-up wins, on every tap.
    SettingDialog::SetPrivacyPolicyURL("https://example.invalid/privacy");
    // The product's setting is still cleared here, so what opens can only come from the address
    // named at start-up.
    TapLink(d);
    TapLink(d);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.invalid/privacy", "https://example.invalid/privacy"}));
}

}  // namespace
}  // namespace worlddialogtest
