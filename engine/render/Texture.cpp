/*
 * Implements the CPU pixel store, colour conversion and sprite creation; both texture kinds draw
 * their ids from one shared counter.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
uint8_t ToByte(float v) {
    // Clamping first keeps the cast within a byte; 0.5 then becomes 128.
    v = math::Clamp01(v);
    return static_cast<uint8_t>(v * 255.f + 0.5f);
}
}  // namespace

Rgba8 Rgba8::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Sizes below 1 become 1. The pixel count uses the corrected members, which must stay declared
// before pixels_.
Texture::Texture(int width, int height, std::string name)
    : id_(NextTextureId()),
      name_(std::move(name)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(static_cast<size_t>(width_) * height_) {}

Rgba8 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Rgba8 c) {
    // An ignored write leaves the version alone, so it triggers no new upload.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
    ++version_;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : id_(NextTextureId()), width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), depth_(depthBits) {}

std::shared_ptr<Sprite> Sprite::Create(TextureRef texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    // The texture's name and size must be read before the pointer is moved below.
    s->name = name.empty() && texture ? texture->Name() : std::move(name);
    if (texture) s->rect = Rect(0, 0, float(texture->Width()), float(texture->Height()));
    s->texture = std::move(texture);
    return s;
}

}  // namespace engine
