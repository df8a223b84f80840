// The team list's cells drawn through the headless front end: a minion and an equipment item of
// every rank each show as many stars as their rank, counted in the picture itself. With
// PELLMORA_ICON_SHOTS set to a folder, the rows are kept there as a PNG to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/LvEntity.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "shell/IconTemplates.h"
#include "team/TeamTestFixture.h"
#include "team/UIEquipIconBehaviour.h"
#include "team/UIMinionIconBehaviour.h"
#include "team/UnitIconCells.h"
#include "ui/UiTestSupport.h"

namespace {

using namespace Pellmora;
using namespace Pellmora::Team;

constexpr float Cell = IconTemplates::IconSize;
constexpr float Left = 6, Gap = 106, Scale = 0.85f;

// The runs of star-yellow pixels along a row of the picture, between x0 and x1.
int StarRuns(SDL_Surface* s, int y, int x0, int x1) {
    int runs = 0;
    bool in = false;
    for (int x = x0; x < x1; ++x) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        // The stars' fill; rank-5 frames are orange and darker down where the stars sit.
        const bool star = p[0] > 235 && std::abs(p[1] - 224) < 14 && std::abs(p[2] - 102) < 24;
        if (star && !in) ++runs;
        in = star;
    }
    return runs;
}

class UnitCellsShotTest : public teamtest::TeamTest {};

TEST_F(UnitCellsShotTest, EveryRankShowsAsManyStarsAsItIs) {
    platform::SdlFrontEnd frontEnd;
    ASSERT_TRUE(frontEnd.Init(true)) << frontEnd.StartError();
    engine::Object::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color::FromRgb(0x2A3350);
    engine::Object* canvas = uitest::MakeCanvas("List");
    // Two rows of five cells, as a list of minions and one of equipment.
    struct Row {
        float y;  // the cells' centre, from the bottom of the screen
        bool minion;
    };
    const Row rows[] = {{700, true}, {480, false}};
    for (const Row& row : rows)
        for (int rank = 1; rank <= IconTemplates::RankCount; ++rank) {
            auto entity = std::make_shared<SaveData::LvEntity>("own" + std::to_string(rank), row.minion ? 200001 : 300001, 3, rank);
            engine::Object* cell = nullptr;
            if (row.minion) {
                UIMinionIconBehaviour* m = UnitIconCells::BuildMinionCell(canvas, "Minion" + std::to_string(rank));
                m->ChangeIconFromEntity(entity);
                cell = &m->GetObject();
            } else {
                UIEquipIconBehaviour* e = UnitIconCells::BuildEquipCell(canvas, "Equip" + std::to_string(rank));
                e->EnsureBound();
                e->Icon.Get()->Init(entity->id, entity->rank, entity->lv);
                cell = &e->GetObject();
            }
            auto* rt = cell->GetComponent<engine::RectTransform>();
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->anchoredPosition = {Left + Cell * Scale / 2 + (rank - 1) * Gap, row.y};
            cell->GetTransform().SetLocalScale({Scale, Scale, 1});
        }
    harness.Step(2);
    frontEnd.Draw();
    const std::string path = ::testing::TempDir() + "/unit_cells.png";
    ASSERT_TRUE(frontEnd.SaveScreenshot(path));
    if (const char* dir = std::getenv("PELLMORA_ICON_SHOTS")) {
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(path, std::filesystem::path(dir) / "unit_cells.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);

    for (const Row& row : rows)
        for (int rank = 1; rank <= IconTemplates::RankCount; ++rank) {
            engine::Object* cell = canvas->FindChild((row.minion ? "Minion" : "Equip") + std::to_string(rank));
            ASSERT_NE(cell, nullptr);
            auto* icon = row.minion ? static_cast<IconBase*>(cell->GetComponentInChildren<CharacterIcon>())
                                    : static_cast<IconBase*>(cell->GetComponentInChildren<CommonIcon>());
            ASSERT_NE(icon, nullptr);
            // Along the line through the stars' centres, in picture rows (y down).
            const engine::Rect r = icon->_rankStars[0]->GetRectTransform().WorldRect();
            const int y = rgba->h - 1 - static_cast<int>(r.y + r.height / 2);
            const engine::Rect whole = icon->GetObject().GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_EQ(StarRuns(rgba, y, static_cast<int>(whole.x), static_cast<int>(whole.XMax())), rank)
                << (row.minion ? "minion" : "equipment") << " of rank " << rank;
        }
    SDL_FreeSurface(rgba);
    std::remove(path.c_str());
    frontEnd.Shutdown();
}

}  // namespace
