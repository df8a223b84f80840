/*
 * Holds back a block of memory during a big read and counts JSON values without building a
 * document. While a guard lives, the process-wide new handler is its static function, which finds
 * the guard through a file-level pointer. Counting is a SAX pass that the callbacks can stop
 * early.
 */
#include "engine/storage/ReadGuard.h"

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::storage {

namespace {
ReadGuard* active = nullptr;
}

// malloc gives null on failure without calling the new handler, so a missing reserve shows in
// Ready() instead of throwing.
ReadGuard::ReadGuard(size_t reserveBytes) : block_(std::malloc(reserveBytes)) {
    active = this;
    previous_ = std::set_new_handler(&ReadGuard::OnOutOfMemory);
}

ReadGuard::~ReadGuard() {
    std::set_new_handler(previous_);
    active = nullptr;
    std::free(block_);
}

void ReadGuard::OnOutOfMemory() {
    if (ReadGuard* guard = active) {
        guard->ranOut_ = true;
        std::free(guard->block_);
        // Nulled so that neither a second failure nor the destructor frees the block again.
        guard->block_ = nullptr;
    }
    // Returning would make operator new try again; throwing fails the allocation.
    throw std::bad_alloc();
}

namespace {

// Counts values as the reader meets them, building nothing.
struct ValueCounter {
    using Json = nlohmann::json;
    size_t count = 0;
    size_t limit;

    // With limit 3, the fourth value makes count 4 and returns false, which ends the parse.
    bool Value() { return ++count <= limit; }
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
    bool string(Json::string_t&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Value(); }
    bool key(Json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return Value(); }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

}  // namespace

size_t CountJsonValues(std::string_view text, size_t limit) {
    ValueCounter counter{0, limit};
    nlohmann::json::sax_parse(text.begin(), text.end(), &counter, nlohmann::json::input_format_t::json, false);
    return counter.count;
}

}  // namespace engine::storage
