#pragma once
// Painted pictures kept by what they show. A painter's key is its size and every stroke it was
// given, in order, so two painters that would paint the same pixels share one texture (and the
// front end one upload of it), whichever screen asks and however often; a picture that differs
// in anything (a size, a radius, a colour, a stroke more) has another key and is painted anew.
//
// Textures handed out are shared: nobody changes their pixels. The cache keeps the pictures
// asked for most recently, within a budget of bytes (pixels and keys); one it lets go stays
// alive for as long as a screen holds it (shared ownership) and is painted again when asked for
// after that. It lives for the whole process, across scene loads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace art {

struct PaintKey {
    int width = 0, height = 0, supersample = 0;
    std::vector<uint32_t> strokes;
    size_t hash = 0;  // of all the above; PaintKey::Make fills it

    static PaintKey Make(int width, int height, int supersample, std::vector<uint32_t> strokes);
    bool operator==(const PaintKey& o) const {
        return hash == o.hash && width == o.width && height == o.height && supersample == o.supersample && strokes == o.strokes;
    }
};

class PaintCache {
public:
    // Room for every picture a whole session asks for, with a margin: two zones of play ask for
    // about 220 distinct ones, 32 MB together.
    static constexpr size_t DefaultBudgetBytes = size_t(48) << 20;

    struct Stats {
        size_t pictures = 0;  // kept now
        size_t bytes = 0;     // their pixels and keys
        size_t budget = 0;
        uint64_t hits = 0, misses = 0;  // since the process started
    };

    static PaintCache& Instance();

    // The texture kept for key, or the one paint makes, which is kept from then on.
    engine::TextureRef Get(PaintKey key, const std::function<engine::TextureRef()>& paint);

    Stats GetStats() const;
    // Lets go of the pictures asked for least recently until the rest fit.
    void SetBudget(size_t bytes);
    void Clear();

private:
    PaintCache();
    ~PaintCache();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace art
