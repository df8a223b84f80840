#pragma once
// The file behind the preference store and the save file: one JSON object of typed entries,
// {"key": {"type": "int", "value": 3}, ...}, cached in memory and written whole.
//
// A file that cannot be understood (truncated, garbage, empty, nested too deep, larger than
// any of ours) is moved aside as "<name>.corrupt-<UTC time>" with an error naming it, and the
// game starts without it. A file that exists but cannot be read at all (not a regular file,
// no permission, or the read itself failed, as when memory runs out) is left alone, and this
// copy then refuses to write for the rest of the session, so the unread file is never
// replaced.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/FileStore.h"

namespace engine::storage {

class KeyValueFile {
public:
    // kind names the file in log lines ("Save file", "Preference file").
    KeyValueFile(std::shared_ptr<IFileStore> store, std::string fileName, std::string kind);

    // Reads the file from storage into the cache, replacing what the cache held.
    void Reload();
    bool IsLoaded() const { return loaded_; }

    // The entry's value, or null when the key is absent or holds another type (which logs a
    // warning naming both types).
    const nlohmann::json* Find(std::string_view key, std::string_view type);
    bool Has(std::string_view key);
    std::string TypeOf(std::string_view key);
    void Set(std::string_view key, std::string_view type, nlohmann::json value);
    bool Delete(std::string_view key);
    void Clear();
    std::vector<std::string> Keys();

    // Whether the file was in storage when read, or the cache has been written since.
    bool FileExists();
    bool IsDirty() const { return dirty_; }
    // False when the file in storage could not be read, so that Sync refuses to replace it.
    bool IsWritable() {
        EnsureLoaded();
        return !blocked_;
    }
    // Writes the whole cache atomically. False (the cache is kept) when the write failed or
    // when writing would replace a file that could not be read.
    bool Sync();

    const std::string& FileName() const { return fileName_; }
    IFileStore& Store() { return *store_; }

private:
    void EnsureLoaded() {
        if (!loaded_) Reload();
    }
    void ReadFromStore();
    void MoveAside(const std::string& why);
    void RefuseWrites(const std::string& why);

    std::shared_ptr<IFileStore> store_;
    std::string fileName_;
    std::string kind_;
    nlohmann::json entries_ = nlohmann::json::object();
    bool loaded_ = false;
    bool inStorage_ = false;
    bool written_ = false;
    bool dirty_ = false;
    bool blocked_ = false;
};

// The name a broken file is moved to: "save.json.corrupt-20261227T160651Z".
std::string CorruptName(std::string_view fileName);

}  // namespace engine::storage
