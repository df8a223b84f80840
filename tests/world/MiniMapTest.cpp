// A zone's mini-map: each stage's marker against the stage being played, and the map slid so
// that stage sits in the middle of the view.
#include <ostream>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "art/QuestArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "world/quest/MiniMapLoader.h"

namespace questtest {
namespace {

class MiniMapTest : public QuestFixture {
protected:
    static constexpr float ViewWidth = 500;
    void SetUp() override {
        QuestFixture::SetUp();
        engine::DeferredAwake deferred;
        engine::Object* canvas = engine::Object::Create("Canvas");
        engine::ui::Place(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        canvas->AddComponent<engine::Canvas>();
        engine::Object* view = engine::ui::CreateRect("View", canvas, {0.5f, 0.5f}, {0, 0}, {ViewWidth, 100});
        scroll = view->AddComponent<engine::ScrollRect>();
        loader = view->AddComponent<W::MiniMapLoader>();
        loader->_scrollRect = engine::Handle<engine::ScrollRect>(scroll);
    }
    // What each stage's marker shows: 'A' active, 'C' cleared, '.' neither.
    std::string Marks(const W::MiniMapUI& map) const {
        std::vector<char> marks(map.Points().size(), '?');
        for (const auto& h : map.Points()) {
            W::MiniMapPointUI* p = h.Get();
            const int stage = std::stoi(p->GetObject().Parent()->Name());
            const bool active = p->_activeImage.Get()->ActiveSelf(), clear = p->_clearImage.Get()->ActiveSelf();
            marks.at(stage - 1) = active && !clear ? 'A' : clear && !active ? 'C' : !active && !clear ? '.' : '!';
        }
        return std::string(marks.begin(), marks.end());
    }
    float StageX(const W::MiniMapUI& map, int stage) const {
        return map.GetObject().FindChild(std::to_string(stage))->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
    }
    float MapX(const W::MiniMapUI& map) const {
        return map.GetObject().GetComponent<engine::RectTransform>()->AnchoredPosition().x;
    }
    engine::ScrollRect* scroll = nullptr;
    W::MiniMapLoader* loader = nullptr;
};

struct MarkerCase {
    int zone, stage;
    const char* marks;  // stages 1..3 of the fixture's zones
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.zone << "-" << c.stage; }

class MiniMapMarkers : public MiniMapTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MiniMapMarkers, EachStageShowsWhereThePartyIs) {
    const MarkerCase& c = GetParam();
    W::MiniMapUI* map = loader->Load(c.zone, c.stage);
    ASSERT_NE(map, nullptr);
    harness->Step();
    EXPECT_EQ(Marks(*map), c.marks);
    EXPECT_EQ(scroll->content.Get(), map->GetObject().GetComponent<engine::RectTransform>());
    // The stage being played sits in the middle of the view.
    EXPECT_NEAR(MapX(*map) + StageX(*map, c.stage), ViewWidth / 2, 1e-3f);
    const std::string label = std::to_string(c.zone) + "-2";
    EXPECT_EQ(map->GetObject().FindChild("2")->GetComponentInChildren<engine::Text>()->text, label);
}

INSTANTIATE_TEST_SUITE_P(Positions, MiniMapMarkers,
                         ::testing::Values(MarkerCase{1, 1, "A.."}, MarkerCase{1, 2, "CA."}, MarkerCase{2, 3, "CCA"}));

TEST_F(MiniMapTest, TheMarkersOfAZoneOfThirtyStages) {
    // The shipped tables' zones have 30 stages: at stage 5 of zone 2 the four before it are
    // cleared, the fifth is lit and the rest show neither.
    Pellmora::MasterResources::SetTextSource(nullptr);
    Pellmora::MasterManager::Instance().LoadMasters();
    W::MiniMapUI* map = loader->Load(2, 5);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Marks(*map), "CCCCA" + std::string(25, '.'));
}

TEST_F(MiniMapTest, AStageOffTheMapLeavesItWhereItIs) {
    W::MiniMapUI* map = loader->Load(1, 1);
    const float x = MapX(*map);
    map->Init(1, 99, ViewWidth);
    EXPECT_EQ(MapX(*map), x);
    EXPECT_EQ(Marks(*map), "CCC");
    // A zone without stages has no map, and says so.
    EXPECT_EQ(loader->Load(7, 1), nullptr);
    EXPECT_TRUE(harness->Logs().Contains("no mini-map", engine::log::Level::Warning));
}

}  // namespace
}  // namespace questtest
