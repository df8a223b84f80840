#pragma once
// Unpredictable bits from the operating system's cryptographic source, for seeds and GUIDs.
// A headless run that must replay exactly can replace the source with a seeded stream.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine::random {

// Fills the buffer from getrandom (or /dev/urandom); false when neither could be read.
bool ReadOsRandom(void* buffer, size_t size);

// The entropy the game uses: the OS source, or, after SetEntropySeed, a deterministic stream.
void FillEntropy(void* buffer, size_t size);
uint32_t EntropyU32();
uint64_t EntropyU64();
// Makes FillEntropy deterministic from the seed (nullopt goes back to the OS source).
void SetEntropySeed(std::optional<uint64_t> seed);

// A new random GUID as text: 32 lower-case hexadecimal digits in groups 8-4-4-4-12 joined by
// hyphens, with the version-4 and variant bits set.
std::string NewGuid();

}  // namespace engine::random
