#pragma once
// Where the game's files live, behind one seam: a real directory for the game, memory for
// tests. Files are named by plain names ("save.json"), never paths. Every write replaces a
// file whole or not at all (temporary file, flush to disk, rename), so a crash or a full
// disk in the middle leaves the old file or the new one, never a mix.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::storage {

enum class WriteStep { Write, Flush, Rename };
const char* ToString(WriteStep step);

// Called before each step of an atomic write; returning true makes that step fail, as a
// full disk or a power cut would. For tests of interrupted writes.
using FaultHook = std::function<bool(WriteStep step, std::string_view name)>;

// No save or preference file comes near this; a bigger one is not ours, and reading it whole
// would only fill memory.
inline constexpr size_t MaxReadBytes = size_t{16} << 20;

struct ReadResult {
    // Error: the file is there but cannot be read (not a regular file, no permission); it is
    // to be left alone. Damaged: a regular file that cannot be one of ours (too large); it is
    // to be moved aside like a file that does not parse.
    enum class Status { Ok, Missing, Error, Damaged };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // for Error and Damaged: what went wrong
};

class IFileStore {
public:
    virtual ~IFileStore() = default;

    // Reads only regular files of at most MaxReadBytes, and never waits for a writer (a FIFO
    // at the path is an Error, not a hang). A symbolic link to nothing is an Error too, not a
    // missing file: a write would replace the link the player put there.
    virtual ReadResult Read(std::string_view name) = 0;
    virtual bool Exists(std::string_view name) = 0;
    // Replaces the file whole or leaves it as it was; false (with an error logged) on failure.
    virtual bool WriteAtomic(std::string_view name, std::string_view bytes) = 0;
    // Renames a file; false when the target exists (it is never replaced) or on failure.
    virtual bool MoveNoReplace(std::string_view from, std::string_view to) = 0;
    virtual bool Remove(std::string_view name) = 0;
    // Every file name, sorted.
    virtual std::vector<std::string> List() = 0;
    // Where a player finds the file (a full path for a folder on disk; the plain name otherwise).
    virtual std::string PathOf(std::string_view name) const { return std::string(name); }

    void SetFaultHook(FaultHook hook) { fault_ = std::move(hook); }

    // A plain file name: not empty, no '/', not "." or "..".
    static bool IsValidName(std::string_view name);

protected:
    bool Fault(WriteStep step, std::string_view name) const { return fault_ && fault_(step, name); }

private:
    FaultHook fault_;
};

// Files in one directory, created on the first write.
class DirectoryFileStore final : public IFileStore {
public:
    explicit DirectoryFileStore(std::filesystem::path directory) : dir_(std::move(directory)) {}
    const std::filesystem::path& Directory() const { return dir_; }

    ReadResult Read(std::string_view name) override;
    bool Exists(std::string_view name) override;
    bool WriteAtomic(std::string_view name, std::string_view bytes) override;
    bool MoveNoReplace(std::string_view from, std::string_view to) override;
    bool Remove(std::string_view name) override;
    std::vector<std::string> List() override;
    std::string PathOf(std::string_view name) const override;

private:
    std::filesystem::path dir_;
};

// Files in memory. A failed write behaves as the directory's does: the old content stays.
class MemoryFileStore final : public IFileStore {
public:
    ReadResult Read(std::string_view name) override;
    bool Exists(std::string_view name) override;
    bool WriteAtomic(std::string_view name, std::string_view bytes) override;
    bool MoveNoReplace(std::string_view from, std::string_view to) override;
    bool Remove(std::string_view name) override;
    std::vector<std::string> List() override;

    // Puts bytes in place directly, bypassing the write path (to plant broken files).
    void Put(std::string name, std::string bytes) { files_[std::move(name)] = std::move(bytes); }
    // Makes the file one that is there but cannot be read (as without permission), for why.
    void PutUnreadable(std::string name, std::string why) { unreadable_[std::move(name)] = std::move(why); }
    // How many atomic writes of the file succeeded.
    int WriteCount(std::string_view name) const;
    // Told every file that a successful atomic write put in place (tests that follow what
    // reached storage).
    using WriteObserver = std::function<void(std::string_view name, std::string_view bytes)>;
    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

private:
    WriteObserver observer_;
    std::map<std::string, std::string, std::less<>> files_;
    std::map<std::string, std::string, std::less<>> unreadable_;
    std::map<std::string, int, std::less<>> writes_;
};

// The process-wide store: by default the data directory; tests put a memory store in.
// Changing it also drops the default save file and preference store, so that they load
// again from the new store on their next use.
std::shared_ptr<IFileStore> CurrentStore();
void SetStore(std::shared_ptr<IFileStore> store);
// Counts SetStore calls, so that objects bound to the store can notice a change.
uint64_t StoreGeneration();

// The process-wide T (built from a store) on the current store, built again after SetStore.
// Callers ask for it each time instead of keeping the reference.
template <class T>
T& StoreBound() {
    static std::unique_ptr<T> object;
    static uint64_t generation = 0;
    // Ask for the store first: that may notice a changed data folder.
    auto store = CurrentStore();
    if (!object || generation != StoreGeneration()) {
        object = std::make_unique<T>(std::move(store));
        generation = StoreGeneration();
    }
    return *object;
}

class ScopedStore {
public:
    explicit ScopedStore(std::shared_ptr<IFileStore> store);
    ~ScopedStore();
    ScopedStore(const ScopedStore&) = delete;
    ScopedStore& operator=(const ScopedStore&) = delete;

private:
    std::shared_ptr<IFileStore> previous_;
};

}  // namespace engine::storage
