/*
 * Checks how UI objects turn into pictures, at two levels. The UiDraw tests up to the sliced image
 * build canvases, step the engine once and read the flat list of 2D commands, whose order is the
 * drawing order, without starting a front end. The last two tests start the SDL front end, save a
 * screenshot and compare pixels. Rectangles are given with y up from the bottom-left, while
 * picture rows count down from the top, so the pixel checks turn y over.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/UiDrawList.h"

namespace {

using engine::Color;
using engine::DrawCommand2D;
using engine::Object;

// Makes a root object with a canvas on it. With overlay false the canvas belongs to the camera and
// is drawn before the overlay ones, whatever its order.
Object* Canvas(const char* name, int order, bool overlay = true) {
    Object* o = Object::Create(name);
    o->AddComponent<engine::RectTransform>();
    auto* c = o->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    c->renderMode = overlay ? engine::Canvas::RenderMode::ScreenSpaceOverlay : engine::Canvas::RenderMode::ScreenSpaceCamera;
    return o;
}

// A rectangle with its bottom-left corner at (x, y) of the screen.
Object* Box(const char* name, Object* parent, float x, float y, float w, float h) {
    Object* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With both anchors and the pivot at the bottom-left, sizeDelta is the plain size and
    // anchoredPosition the offset from the parent's corner. Nested boxes therefore add up: C2 at x
    // 30 inside C1 at x 20 starts at x 50 on the screen.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {x, y};
    return o;
}

// The image has no sprite, so it draws as a plain rectangle in its colour, which the tests then
// use to recognise its command. The image is returned for callers that go on to set a sprite or
// type.
engine::Image* Fill(Object* o, Color c) {
    auto* img = o->AddComponent<engine::Image>();
    img->color = c;
    return img;
}

// Gathers afresh on each call and returns its own vector, so an earlier result does not change
// when the scene does.
std::vector<DrawCommand2D> Collect() {
    engine::DrawList2D list;
    platform::CollectUi(list);
    return list.Commands();
}

TEST(UiDraw, CanvasesDrawCameraFirstThenBySortingOrderThenHierarchy) {
    engine::Engine engine;
    Object* top = Canvas("Top", 5);
    Object* under = Canvas("Under", 0);
    // Has the highest order of the three and must still come first, since camera canvases go
    // before overlays.
    Object* world = Canvas("World", 50, false);
    Fill(Box("A", top, 0, 0, 10, 10), Color(1, 0, 0));
    Fill(Box("B", under, 0, 0, 10, 10), Color(0, 1, 0));
    Object* first = Box("C1", under, 20, 0, 10, 10);
    Fill(first, Color(0, 0, 1));
    Fill(Box("C2", first, 30, 0, 10, 10), Color(1, 1, 0));  // a child draws over its parent
    Fill(Box("W", world, 0, 0, 10, 10), Color(0, 1, 1));
    engine.Step(1.f / 60);
    auto cmds = Collect();
    ASSERT_EQ(cmds.size(), 5u);
    // The order is W, B, C1, C2, A: the camera canvas, then the overlay of order 0 with parent
    // before child, then the overlay of order 5.
    const Color expected[] = {Color(0, 1, 1), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0), Color(1, 0, 0)};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(cmds[i].color, expected[i]) << i;
}

TEST(UiDraw, GroupsFadeHolesCutAndMasksClip) {
    engine::Engine engine;
    Object* canvas = Canvas("C", 0);
    // A dimming layer over the whole screen with a hole over (100..200, 300..400).
    Object* dim = Box("Dim", canvas, 0, 0, 540, 960);
    Fill(dim, Color(0, 0, 0, 0.5f));
    // The hole is a child of the dimming layer and cuts its parent, so the layer arrives as
    // several rectangles around the gap.
    Object* hole = Box("Hole", dim, 100, 300, 100, 100);
    hole->AddComponent<engine::CutoutMask>();
    Fill(hole, Color(1, 1, 1));  // the hole's own graphics are never drawn
    // A faded panel, and a clipped one.
    Object* panel = Box("Panel", canvas, 0, 0, 50, 50);
    panel->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    Fill(panel, Color(1, 0, 0, 1));
    Object* mask = Box("Mask", canvas, 300, 300, 40, 40);
    mask->AddComponent<engine::RectMask2D>();
    // The box is larger than its 40 by 40 mask, so without the clip it would spill over the edge.
    Fill(Box("Inside", mask, 0, 0, 100, 100), Color(0, 1, 0));
    engine.Step(1.f / 60);
    auto cmds = Collect();

    std::vector<engine::Rect> dimParts;
    for (auto& c : cmds)
        if (c.kind == DrawCommand2D::Kind::Rect && c.color == Color(0, 0, 0, 0.5f)) dimParts.push_back(c.rect);
    ASSERT_EQ(dimParts.size(), 4u);
    // The four parts must add up to 518400 - 10000 = 508400. A strip that is lost or too wide
    // changes the sum, and the point (150, 350) is the middle of the hole.
    float area = 0;
    for (auto& r : dimParts) {
        area += r.width * r.height;
        EXPECT_FALSE(r.Contains({150, 350})) << "the hole stays open";
    }
    EXPECT_FLOAT_EQ(area, 540.f * 960 - 100 * 100);
    for (auto& c : cmds) {
        if (c.kind == DrawCommand2D::Kind::Rect) {
            EXPECT_NE(c.color, Color(1, 1, 1)) << "the hole's own image is not drawn";
        }
    }

    // The checks in the loop run only when a matching command turns up. These flags make the test
    // fail when none does.
    bool faded = false, clipped = false;
    for (size_t i = 0; i < cmds.size(); ++i) {
        // The group's alpha multiplies the image's own: 1 * 0.5. The value 0.5 is exact in a
        // float, so comparing with == works.
        if (cmds[i].color == Color(1, 0, 0, 0.5f)) faded = true;
        if (cmds[i].kind == DrawCommand2D::Kind::PushClip) {
            EXPECT_EQ(cmds[i].rect, engine::Rect(300, 300, 40, 40));
            // Guards the two reads after it: a push must be followed by its content and a pop.
            ASSERT_LT(i + 2, cmds.size());
            EXPECT_EQ(cmds[i + 1].color, Color(0, 1, 0));
            EXPECT_EQ(cmds[i + 2].kind, DrawCommand2D::Kind::PopClip);
            clipped = true;
        }
    }
    EXPECT_TRUE(faded);
    EXPECT_TRUE(clipped);
}

TEST(UiDraw, HorizontalFillShowsTheFilledShareOfTheSprite) {
    engine::Engine engine;
    Object* canvas = Canvas("C", 0);
    auto* img = Fill(Box("Bar", canvas, 10, 10, 200, 20), Color::White());
    img->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(64, 8));
    img->type = engine::Image::Type::Filled;
    img->fillAmount = 0.25f;
    engine.Step(1.f / 60);
    auto cmds = Collect();
    ASSERT_EQ(cmds.size(), 1u);
    // A quarter of the 200 wide bar is 50. The texture share shrinks by the same factor, so the
    // sprite is cut off and not squeezed.
    EXPECT_FLOAT_EQ(cmds[0].rect.width, 50);
    EXPECT_FLOAT_EQ(cmds[0].uv.width, 0.25f);
    // No step follows this change, so the collecting must read the fill amount as it stands. An
    // empty bar gives no command at all, not one of width 0.
    img->fillAmount = 0;
    EXPECT_TRUE(Collect().empty());
}

TEST(UiDraw, SlicedImagesKeepTheirCorners) {
    engine::Engine engine;
    Object* canvas = Canvas("C", 0);
    auto* img = Fill(Box("Panel", canvas, 0, 0, 300, 100), Color::White());
    img->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(64, 64));
    img->sprite->border = {16, 16, 16, 16};
    img->type = engine::Image::Type::Sliced;
    engine.Step(1.f / 60);
    auto cmds = Collect();
    // Three columns by three rows. The pieces run left to right and bottom to top, so 0 is the
    // bottom-left corner, 4 the middle and 8 the top-right corner. The middle is 300 - 2 * 16 =
    // 268 wide and 100 - 2 * 16 = 68 high, and the last column starts at (64 - 16) / 64 = 0.75 of
    // the texture.
    ASSERT_EQ(cmds.size(), 9u);
    EXPECT_EQ(cmds[0].rect, engine::Rect(0, 0, 16, 16));      // bottom-left corner, unscaled
    EXPECT_EQ(cmds[4].rect, engine::Rect(16, 16, 268, 68));   // the middle stretches
    EXPECT_FLOAT_EQ(cmds[8].uv.x, 0.75f);                     // top-right corner's share
}

// Through the real renderer: UI at the bottom-left of the engine's screen ends up at the
// bottom-left of the picture, over what the camera drew, and a camera with a target texture
// shows up where a raw image shows it.
TEST(UiDraw, PixelsLandWhereTheEngineSaysAndRenderTexturesShow) {
    engine::Engine engine;
    platform::SdlFrontEnd fe;
    ASSERT_TRUE(fe.Init(true));
    Object* camObj = Object::Create("Cam");
    camObj->GetTransform().SetPosition({0, 0, -5});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->backgroundColor = Color(0, 0, 1);
    // A second camera draws a red box into a texture.
    auto target = std::make_shared<engine::RenderTexture>(64, 64);
    Object* boxCamObj = Object::Create("BoxCam");
    // The box and its camera stand at x 100, far outside what the first camera sees from x 0. The
    // red can therefore reach the picture only through the texture.
    boxCamObj->GetTransform().SetPosition({100, 0, -3});
    auto* boxCam = boxCamObj->AddComponent<engine::Camera>();
    boxCam->targetTexture = target;
    boxCam->backgroundColor = Color(0, 1, 0);
    Object* box = Object::Create("Box");
    box->GetTransform().SetPosition({100, 0, 0});
    auto mat = engine::MakeMaterial(Color(1, 0, 0));
    // Lighting would shade the red, and the pixel check below wants exactly 255, 0, 0.
    mat->SetUnlit(true);
    box->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Box()), mat);

    Object* canvas = Canvas("C", 0);
    Fill(Box("Corner", canvas, 0, 0, 40, 40), Color(1, 1, 1));
    // Covers x 400 to 500 and y 800 to 900, which are rows 60 to 160 of the picture. So (450, 110)
    // is its centre and (403, 63) lies just inside its top-left corner.
    auto* raw = Box("Picture", canvas, 400, 800, 100, 100)->AddComponent<engine::RawImage>();
    raw->renderTexture = target;
    engine.Step(1.f / 60);
    fe.Draw();
    fe.Draw();  // the render texture was made and filled on the first frame too; either works

    std::string path = ::testing::TempDir() + "/ui_pixels.png";
    ASSERT_TRUE(fe.SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    // Reads the surface directly and leaves alpha out. It must not be called after the surface is
    // freed.
    auto at = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(10, 950), (std::array<int, 3>{255, 255, 255}));  // the corner image, bottom-left
    EXPECT_EQ(at(270, 480), (std::array<int, 3>{0, 0, 255}));     // the camera's clear colour
    EXPECT_EQ(at(450, 110), (std::array<int, 3>{255, 0, 0}));     // the box, through the raw image
    EXPECT_EQ(at(403, 63), (std::array<int, 3>{0, 255, 0}));      // the texture camera's background
    SDL_FreeSurface(rgba);
    std::remove(path.c_str());
    fe.Shutdown();
}

// The two ways triangles reach the picture (our span filler without a GPU, SDL's geometry call
// with one) draw the same scene the same way up, with the same colours.
TEST(Raster, OwnFillerAndGeometryCallDrawTheSamePicture) {
    engine::Engine engine;
    platform::SdlFrontEnd fe;
    ASSERT_TRUE(fe.Init(true));
    Object* camObj = Object::Create("Cam");
    camObj->GetTransform().SetPosition({0, 1, -6});
    camObj->GetTransform().SetEulerAngles({10, 0, 0});
    camObj->AddComponent<engine::Camera>()->backgroundColor = Color(0.2f, 0.3f, 0.5f);
    for (int i = 0; i < 3; ++i) {
        Object* b = Object::Create("Box");
        b->GetTransform().SetPosition({-1.5f + i * 1.5f, i * 0.5f, i * 1.f});
        b->GetTransform().SetEulerAngles({0, 30.f * i, 0});
        // Each comparison turns into 0 or 1, so the spheres are red, green and blue in turn.
        b->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Sphere(0.6f)),
                                              engine::MakeMaterial(Color(i == 0, i == 1, i == 2)));
    }
    engine.Step(1.f / 60);
    // Draws the scene as it stands, with no engine step between the two shots, so only the way of
    // filling differs. The caller owns the returned surface and must free it; it is null when the
    // file could not be read or converted.
    auto shoot = [&](bool own) {
        fe.SetOwnRasterizer(own);
        fe.Draw();
        std::string path = ::testing::TempDir() + (own ? "/own.png" : "/sdl.png");
        EXPECT_TRUE(fe.SaveScreenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        std::remove(path.c_str());
        return rgba;
    };
    SDL_Surface* a = shoot(true);
    SDL_Surface* b = shoot(false);
    ASSERT_TRUE(a && b);
    int differ = 0, shapes = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
            const uint8_t* q = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
            int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            // The three channel differences are added up, and up to 12 in total passes as
            // rounding.
            if (d > 12) ++differ;
            // The background is about 51, 77, 128. Its blue is already near 128, which is why blue
            // needs a higher limit than red and green to count as a sphere.
            if (p[0] > 128 || p[1] > 128 || p[2] > 200) ++shapes;
        }
    EXPECT_GT(shapes, 5000);                 // the spheres are there
    // One pixel in a hundred: 5184 for a picture of 540 by 960.
    EXPECT_LT(differ, a->w * a->h / 100);    // and only edge pixels differ
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    fe.Shutdown();
}

}  // namespace
