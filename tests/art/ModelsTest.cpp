#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/ArtKit.h"
#include "art/HeroRig.h"
#include "art/Icons.h"
#include "art/Models.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Object;

int Triangles(Object& o, bool low = false) {
    int n = 0;
    for (auto* r : o.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::MeshRef& m = low && r->lowDetailMesh ? r->lowDetailMesh : r->mesh;
        if (m) n += int(m->TriangleCount());
    }
    return n;
}

TEST(Models, EveryKnownIdBuildsALeanModelOnTheDefaultLayer) {
    engine::Engine engine;
    for (uint64_t id : art::KnownModelIds()) {
        auto tpl = art::LoadModel("Model/" + std::to_string(id));
        ASSERT_TRUE(tpl) << id;
        Object* o = tpl->Instantiate();
        int tris = Triangles(*o), low = Triangles(*o, true);
        EXPECT_GT(low, 20) << id;
        // Sixty units on the battlefield must stay cheap for the software renderer.
        EXPECT_LT(low, 700) << id;
        EXPECT_LE(low, tris) << id;
        auto* look = o->GetComponent<art::ModelLook>();
        ASSERT_NE(look, nullptr) << id;
        EXPECT_EQ(look->id, id);
        std::printf("%llu %d %d\n", (unsigned long long)id, tris, low);
    }
}

}  // namespace
