/*
 * Looks painted textures up by key under a mutex and drops the least recently requested ones when
 * the byte total passes the budget. A list keeps the entries in order of use and a hash index
 * holds iterators into it, so both change together, under the lock. Get searches, paints with the
 * lock released on a miss, then searches again before it inserts.
 */
#include "art/PaintCache.h"

#include <list>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace art {

PaintKey PaintKey::Make(int width, int height, int supersample, std::vector<uint32_t> strokes) {
    PaintKey k;
    k.width = width;
    k.height = height;
    k.supersample = supersample;
    k.strokes = std::move(strokes);
    const std::string_view bytes(reinterpret_cast<const char*>(k.strokes.data()), k.strokes.size() * sizeof(uint32_t));
    size_t h = std::hash<std::string_view>{}(bytes);
    // Multiplying after each xor makes the order count, so 20x10 and 10x20 with the same strokes
    // normally hash apart; operator== still settles equal hashes.
    for (int v : {width, height, supersample}) h = (h ^ size_t(uint32_t(v))) * 0x100000001b3ull;
    k.hash = h;
    return k;
}

namespace {

struct Entry {
    PaintKey key;
    engine::TextureRef texture;
    size_t bytes = 0;
};

size_t BytesOf(const PaintKey& key, const engine::Texture& texture) {
    return size_t(texture.Width()) * texture.Height() * sizeof(engine::Rgba8) + key.strokes.size() * sizeof(uint32_t) +
           sizeof(Entry);
}

}  // namespace

struct PaintCache::Impl {
    using List = std::list<Entry>;
    mutable std::mutex mutex;
    List recent;  // the most recently asked for first
    // List iterators survive splices and the removal of other entries, so reordering the list
    // needs no change here.
    std::unordered_multimap<size_t, List::iterator> byHash;
    size_t bytes = 0, budget = DefaultBudgetBytes;
    uint64_t hits = 0, misses = 0;

    List::iterator Find(const PaintKey& key) {
        auto [first, last] = byHash.equal_range(key.hash);
        for (auto it = first; it != last; ++it)
            if (it->second->key == key) return it->second;
        return recent.end();
    }
    void Erase(List::iterator entry) {
        // The index entry goes first, while the list node it points at still exists to give its
        // hash.
        auto [first, last] = byHash.equal_range(entry->key.hash);
        for (auto it = first; it != last; ++it)
            if (it->second == entry) {
                byHash.erase(it);
                break;
            }
        bytes -= entry->bytes;
        recent.erase(entry);
    }
    void Trim() {
        while (bytes > budget && !recent.empty()) Erase(std::prev(recent.end()));
    }
};

PaintCache::PaintCache() : impl_(std::make_unique<Impl>()) {}
PaintCache::~PaintCache() = default;

PaintCache& PaintCache::Instance() {
    static PaintCache cache;
    return cache;
}

engine::TextureRef PaintCache::Get(PaintKey key, const std::function<engine::TextureRef()>& paint) {
    Impl& m = *impl_;
    {
        std::lock_guard lock(m.mutex);
        if (auto it = m.Find(key); it != m.recent.end()) {
            ++m.hits;
            m.recent.splice(m.recent.begin(), m.recent, it);
            return it->texture;
        }
        ++m.misses;
    }
    // Painting takes long next to a look-up: other threads may look up meanwhile.
    engine::TextureRef texture = paint();
    // A null result is not kept, so the next request for this key paints again.
    if (!texture) return texture;
    std::lock_guard lock(m.mutex);
    // The texture kept first wins, so callers share it and this thread's copy is dropped.
    if (auto it = m.Find(key); it != m.recent.end()) return it->texture;  // painted by another thread meanwhile
    const size_t bytes = BytesOf(key, *texture);
    if (bytes > m.budget) return texture;  // too big to keep: the screen holding it owns it alone
    const size_t hash = key.hash;
    m.recent.push_front(Entry{std::move(key), texture, bytes});
    m.byHash.emplace(hash, m.recent.begin());
    m.bytes += bytes;
    // The new entry is at the front and fits alone, so it stays: with a budget of 100, adding 50
    // to an older 60 drops the 60.
    m.Trim();
    return texture;
}

PaintCache::Stats PaintCache::GetStats() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->recent.size(), impl_->bytes, impl_->budget, impl_->hits, impl_->misses};
}

void PaintCache::SetBudget(size_t bytes) {
    std::lock_guard lock(impl_->mutex);
    impl_->budget = bytes;
    impl_->Trim();
}

void PaintCache::Clear() {
    std::lock_guard lock(impl_->mutex);
    impl_->byHash.clear();
    impl_->recent.clear();
    impl_->bytes = 0;
}

}  // namespace art
