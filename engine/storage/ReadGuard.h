#pragma once
// Reading a file into memory safely when memory may run short.
//
// The JSON reader frees what it built when it fails, and freeing a large document itself asks
// for memory; when memory ran out mid-read, that second request fails inside a destructor and
// ends the process. A ReadGuard keeps a reserve for exactly that moment: the first allocation
// that fails while it is in place frees the reserve and fails the read with std::bad_alloc, so
// that what was built can be freed and the caller can go on without the file.
#include <cstddef>
#include <new>
#include <string_view>

namespace engine::storage {

// No file of ours holds this many JSON values; the reserve is sized for the largest document
// below it.
inline constexpr size_t MaxFileValues = 1'000'000;

class ReadGuard {
public:
    explicit ReadGuard(size_t reserveBytes = 32u << 20);
    ~ReadGuard();
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

    // False when not even the reserve could be had: memory is too short to read anything big.
    bool Ready() const { return block_ != nullptr || ranOut_; }
    // An allocation failed while the guard was in place.
    bool RanOut() const { return ranOut_; }

private:
    static void OnOutOfMemory();

    void* block_ = nullptr;
    bool ranOut_ = false;
    std::new_handler previous_ = nullptr;
};

// How many JSON values the text holds, counting no further than limit + 1; the text is not
// kept, so counting needs almost no memory. A text that does not parse counts what came
// before the error.
size_t CountJsonValues(std::string_view text, size_t limit = MaxFileValues);

}  // namespace engine::storage
