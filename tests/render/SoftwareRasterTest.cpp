#include <gtest/gtest.h>

#include "engine/render/SoftwareRaster.h"

using namespace engine;

namespace {

ScreenTriangle Tri(Vec2 a, Vec2 b, Vec2 c, Rgba8 col) {
    ScreenTriangle t;
    t.p[0] = a;
    t.p[1] = b;
    t.p[2] = c;
    t.color = col;
    return t;
}

// A half-transparent quad split along its diagonal: a pixel filled by both halves would show
// brighter than one filled once, and one filled by neither stays black.
TEST(SoftwareRaster, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    PixelBuffer buf;
    buf.Resize(40, 40);
    std::fill(buf.pixels.begin(), buf.pixels.end(), Rgba8{0, 0, 0, 255});
    Rgba8 half{200, 200, 200, 128};
    std::vector<ScreenTriangle> tris = {Tri({3.3f, 2.7f}, {31.6f, 5.1f}, {8.2f, 35.9f}, half),
                                        Tri({31.6f, 5.1f}, {36.4f, 33.3f}, {8.2f, 35.9f}, half)};
    RasterizeTriangles(tris, buf, {0, 0, 40, 40});
    int once = 0;
    for (const Rgba8& p : buf.pixels) {
        EXPECT_TRUE(p.r == 0 || p.r == 100) << int(p.r);
        once += p.r == 100;
    }
    EXPECT_NEAR(once, 868, 15);  // the quad's area by the shoelace formula
}

TEST(SoftwareRaster, ClipsToTheViewportAndSurvivesDegenerateInput) {
    PixelBuffer buf;
    buf.Resize(20, 20);
    Rgba8 red{255, 0, 0, 255};
    std::vector<ScreenTriangle> tris = {Tri({-50, -50}, {70, -50}, {10, 90}, red),  // covers everything
                                        Tri({5, 5}, {5, 5}, {5, 5}, red),         // a point
                                        Tri({0, 1e30f}, {1e30f, 0}, {-1e30f, -1e30f}, red),
                                        Tri({0, std::nanf("")}, {3, 3}, {5, 9}, red)};
    RasterizeTriangles(tris, buf, {5, 5, 10, 10});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 5 && x < 15 && y >= 5 && y < 15;
            EXPECT_EQ(buf.pixels[y * 20 + x].r, inside ? 255 : 0) << x << "," << y;
        }
}

}  // namespace
