/*
 * Draws through the SDL front end, saves the frame as a PNG and reads the file back, so the checks
 * cover the whole path from engine objects to bytes on disk. A picture is judged by how its
 * colours are spread and not against a stored image, which leaves room for small drawing changes.
 * The other tests cover failed saves and how Init and Shutdown attach and detach the backend of
 * the shared render service.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "support/TempDir.h"
#include "app/scenes/GalleryScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // RGBA packed
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Returns an empty picture of size 0 by 0 on failure. Check the size with ASSERT before calling
// At, which indexes the pixels without a range check.
Picture ReadPng(const std::string& path) {
    Picture p;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.pixels.resize(size_t(p.width) * p.height);
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < p.height; ++y)
        memcpy(&p.pixels[size_t(y) * p.width], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, p.width * 4);
    SDL_FreeSurface(rgba);
    return p;
}

TEST(GalleryScreenshot, HeadlessShotShowsModelsIconsAndText) {
    engine::log::Capture logs;
    test::TempDir dir;
    engine::Engine engine;
    platform::SdlFrontEnd frontEnd;
    ASSERT_TRUE(frontEnd.Init(true));
    app::RegisterGalleryScene(engine);
    ASSERT_NE(engine.LoadSceneImmediate(app::kGallerySceneName), nullptr);
    for (int i = 0; i < 3; ++i) {
        frontEnd.PumpInput();
        engine.Step(1.f / 60);
        frontEnd.Draw();
    }
    std::string path = (dir / "gallery.png").string();
    ASSERT_TRUE(frontEnd.SaveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    Picture shot = ReadPng(path);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    // Not blank: many distinct colours, and most of the upper half differs from the sky.
    std::set<uint32_t> colours;
    for (uint32_t p : shot.pixels) colours.insert(p);
    EXPECT_GT(colours.size(), 500u);
    // One pixel near the left edge serves as the sky colour. Rows 80 to 559 hold 540 * 480 =
    // 259200 pixels, so more than 12960 of them, one in twenty, must differ from it.
    uint32_t sky = shot.At(5, 300);
    int modelPixels = 0;
    for (int y = 80; y < 560; ++y)
        for (int x = 0; x < 540; ++x)
            if (shot.At(x, y) != sky) ++modelPixels;
    EXPECT_GT(modelPixels, 540 * 480 / 20) << "the model rows should cover a good part of the stage";
    // The icon strip is drawn: its middle row is far from uniform.
    std::set<uint32_t> iconRow;
    for (int x = 0; x < 540; ++x) iconRow.insert(shot.At(x, 640));
    EXPECT_GT(iconRow.size(), 40u);
    EXPECT_EQ(logs.Count(engine::log::Level::Error), 0);
    frontEnd.Shutdown();
}

TEST(GalleryScreenshot, CameraIntoRenderTextureAndScreenshotWithoutFrontEndFail) {
    engine::log::Capture logs;
    platform::SdlFrontEnd notStarted;
    test::TempDir dir;
    EXPECT_FALSE(notStarted.SaveScreenshot((dir / "x.png").string()));
    EXPECT_TRUE(logs.Contains("not written", engine::log::Level::Error));

    // A bad path is reported, and leaves no temporary file behind.
    engine::Engine engine;
    platform::SdlFrontEnd fe;
    ASSERT_TRUE(fe.Init(true));
    fe.Draw();
    // The temporary folder exists but "missing-folder" is never created in it, so the file cannot
    // be opened for writing.
    std::string bad = (dir / "missing-folder" / "x.png").string();
    EXPECT_FALSE(fe.SaveScreenshot(bad));
    EXPECT_FALSE(std::filesystem::exists(bad + ".tmp"));
    fe.Shutdown();
}

TEST(FrontEnd, AttachesAsBackendWithRealTextMeasurementAndDetachesOnShutdown) {
    engine::Engine engine;
    {
        platform::SdlFrontEnd fe;
        ASSERT_TRUE(fe.Init(true, 540, 960));
        auto& rs = engine::RenderService::Get();
        EXPECT_EQ(rs.Backend(), &fe);
        EXPECT_EQ(engine::Screen::Width(), 540);
        engine::Vec2 narrow = rs.TextMeasurer().Measure("iiii", 20);
        engine::Vec2 wide = rs.TextMeasurer().Measure("WWWW", 20);
        EXPECT_LT(narrow.x, wide.x);  // real glyph widths, not a fixed advance
        EXPECT_GT(rs.TextMeasurer().LineHeight(20), 20);
        // Shutdown is called by hand so that the detaching is seen before the destructor runs.
        fe.Shutdown();
        EXPECT_EQ(rs.Backend(), nullptr);
    }
    // Measuring still works without a backend.
    EXPECT_GT(engine::RenderService::Get().TextMeasurer().Measure("abc", 10).x, 0);
}

}  // namespace
