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

// What went wrong when the file in storage was read, for telling the player.
struct LoadProblem {
    enum class Kind {
        None,
        // Left where it is and never written over: this session's changes are not stored.
        Unreadable,
        // Moved aside: a new file starts, and the old one is kept at keptAt.
        MovedAside,
    };
    Kind kind = Kind::None;
    std::string why;     // what went wrong, as the log said it
    std::string keptAt;  // where the player's file is now (a full path for a folder on disk)

    explicit operator bool() const { return kind != Kind::None; }
};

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
    // What the last read of the file from storage ran into; none when it read well or there
    // was no file.
    const LoadProblem& Problem() {
        EnsureLoaded();
        return problem_;
    }
    // The cache as Sync would write it.
    std::string Text() const;
    // Gives up the file as unreadable after all (memory ran out while its values were read):
    // the cache is emptied and the file in storage is never written over.
    void Abandon(const std::string& why) { RefuseWrites(why); }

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
    LoadProblem problem_;
};

// The name a broken file is moved to: "save.json.corrupt-20261227T160651Z".
std::string CorruptName(std::string_view fileName);

}  // namespace engine::storage
