/*
 * Implements the disk store and the memory store, and holds the process-wide pointer that says
 * which store is in use. Both stores report failed reads and writes through the same helpers, so a
 * test on memory sees the same kinds of result as the game on disk. On disk, a write fills a
 * temporary sibling, flushes it and renames it over the target; a failing step removes the
 * sibling. CurrentStore makes the data directory's store when it is first needed, and each change
 * of store raises a generation number that StoreBound compares to rebuild its objects.
 */
#include "engine/storage/FileStore.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/DataDirectory.h"

namespace fs = std::filesystem;

namespace engine::storage {
namespace {

// Reads errno, so it must run before any other call that can change it. The failure paths pass its
// result as an argument, which builds the text before the descriptor is closed or the temporary
// file unlinked.
std::string Errno() { return std::strerror(errno); }

// One write may take fewer bytes than asked, so the pointer and the count advance by what was
// taken: of 100 bytes, if the first call takes 60, the next is asked for the remaining 40.
bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            // A signal arrived before any byte was taken, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool CheckName(std::string_view name) {
    if (IFileStore::IsValidName(name)) return true;
    log::Errorf("Refused storage file name \"{}\"", name);
    return false;
}

// Every failed atomic write reports the same way, whichever store it was; always false.
bool WriteFailed(std::string_view file, WriteStep step, std::string_view why) {
    log::Errorf("Writing {} failed at the {} step: {}; the previous file is kept", file, ToString(step), why);
    return false;
}

// Drops any bytes read so far, so that a failed read never hands out part of a file. It returns
// the caller's own r, letting a caller fail and return in one statement.
ReadResult& ReadFailed(ReadResult& r, ReadResult::Status status, std::string why) {
    r.status = status;
    r.bytes.clear();
    r.error = std::move(why);
    return r;
}

// The target of a symbolic link at the path whose target is not there; none otherwise.
std::optional<std::string> DanglingLinkTarget(const fs::path& path) {
    // lstat looks at the link itself, where open follows it. The target is not tested here: the
    // caller must already have seen open fail because nothing was there.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) return std::string("an unreadable target");
    std::string quoted(1, '"');
    quoted.append(target.string()).push_back('"');
    return quoted;
}

// The shift turns bytes into megabytes for the message: 16 << 20 becomes 16. The status is
// Damaged, not Error, so KeyValueFile moves such a file aside.
ReadResult& TooLarge(ReadResult& r) {
    return ReadFailed(r, ReadResult::Status::Damaged,
                      "it is larger than " + std::to_string(MaxReadBytes >> 20) + " MB, which no file of ours is");
}

}  // namespace

const char* ToString(WriteStep step) {
    switch (step) {
        case WriteStep::Write: return "write";
        case WriteStep::Flush: return "flush";
        case WriteStep::Rename: return "rename";
    }
    return "?";
}

// A NUL is refused because system calls stop at it: "a", NUL, "b" would open the file "a".
bool IFileStore::IsValidName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// ---- directory ----

ReadResult DirectoryFileStore::Read(std::string_view name) {
    ReadResult r;
    if (!CheckName(name)) {
        r.status = ReadResult::Status::Error;
        r.error = "bad file name";
        return r;
    }
    const fs::path path = dir_ / std::string(name);
    // Non-blocking, so that a FIFO at the path cannot hold up the start waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // These two codes mean that nothing was found at the path. Any other, such as a lack of
        // permission, means a file may well be there, and calling it Missing would let a later
        // write replace it.
        if (errno != ENOENT && errno != ENOTDIR) return ReadFailed(r, ReadResult::Status::Error, Errno());
        if (auto target = DanglingLinkTarget(path)) {
            std::string why = "it is a symbolic link to ";
            why.append(*target).append(", which does not exist");
            return ReadFailed(r, ReadResult::Status::Error, std::move(why));
        }
        return r;  // Missing
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the checks below apply to the very
    // file that is read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return ReadFailed(r, ReadResult::Status::Error, Errno());
    // Opening a directory for reading succeeds, so directories are turned away here along with
    // FIFOs and devices.
    if (!S_ISREG(st.st_mode)) return ReadFailed(r, ReadResult::Status::Error, "it is not a regular file");
    if (static_cast<uint64_t>(st.st_size) > MaxReadBytes) return TooLarge(r);
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ReadFailed(r, ReadResult::Status::Error, Errno());
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (r.bytes.size() + static_cast<size_t>(n) > MaxReadBytes) return TooLarge(r);
        r.bytes.append(buf, static_cast<size_t>(n));
    }
    r.status = ReadResult::Status::Ok;
    return r;
}

std::string DirectoryFileStore::PathOf(std::string_view name) const { return (dir_ / std::string(name)).string(); }

// A lookup that fails lands in ec and counts as not existing, instead of throwing.
bool DirectoryFileStore::Exists(std::string_view name) {
    std::error_code ec;
    return IsValidName(name) && fs::exists(dir_ / std::string(name), ec);
}

bool DirectoryFileStore::WriteAtomic(std::string_view name, std::string_view bytes) {
    if (!CheckName(name) || !EnsureDirectory(dir_)) return false;
    const fs::path target = dir_ / std::string(name);
    // The temporary file sits in the same directory because rename cannot cross file systems.
    const fs::path temp = dir_ / (std::string(name) + ".tmp");
    // Cleans up after any failed step. The fd is -1 when there is no open descriptor left to
    // close.
    auto fail = [&](WriteStep step, const std::string& why, int fd) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return WriteFailed(target.string(), step, why);
    };

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(WriteStep::Write, Errno(), -1);
    if (Fault(WriteStep::Write, name)) {
        // As a full disk would: part of the data reached the temporary file.
        WriteAll(fd, bytes.data(), bytes.size() / 2);
        return fail(WriteStep::Write, "injected fault", fd);
    }
    if (!WriteAll(fd, bytes.data(), bytes.size())) return fail(WriteStep::Write, Errno(), fd);
    if (Fault(WriteStep::Flush, name)) return fail(WriteStep::Flush, "injected fault", fd);
    // The data must reach the disk before the rename does; otherwise a power cut could leave the
    // new name on an empty or partial file.
    if (::fsync(fd) != 0) return fail(WriteStep::Flush, Errno(), fd);
    // close can still report a late write error. The descriptor is not to be closed again after
    // that, hence the -1.
    if (::close(fd) != 0) return fail(WriteStep::Flush, Errno(), -1);
    if (Fault(WriteStep::Rename, name)) return fail(WriteStep::Rename, "injected fault", -1);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(WriteStep::Rename, Errno(), -1);
    // Make the rename itself durable.
    if (const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool DirectoryFileStore::MoveNoReplace(std::string_view from, std::string_view to) {
    if (!CheckName(from) || !CheckName(to)) return false;
    const fs::path a = dir_ / std::string(from), b = dir_ / std::string(to);
    // The kernel checks the target and renames in one step, so a file that appears at the last
    // moment is not replaced.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL and ENOSYS say that the flag or the call is not supported. Any other code, such as
    // EEXIST for a taken target, is a real refusal.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: a hard link fails on an existing target, too.
    if (::link(a.c_str(), b.c_str()) != 0) return false;
    ::unlink(a.c_str());
    return true;
}

bool DirectoryFileStore::Remove(std::string_view name) {
    if (!CheckName(name)) return false;
    return ::unlink((dir_ / std::string(name)).c_str()) == 0;
}

std::vector<std::string> DirectoryFileStore::List() {
    std::vector<std::string> names;
    std::error_code ec;
    // Errors go to ec and end the loop, so a directory that has not been created yet gives an
    // empty list.
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---- memory ----

ReadResult MemoryFileStore::Read(std::string_view name) {
    ReadResult r;
    // Checked first, so a name marked unreadable fails even when files_ also holds bytes for it.
    if (auto it = unreadable_.find(name); it != unreadable_.end()) return ReadFailed(r, ReadResult::Status::Error, it->second);
    if (auto it = files_.find(name); it != files_.end()) {
        if (it->second.size() > MaxReadBytes) return TooLarge(r);
        r.status = ReadResult::Status::Ok;
        r.bytes = it->second;
    }
    return r;
}

bool MemoryFileStore::Exists(std::string_view name) { return files_.count(name) > 0 || unreadable_.count(name) > 0; }

bool MemoryFileStore::WriteAtomic(std::string_view name, std::string_view bytes) {
    if (!CheckName(name)) return false;
    // Asks the fault hook about the steps in the order the disk store takes them. Nothing is
    // stored until all three pass, which is how the old content survives a failure.
    for (WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        if (Fault(step, name)) return WriteFailed(name, step, "injected fault");
    }
    files_[std::string(name)] = std::string(bytes);
    ++writes_[std::string(name)];
    // Called after the bytes are in place, so an observer that reads the store sees the new
    // content.
    if (observer_) observer_(name, bytes);
    return true;
}

bool MemoryFileStore::MoveNoReplace(std::string_view from, std::string_view to) {
    if (!CheckName(to)) return false;
    auto it = files_.find(from);
    if (it == files_.end() || files_.count(to)) return false;
    // The bytes are taken out before erase, which destroys the entry that the iterator points to.
    std::string bytes = std::move(it->second);
    files_.erase(it);
    files_[std::string(to)] = std::move(bytes);
    return true;
}

bool MemoryFileStore::Remove(std::string_view name) {
    auto it = files_.find(name);
    if (it == files_.end()) return false;
    files_.erase(it);
    return true;
}

std::vector<std::string> MemoryFileStore::List() {
    std::vector<std::string> names;
    // The map is ordered by name, so the list needs no sorting.
    for (const auto& [name, bytes] : files_) names.push_back(name);
    return names;
}

int MemoryFileStore::WriteCount(std::string_view name) const {
    auto it = writes_.find(name);
    return it == writes_.end() ? 0 : it->second;
}

// ---- the current store ----

namespace {

// The store is null until first asked for. isDefault is set only together with a
// DirectoryFileStore, which is what makes the cast in CurrentStore valid.
struct Current {
    std::shared_ptr<IFileStore> store;
    bool isDefault = false;  // the data directory's store, made here
    uint64_t generation = 0;
};

Current& C() {
    static Current c;
    return c;
}

}  // namespace

std::shared_ptr<IFileStore> CurrentStore() {
    Current& c = C();
    // The default follows the data directory, which --data-dir may change after start.
    const bool stale = c.isDefault && static_cast<DirectoryFileStore&>(*c.store).Directory() != DataDirectory();
    // The generation rises here too, not just in SetStore, so StoreBound objects are rebuilt after
    // the data folder changes. Holders of the old pointer keep the old store alive.
    if (!c.store || stale) {
        c.store = std::make_shared<DirectoryFileStore>(DataDirectory());
        c.isDefault = true;
        ++c.generation;
    }
    return c.store;
}

// A null store makes the next CurrentStore call build the default again.
void SetStore(std::shared_ptr<IFileStore> store) {
    Current& c = C();
    c.store = std::move(store);
    c.isDefault = false;
    ++c.generation;
}

uint64_t StoreGeneration() { return C().generation; }

// Takes the raw pointer rather than calling CurrentStore, so no default store is built just to be
// remembered; a null is put back as null. Nested scopes must end in reverse order.
ScopedStore::ScopedStore(std::shared_ptr<IFileStore> store) : previous_(C().store) { SetStore(std::move(store)); }
ScopedStore::~ScopedStore() { SetStore(std::move(previous_)); }

}  // namespace engine::storage
