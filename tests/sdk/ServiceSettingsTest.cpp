/*
 * Checks how the service settings are read from the store, what replaces missing or malformed
 * values, and what reaches the log. Settings() reads the file on first use after a reload, so a
 * test puts its file into the harness's store first and asks for the settings afterwards. The form
 * checks are also tested by themselves, without a store.
 */
#include "sdk/ServiceSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/Harness.h"

namespace {

struct ServiceSettingsTest : ::testing::Test {
    test::Harness h;
    // The settings are cached globally. Reloading here makes the next Settings() call read this
    // test's store, and reloading in the destructor keeps the values from reaching another test.
    ServiceSettingsTest() { sdk::ReloadSettings(); }
    ~ServiceSettingsTest() override { sdk::ReloadSettings(); }

    // Searches for a substring, so a value is found even in the middle of a longer message.
    bool LogsMention(const std::string& text) {
        for (auto& e : h.Logs().Entries())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ServiceSettingsTest, MissingFileGivesPlaceholdersOfTheRightFormsAndWritesThem) {
    const auto& s = sdk::Settings();
    EXPECT_TRUE(sdk::ServiceSettings::IsAdSdkKeyForm(s.adSdkKey));
    EXPECT_TRUE(sdk::ServiceSettings::IsAdUnitIdForm(s.rewardedAdUnitId));
    EXPECT_TRUE(sdk::ServiceSettings::IsAdUnitIdForm(s.interstitialAdUnitId));
    EXPECT_TRUE(sdk::ServiceSettings::IsAdUnitIdForm(s.bannerAdUnitId));
    EXPECT_TRUE(sdk::ServiceSettings::IsAppTokenForm(s.attributionAppToken));
    EXPECT_NE(s.rewardedAdUnitId, s.interstitialAdUnitId);

    // Asking for the settings has the side effect of writing the missing file, with the same
    // values that were returned.
    auto written = h.Store().Read(sdk::ServiceSettings::FileName);
    ASSERT_EQ(written.status, engine::storage::ReadResult::Status::Ok);
    EXPECT_EQ(nlohmann::json::parse(written.bytes).at("adSdkKey"), s.adSdkKey);
    EXPECT_FALSE(LogsMention(s.adSdkKey));
}

TEST_F(ServiceSettingsTest, ValuesAreReadAndNeverLogged) {
    // A key has to be exactly 86 characters long to be accepted.
    const std::string key(86, 'K');
    const std::string badToken = "Secret-Token";  // upper case and a hyphen: wrong form
    h.Store().Put(sdk::ServiceSettings::FileName,
                  nlohmann::json{{"adSdkKey", key},
                                 {"rewardedAdUnitId", "abcdef0123456789"},
                                 {"attributionAppToken", badToken},
                                 {"adForceDisplayFailure", true},
                                 {"adLoadSeconds", "soon"}}
                      .dump());
    // Fallback goes field by field: the malformed token and the text given for a number are
    // replaced, while their valid neighbours in the same file are kept.
    const auto& s = sdk::Settings();
    EXPECT_EQ(s.adSdkKey, key);
    EXPECT_EQ(s.rewardedAdUnitId, "abcdef0123456789");
    EXPECT_EQ(s.attributionAppToken, sdk::ServiceSettings::Placeholders().attributionAppToken);
    EXPECT_TRUE(s.adForceDisplayFailure);
    EXPECT_FLOAT_EQ(s.adLoadSeconds, 1.f);
    // The log names the field that was refused, but not the value it held.
    EXPECT_TRUE(LogsMention("attributionAppToken"));
    EXPECT_FALSE(LogsMention(key));
    EXPECT_FALSE(LogsMention(badToken));
}

TEST_F(ServiceSettingsTest, BrokenFileGivesPlaceholdersWithoutQuotingIt) {
    // The text breaks off after a complete key, so a parse error that quoted its input would
    // expose the key.
    const std::string secret = "{\"adSdkKey\": \"" + std::string(86, 'S') + "\", oops";
    h.Store().Put(sdk::ServiceSettings::FileName, secret);
    EXPECT_EQ(sdk::Settings().adSdkKey, sdk::ServiceSettings::Placeholders().adSdkKey);
    EXPECT_TRUE(h.Logs().Contains("services.json", engine::log::Level::Error));
    // A run of 20 characters is enough to catch a message that quotes just a part of the key.
    EXPECT_FALSE(LogsMention(std::string(20, 'S')));
    // The broken file is left for the developer to mend.
    EXPECT_EQ(h.Store().Read(sdk::ServiceSettings::FileName).bytes, secret);
}

TEST(ServiceSettingsForms, CheckLengthAndAlphabet) {
    struct Case {
        bool (*form)(std::string_view);
        std::string text;
        bool ok;
    };
    // A unit id is 16 hex digits in either case, so a final g or a length of 15 fails. An app
    // token of 12 lower-case letters and digits passes, and upper case fails. A key may contain an
    // underscore but not an equals sign, and 87 characters are one too many.
    const Case cases[] = {
        {&sdk::ServiceSettings::IsAdUnitIdForm, "0123456789abcdef", true},
        {&sdk::ServiceSettings::IsAdUnitIdForm, "0123456789ABCDEF", true},
        {&sdk::ServiceSettings::IsAdUnitIdForm, "0123456789abcdeg", false},
        {&sdk::ServiceSettings::IsAdUnitIdForm, "0123456789abcde", false},
        {&sdk::ServiceSettings::IsAppTokenForm, "abc123def456", true},
        {&sdk::ServiceSettings::IsAppTokenForm, "abc123DEF456", false},
        {&sdk::ServiceSettings::IsAdSdkKeyForm, std::string(85, 'a') + "_", true},
        {&sdk::ServiceSettings::IsAdSdkKeyForm, std::string(85, 'a') + "=", false},
        {&sdk::ServiceSettings::IsAdSdkKeyForm, std::string(87, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.form(c.text), c.ok) << c.text;
}

}  // namespace
