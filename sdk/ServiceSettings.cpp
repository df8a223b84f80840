/*
 * Loads the service settings from the current file store and caches them for the process. Settings
 * calls Load on first use, after ReloadSettings, or when the store generation has changed;
 * otherwise it returns the cached copy. Load starts from a full set of placeholders and overwrites
 * one field at a time, so a bad field costs only itself and a bad file still yields usable
 * settings. SetSettings replaces the cached copy without touching the file.
 */
#include "sdk/ServiceSettings.h"

#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/FileStore.h"

namespace sdk {
namespace {

// The exact length is checked first, so empty or overlong text fails before any character is
// looked at.
bool AllOf(std::string_view text, size_t length, bool (*ok)(char)) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!ok(c)) return false;
    return true;
}

// The settings count as current only while generation equals the store's; an empty optional forces
// a load whatever the generation.
struct Cache {
    std::optional<ServiceSettings> settings;
    uint64_t generation = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Reads one text value; a value of the wrong form keeps the placeholder. The log names the
// field, never its value.
void ReadText(const nlohmann::json& doc, const char* key, bool (*form)(std::string_view), std::string& out) {
    // An absent key is not an error: out keeps its placeholder and nothing is logged.
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_string() || !form(it->get_ref<const std::string&>())) {
        engine::log::Warningf("Service settings: \"{}\" in {} has the wrong form; using a placeholder", key,
                              ServiceSettings::FileName);
        return;
    }
    out = it->get<std::string>();
}

// Numbers and flags have no form to check, so the JSON library's conversion decides. A string
// where a number belongs throws, the assignment never happens, and out keeps the default that the
// warning prints.
template <class T>
void ReadValue(const nlohmann::json& doc, const char* key, T& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::log::Warningf("Service settings: \"{}\" in {} has the wrong type; keeping {}", key,
                              ServiceSettings::FileName, out);
    }
}

// These key names must match the ones Load reads, or a value filled into the written file would be
// ignored.
nlohmann::json ToJson(const ServiceSettings& s) {
    return nlohmann::json{{"adSdkKey", s.adSdkKey},
                          {"rewardedAdUnitId", s.rewardedAdUnitId},
                          {"interstitialAdUnitId", s.interstitialAdUnitId},
                          {"bannerAdUnitId", s.bannerAdUnitId},
                          {"attributionAppToken", s.attributionAppToken},
                          {"adLoadSeconds", s.adLoadSeconds},
                          {"rewardedVideoSeconds", s.rewardedVideoSeconds},
                          {"adForceLoadFailure", s.adForceLoadFailure},
                          {"adForceDisplayFailure", s.adForceDisplayFailure}};
}

ServiceSettings Load() {
    ServiceSettings s = ServiceSettings::Placeholders();
    auto store = engine::storage::CurrentStore();
    if (!store) return s;
    auto read = store->Read(ServiceSettings::FileName);
    // Only a missing file is written. One that exists but cannot be read or parsed is left as it
    // is, so keys already filled in are not overwritten.
    if (read.status == engine::storage::ReadResult::Status::Missing) {
        if (store->WriteAtomic(ServiceSettings::FileName, ToJson(s).dump(2) + "\n"))
            engine::log::Infof("Service settings: {} was missing; wrote placeholders to fill in", ServiceSettings::FileName);
        return s;
    }
    if (read.status != engine::storage::ReadResult::Status::Ok) {
        engine::log::Errorf("Service settings: {} cannot be read ({}); using placeholders", ServiceSettings::FileName,
                            read.error);
        return s;
    }
    // The parser's message quotes the text it choked on, which may hold a key: log the
    // position only.
    nlohmann::json doc = nlohmann::json::parse(read.bytes, nullptr, false);
    // With exceptions turned off, a parse failure comes back as a discarded value. Valid JSON that
    // is not an object, such as an array, is turned away here too.
    if (doc.is_discarded() || !doc.is_object()) {
        engine::log::Errorf("Service settings: {} is not a JSON object; using placeholders", ServiceSettings::FileName);
        return s;
    }
    ReadText(doc, "adSdkKey", &ServiceSettings::IsAdSdkKeyForm, s.adSdkKey);
    ReadText(doc, "rewardedAdUnitId", &ServiceSettings::IsAdUnitIdForm, s.rewardedAdUnitId);
    ReadText(doc, "interstitialAdUnitId", &ServiceSettings::IsAdUnitIdForm, s.interstitialAdUnitId);
    ReadText(doc, "bannerAdUnitId", &ServiceSettings::IsAdUnitIdForm, s.bannerAdUnitId);
    ReadText(doc, "attributionAppToken", &ServiceSettings::IsAppTokenForm, s.attributionAppToken);
    ReadValue(doc, "adLoadSeconds", s.adLoadSeconds);
    ReadValue(doc, "rewardedVideoSeconds", s.rewardedVideoSeconds);
    ReadValue(doc, "adForceLoadFailure", s.adForceLoadFailure);
    ReadValue(doc, "adForceDisplayFailure", s.adForceDisplayFailure);
    // Negative times become 0, so -2 loads as 0. Written as a negated test because NaN fails every
    // comparison and is caught as well.
    if (!(s.adLoadSeconds >= 0)) s.adLoadSeconds = 0;
    if (!(s.rewardedVideoSeconds >= 0)) s.rewardedVideoSeconds = 0;
    return s;
}

}  // namespace

ServiceSettings ServiceSettings::Placeholders() {
    ServiceSettings s;
    s.adSdkKey = "placeholder-ad-sdk-key_";
    // Pads the 23 characters above with 63 x's to reach 86, so the placeholder passes
    // IsAdSdkKeyForm. The other placeholders fit their forms as written.
    s.adSdkKey.resize(86, 'x');
    s.rewardedAdUnitId = "0000000000000001";
    s.interstitialAdUnitId = "0000000000000002";
    s.bannerAdUnitId = "0000000000000003";
    s.attributionAppToken = "placeholder1";
    return s;
}

bool ServiceSettings::IsAdSdkKeyForm(std::string_view text) {
    // The cast matters: a negative char passed to the character tests is undefined behaviour.
    return AllOf(text, 86, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

bool ServiceSettings::IsAdUnitIdForm(std::string_view text) {
    return AllOf(text, 16, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool ServiceSettings::IsAppTokenForm(std::string_view text) {
    return AllOf(text, 12, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// The reference points into the cache. A later load or SetSettings changes what it shows, and
// ReloadSettings ends its life, so copy any value that must last.
const ServiceSettings& Settings() {
    auto& cache = TheCache();
    if (!cache.settings || cache.generation != engine::storage::StoreGeneration()) {
        cache.generation = engine::storage::StoreGeneration();
        cache.settings = Load();
    }
    return *cache.settings;
}

// Takes the values as given, with no form or range checks. Stamping the current generation stops
// the next Settings call from loading over them; a change of store still discards them.
void SetSettings(const ServiceSettings& settings) {
    auto& cache = TheCache();
    cache.generation = engine::storage::StoreGeneration();
    cache.settings = settings;
}

void ReloadSettings() { TheCache().settings.reset(); }

}  // namespace sdk
