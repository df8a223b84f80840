/*
 * Checks the camera's conversions between world, screen and viewport, then the projector that
 * turns renderers into sorted screen triangles. The parameterised tests run the same round trips
 * over several camera setups, while the plain ones pin down concrete pixels, the choice of main
 * camera and material copies. The projection tests share a camera at z = -10 looking along +Z,
 * fill the scene with boxes and inspect the triangle list without rasterising it. An Engine is
 * constructed ahead of the first object in each test, and objects are made through static calls
 * that are not handed that engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/SceneProjector.h"
#include "support/VecAsserts.h"

using namespace engine;

namespace {

using test::ExpectNear;

// One camera setup. The name becomes the test's suffix, so it must be unique and hold only
// letters, digits or underscores. The viewport is a fraction of the target: x, y, width, height.
struct CameraCase {
    const char* name;
    bool ortho;
    Vec3 position;
    Vec3 euler;
    Rect viewport;
};

// Builds the camera afresh from the current parameter, so one test body covers both projections,
// turned and rolled views, and partial viewports.
class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {
protected:
    Engine engine;
    Camera* MakeCamera() {
        const CameraCase& c = GetParam();
        Object* o = Object::Create("Cam");
        o->GetTransform().SetPosition(c.position);
        o->GetTransform().SetEulerAngles(c.euler);
        auto* cam = o->AddComponent<Camera>();
        cam->orthographic = c.ortho;
        cam->orthographicSize = 4;
        cam->fieldOfView = 50;
        cam->rect = c.viewport;
        return cam;
    }
};

TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
    Camera* cam = MakeCamera();
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -0.7f, 2}, {-2, 3, 6}, {0.2f, 0.1f, 20}};
    for (Vec3 p : points) {
        // The z of a screen point is its distance ahead of the camera. It has to be passed back,
        // since x and y alone describe a whole line of world points.
        Vec3 s = cam->WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0) << "point should be in front of the camera";
        ExpectNear(cam->ScreenToWorldPoint(s), p);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
    }
}

TEST_P(CameraRoundTrip, ScreenRayPassesThroughTheWorldPoint) {
    Camera* cam = MakeCamera();
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -0.7f, 2}, {-2, 3, 6}};
    for (Vec3 p : points) {
        Vec3 s = cam->WorldToScreenPoint(p);
        // The depth is dropped on purpose: the ray must be recovered from the pixel alone.
        Ray ray = cam->ScreenPointToRay(Vec2{s.x, s.y});
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-4f);
        // The point lies on the ray: its distance from the line is zero and it is ahead.
        Vec3 toP = p - ray.origin;
        // With a unit direction, this dot product is the distance along the ray to the spot
        // nearest p. GetPoint(along) therefore equals p only if the ray really passes through it,
        // and a positive value means p is ahead of the origin.
        float along = Vec3::Dot(toP, ray.direction);
        EXPECT_GT(along, 0);
        ExpectNear(ray.GetPoint(along), p, 2e-3f);
        // The ray starts on the near plane.
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
    }
}

// The partial viewports catch conversions that ignore the offset or scale of the rect, and the 30
// degree roll catches ones that assume the camera's up is the world's up.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(CameraCase{"PerspectiveFromBehind", false, {0, 2, -10}, {10, 0, 0}, {0, 0, 1, 1}},
                      CameraCase{"PerspectiveTurned", false, {4, 6, -6}, {35, -30, 0}, {0, 0, 1, 1}},
                      CameraCase{"PerspectiveHalfViewport", false, {0, 1, -8}, {0, 5, 0}, {0.5f, 0, 0.5f, 0.5f}},
                      CameraCase{"Orthographic", true, {0, 8, -8}, {45, 0, 0}, {0, 0, 1, 1}},
                      CameraCase{"OrthographicRolled", true, {1, 2, -5}, {0, 0, 30}, {0.25f, 0.25f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenPointsAreFromTheBottomLeftInPixels) {
    Engine engine;
    Object* o = Object::Create("Cam");
    o->GetTransform().SetPosition({0, 0, -10});
    auto* cam = o->AddComponent<Camera>();
    // With no target texture the screen is 540 by 960, so a point straight ahead lands on 270,
    // 480. Its z is 10, the distance from the camera at -10 to the origin.
    Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 480);  // up is up on screen
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 270);  // right is right
    // The middle of the screen looks straight ahead.
    Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
}

TEST(Camera, TargetTextureSetsThePixelSize) {
    Engine engine;
    auto* cam = Object::Create("Cam")->AddComponent<Camera>();
    EXPECT_EQ(cam->PixelWidth(), 540);
    // From here the size comes from the texture instead of the screen, and the aspect follows: 512
    // / 256 = 2.
    cam->targetTexture = std::make_shared<RenderTexture>(512, 256);
    EXPECT_EQ(cam->PixelWidth(), 512);
    EXPECT_EQ(cam->PixelHeight(), 256);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.f);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    Engine engine;
    Object* a = Object::Create("A");
    // A is created first and has the higher depth, so neither creation order nor depth can make B
    // the main camera; only the tag does.
    a->AddComponent<Camera>()->depth = 5;
    Object* b = Object::Create("B");
    b->SetTag("MainCamera");
    auto* main = b->AddComponent<Camera>();
    main->depth = -1;
    EXPECT_EQ(Camera::Main(), main);
    ASSERT_EQ(Camera::AllCameras().size(), 2u);
    EXPECT_EQ(Camera::AllCameras().front(), main);  // lowest depth draws first
    // An inactive object takes its camera out of both lookups. A is still listed but has no tag,
    // so Main gives null rather than falling back to it.
    b->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

// The projector: what a camera sees becomes raster triangles, back to front.
class Projection : public ::testing::Test {
protected:
    Engine engine;
    Camera* cam = nullptr;
    void SetUp() override {
        Object* o = Object::Create("Cam");
        o->GetTransform().SetPosition({0, 0, -10});
        cam = o->AddComponent<Camera>();
    }
    // Each box gets its own mesh and material, so the colour can be used afterwards to tell whose
    // triangle is whose. The box is one unit wide, which puts its front face half a unit nearer
    // than pos.
    MeshRenderer* AddBox(Vec3 pos, int layer = 0, Color c = Color::White()) {
        Object* o = Object::Create("Box");
        o->SetLayer(layer);
        o->GetTransform().SetPosition(pos);
        return o->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box()), MakeMaterial(c));
    }
    // Calls the projector directly on whatever is registered now, with a new list each time, so a
    // test may change the scene and project again.
    std::vector<ScreenTriangle> Project() {
        std::vector<ScreenTriangle> out;
        ProjectScene(*cam, RenderService::Get().Renderers(), RenderService::Get().MainLight(), out);
        return out;
    }
};

TEST_F(Projection, HeadOnBoxShowsOnlyItsFrontFaceAroundTheCentre) {
    AddBox({0, 0, 0});
    auto tris = Project();
    ASSERT_EQ(tris.size(), 2u);  // the five other faces are turned away
    for (auto& t : tris)
        for (Vec2 p : t.p) {
            // The face is centred on the view axis, so all its corners are equally far from column
            // 270, and the first corner serves as the measure for the rest.
            EXPECT_NEAR(std::fabs(p.x - 270), std::fabs(tris[0].p[0].x - 270), 1.f);
            EXPECT_LT(std::fabs(p.y - 480), 60.f);
        }
}

TEST_F(Projection, SkipsBehindCameraAndLayersOffTheMask) {
    AddBox({0, 0, -20});                  // behind
    AddBox({0, 0, 0}, Layers::Model);     // masked out below
    cam->cullingMask = LayerMask::Everything & ~LayerMask::Bit(Layers::Model);
    EXPECT_TRUE(Project().empty());
    // Giving the layer back shows that the mask was what hid the second box; the one behind the
    // camera cannot account for the new triangles.
    cam->cullingMask |= LayerMask::Bit(Layers::Model);
    EXPECT_FALSE(Project().empty());
}

TEST_F(Projection, FarOnesComeFirstAndNearPlaneCutsCrossingFaces) {
    // With a turned camera, depth must be measured along the view and not along world Z. The red
    // box's centre is then about 14.4 ahead and the blue one's about 8.1.
    cam->GetTransform().SetEulerAngles({0, 20, 0});
    AddBox({1, 0, 5}, 0, Color(1, 0, 0));
    AddBox({-1, 0, -1}, 0, Color(0, 0, 1));
    auto tris = Project();
    ASSERT_FALSE(tris.empty());
    for (size_t i = 1; i < tris.size(); ++i) EXPECT_GE(tris[i - 1].depth, tris[i].depth);
    EXPECT_GT(tris.front().color.r, tris.front().color.b);  // the far red box first
    // A box around the near plane still gives finite triangles.
    AddBox({0, 0, -9.6f});
    for (auto& t : Project())
        for (Vec2 p : t.p) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(Projection, SortingOrderComesBeforeDepthAndDecalsStayInFront) {
    // A big ground quad whose faces' centres lie nearer than a box standing on it.
    Object* g = Object::Create("Ground");
    g->GetTransform().SetPosition({0, -0.5f, 0});
    auto* ground = g->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Plane({40, 40})), MakeMaterial(Color(0, 1, 0)));
    cam->GetTransform().SetPosition({0, 6, -10});
    cam->GetTransform().SetEulerAngles({30, 0, 0});
    AddBox({0, 0, 5}, 0, Color(1, 0, 0));
    // The lower sorting order draws first, whatever the depths say. Without it, ground triangles
    // with nearer centres would be painted over the box.
    ground->sortingOrder = -1;
    auto tris = Project();
    // Every ground face (green, however the near plane cut it) comes before every box face.
    size_t lastGround = 0, firstBox = tris.size();
    // Shading scales the channels, so a pure colour keeps its zeros and still names its owner.
    // firstBox starts at the list's size, meaning none found, which the assertion below rules out
    // before the two are compared.
    for (size_t i = 0; i < tris.size(); ++i) {
        if (tris[i].color.g > 0) lastGround = i;
        if (tris[i].color.r > 0) firstBox = std::min(firstBox, i);
    }
    ASSERT_LT(firstBox, tris.size());
    EXPECT_LT(lastGround, firstBox);
    // A decal just in front of the box's face but behind by centroid is lifted by its bias.
    Object* d = Object::Create("Decal");
    d->GetTransform().SetPosition({0, 0, 4.49f});
    auto* decal = d->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Quad({0.5f, 0.5f})), MakeMaterial(Color(0, 0, 1)));
    // By view depth, the upper half of the box's face has its centroid at about 15.47 and the
    // decal's nearer half at about 15.51, so the face would be painted over it. The bias brings
    // the decal to about 15.01.
    decal->depthBias = 0.5f;
    tris = Project();
    EXPECT_GT(tris.back().color.b, 0);
    EXPECT_EQ(tris.back().color.r, 0);
}

TEST_F(Projection, FacesTowardTheLightAreBrighter) {
    Object* sun = Object::Create("Sun");
    sun->GetTransform().SetEulerAngles({0, 0, 0});  // shines along +Z, straight at the box's front
    // Ambient is the share left to faces turned from the light: 255 * 0.2 = 51 for a white box,
    // under the limit of 60 below. Facing the light, the same face comes near 255.
    sun->AddComponent<DirectionalLight>()->ambient = 0.2f;
    AddBox({0, 0, 0});
    auto lit = Project();
    ASSERT_FALSE(lit.empty());
    sun->GetTransform().SetEulerAngles({0, 180, 0});  // now from behind the box
    auto dark = Project();
    ASSERT_FALSE(dark.empty());
    EXPECT_GT(lit[0].color.r, 240);
    EXPECT_LT(dark[0].color.r, 60);
}

TEST(Material, OwnCopyLeavesTheSharedOneAlone) {
    Engine engine;
    auto shared = MakeMaterial(Color(1, 0, 0));
    auto* a = Object::Create("A")->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box()), shared);
    auto* b = Object::Create("B")->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box()), shared);
    // Asking for Material() gives this renderer a private copy of the shared one before the colour
    // is changed, so b and the shared material stay red.
    a->Material()->SetColor("_BaseColor", Color(0, 1, 0));
    EXPECT_EQ(shared->GetColor(), Color(1, 0, 0));
    EXPECT_EQ(b->SharedMaterial(), shared);
    EXPECT_EQ(a->Material(), a->SharedMaterial());  // the copy is kept from then on
    // Emission adds only while its keyword is on.
    Material m(Color(0.2f, 0.2f, 0.2f));
    // Setting the colour alone changes nothing in the shade. Once the keyword is on, it is added
    // to the base: 0.2 + 0.5 = 0.7.
    m.SetColor("_EmissionColor", Color(0.5f, 0, 0));
    EXPECT_FLOAT_EQ(m.Shade(1).r, 0.2f);
    m.EnableKeyword("_EMISSION");
    EXPECT_FLOAT_EQ(m.Shade(1).r, 0.7f);
}

}  // namespace
