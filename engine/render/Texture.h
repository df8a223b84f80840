#pragma once
// Pictures the engine hands to the front end: CPU-side RGBA textures (the art kit paints its
// icons into them), sprites that show a rectangle of a texture, and render textures that
// cameras draw into and raw images show. The front end uploads a texture once per version.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

// A rectangle in pixels or canvas units: x, y is the corner with the smallest coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr bool operator==(const Rect&) const = default;
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c);
};

// Every texture and render texture gets a process-wide id so the front end can cache what
// it uploaded for it.
uint64_t NextTextureId();

class Texture {
public:
    Texture(int width, int height, std::string name = {});
    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row-major from the top row, 4 bytes a pixel.
    const std::vector<Rgba8>& Pixels() const { return pixels_; }
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 c);
    std::vector<Rgba8>& MutablePixels() { ++version_; return pixels_; }
    // Bumped on every change, so a cached upload knows when it is stale.
    uint32_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    uint64_t id_;
    std::string name_;
    int width_, height_;
    std::vector<Rgba8> pixels_;
    uint32_t version_ = 1;
};
using TextureRef = std::shared_ptr<Texture>;

// A texture cameras can draw into. The pixels live in the front end; the engine only knows
// the size and id.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 16);
    uint64_t Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Depth() const { return depth_; }

private:
    uint64_t id_;
    int width_, height_, depth_;
};
using RenderTextureRef = std::shared_ptr<RenderTexture>;

// A rectangle of a texture, in pixels from the texture's top-left corner, with a pivot in
// 0..1 of the rectangle. Border (left, bottom, right, top in pixels) marks nine-slice edges.
struct Sprite {
    std::string name;
    TextureRef texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Vec4 border{};

    // A sprite showing the whole texture.
    static std::shared_ptr<Sprite> Create(TextureRef texture, std::string name = {});
    Vec2 Size() const { return {rect.width, rect.height}; }
};
using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace engine
