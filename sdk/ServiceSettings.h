#pragma once
// Keys, tokens and ad unit ids of the services. They belong to the build's accounts, so they
// are never in the source and never logged: they are read from "services.json" in the data
// folder. When that file is missing, placeholders of the right forms are used (and written
// there, ready to be filled in); a value of the wrong form falls back to its placeholder.
#include <string>
#include <string_view>

namespace sdk {

struct ServiceSettings {
    static constexpr const char* FileName = "services.json";

    std::string adSdkKey;              // 86 letters, digits, '-' or '_'
    std::string rewardedAdUnitId;      // 16 hexadecimal digits
    std::string interstitialAdUnitId;  // 16 hexadecimal digits
    std::string bannerAdUnitId;        // 16 hexadecimal digits
    std::string attributionAppToken;   // 12 lower-case letters or digits

    // The desktop stand-ins' behaviour.
    float adLoadSeconds = 1.f;          // real seconds until a loaded unit is ready
    float rewardedVideoSeconds = 5.f;   // real seconds of the simulated video
    bool adForceLoadFailure = false;    // every load fails
    bool adForceDisplayFailure = false; // every show fails to display

    static ServiceSettings Placeholders();

    static bool IsAdSdkKeyForm(std::string_view text);
    static bool IsAdUnitIdForm(std::string_view text);
    static bool IsAppTokenForm(std::string_view text);
};

// The settings of the current file store, read on first use (and again after the store
// changes).
const ServiceSettings& Settings();
// Puts settings in place for this store (tests); ReloadSettings reads the file again.
void SetSettings(const ServiceSettings& settings);
void ReloadSettings();

}  // namespace sdk
