/*
 * Wraps a KeyValueFile in typed getters and setters. Find matches only the recorded type name, so
 * getters also check the JSON value before converting it, else give the default; setters change
 * the cache until Save.
 */
#include "engine/storage/PreferenceStore.h"

#include <cmath>
#include <limits>

namespace engine::storage {

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) {
    const auto* v = file_.Find(key, "bool");
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    const auto* v = file_.Find(key, "int");
    if (!v || !v->is_number_integer()) return defaultValue;
    const int64_t i = v->get<int64_t>();
    // The "int" label does not bound the number: 3000000000 is above 2147483647, so the default is
    // returned, not a wrapped -1294967296.
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return defaultValue;
    return static_cast<int32_t>(i);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = file_.Find(key, "float");
    return v && v->is_number() ? v->get<float>() : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = file_.Find(key, "string");
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void PreferenceStore::SetBool(std::string_view key, bool value) { file_.Set(key, "bool", value); }
void PreferenceStore::SetInt(std::string_view key, int32_t value) { file_.Set(key, "int", value); }
// A NaN or infinity later reads back as 0, not as the caller's default.
void PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; keep the file readable.
    file_.Set(key, "float", std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(0.0f));
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) { file_.Set(key, "string", value); }

bool PreferenceStore::Save() {
    // Without edits this succeeds and leaves storage untouched; after a failed Sync the next call
    // tries again.
    if (!file_.IsDirty()) return true;
    return file_.Sync();
}

PreferenceStore& Preferences() { return StoreBound<PreferenceStore>(); }

}  // namespace engine::storage
