#pragma once
// The preference store: a small typed key-value file ("prefs.json" in the data folder) for
// settings that are not part of the player's save (the haptics switch, the first-launch
// date of the notifications). Values are read from the cache; Save writes the file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueFile.h"

namespace engine::storage {

class PreferenceStore {
public:
    static constexpr const char* DefaultFileName = "prefs.json";

    // A null store means the current store.
    explicit PreferenceStore(std::shared_ptr<IFileStore> store = nullptr, std::string fileName = DefaultFileName)
        : file_(std::move(store), std::move(fileName), "Preference file") {}

    bool Has(std::string_view key) { return file_.Has(key); }
    void Delete(std::string_view key) { file_.Delete(key); }
    void DeleteAll() { file_.Clear(); }

    // The stored value, or the default when the key is absent or holds another type (the
    // latter with a warning).
    bool GetBool(std::string_view key, bool defaultValue = false);
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes the file when something changed; false when the write failed.
    bool Save();
    // Reads the file again, dropping unsaved changes.
    void Reload() { file_.Reload(); }

private:
    KeyValueFile file_;
};

// The game's preference store on the current store (made again after SetStore).
PreferenceStore& Preferences();

}  // namespace engine::storage
