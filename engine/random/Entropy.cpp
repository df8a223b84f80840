/*
 * Supplies random bytes, integers and GUIDs, all drawn through FillEntropy. It reads the operating
 * system's source unless the shared Source holds a seeded generator, which then serves every
 * request in call order. A replay therefore needs the same seed and the same sequence of requests.
 */
#include "engine/random/Entropy.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace engine::random {
namespace {

struct Source {
    // Empty means the operating system's source is used.
    std::optional<Random> deterministic;
};

Source& S() {
    static Source s;
    return s;
}

bool ReadUrandom(unsigned char* p, size_t size) {
    std::FILE* f = std::fopen("/dev/urandom", "rb");
    if (!f) return false;
    const size_t got = std::fread(p, 1, size, f);
    std::fclose(f);
    return got == size;
}

}  // namespace

bool ReadOsRandom(void* buffer, size_t size) {
    auto* p = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::getrandom(p + done, size - done, 0);
        if (n < 0) {
            // A signal interrupted the call before it delivered bytes, so it is simply repeated;
            // any other error hands the unfilled remainder to /dev/urandom.
            if (errno == EINTR) continue;
            return ReadUrandom(p + done, size - done);
        }
        // getrandom may return fewer bytes than asked, so the loop continues after those already
        // written.
        done += static_cast<size_t>(n);
    }
    return true;
}

void FillEntropy(void* buffer, size_t size) {
    auto* p = static_cast<unsigned char*>(buffer);
    Source& s = S();
    if (!s.deterministic) {
        if (ReadOsRandom(p, size)) return;
        // Should never happen on Linux; a clock-seeded stream still keeps the game going.
        log::Error("The system's random source could not be read; using a clock-based seed");
        // The stream stays in place for later calls until SetEntropySeed replaces or clears it.
        s.deterministic.emplace(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    }
    for (size_t i = 0; i < size; i += 8) {
        const uint64_t v = s.deterministic->NextU64();
        // A 20-byte request copies 8, 8 and 4 bytes; the unused half of the last draw is dropped,
        // not kept for the next call.
        std::memcpy(p + i, &v, std::min<size_t>(8, size - i));
    }
}

uint32_t EntropyU32() {
    unsigned char b[4];
    FillEntropy(b, sizeof b);
    // Little-endian, whatever the machine.
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

uint64_t EntropyU64() {
    unsigned char b[8];
    FillEntropy(b, sizeof b);
    uint64_t v = 0;
    // Runs from the last byte down, so b[0] ends up in the lowest bits: bytes 1, 2 and six zeros
    // give 0x0201.
    for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
    return v;
}

void SetEntropySeed(std::optional<uint64_t> seed) {
    // Seeding again with the same value restarts the stream from its beginning.
    if (seed) S().deterministic.emplace(*seed ^ 0x5EED5EED5EED5EEDull);
    else S().deterministic.reset();
}

std::string NewGuid() {
    unsigned char b[16];
    FillEntropy(b, sizeof b);
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    // Keeps the low six bits and forces the top two to 10, so 0xFF becomes 0xBF.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += fmt::format("{:02x}", b[i]);
    }
    return out;
}

}  // namespace engine::random
