// The minion list and the join-position view.
#include <string>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "team/TeamUiKit.h"
#include "team/TeamViewBuilders.h"
#include "team/UnitIconCells.h"

namespace Pellmora::Team::TeamViewBuilders {

using namespace TeamUiKit;
using engine::Color;
using engine::Vec2;

namespace {

// A vertical scroll view over a grid of cells, three to a row; its content is returned.
engine::Object* CellGrid(engine::Object* parent, Vec2 size, Vec2 position) {
    // Builds two nested nodes: a fixed frame that clips and takes drags, and a content node inside
    // it that the grid fills and the scroll moves.
    auto* scrollObject = Node("Scroll", parent, size, position);
    scrollObject->AddComponent<engine::RectMask2D>();
    // Almost invisible, but it takes raycasts, so a drag that begins in a gap between cells still
    // has something to land on.
    engine::ui::AddImage(scrollObject, Color(0, 0, 0, 0.01f), true);
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content = Node("Content", scrollObject, {size.x, size.y}, {0, 0}, {0.5f, 1});
    auto* rect = content->GetComponent<engine::RectTransform>();
    // With the pivot on its top edge the content grows downwards when the fitter changes its
    // height, so the first row stays at the top of the frame.
    rect->pivot = {0.5f, 1};
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {UnitIconCells::CellWidth, UnitIconCells::CellHeight};
    grid->spacing = {12, 12};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding.top = 8;
    grid->padding.bottom = 8;
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    // Height follows the number of rows, so the size.y given above holds only until the first
    // layout. The width stays size.x, which must hold three cells and two gaps of 12.
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = rect;
    return content;
}

}  // namespace

// Opens the file-local grid to the other view builders, so their lists get the same cells and
// spacing.
engine::Object* BuildCellGrid(engine::Object* parent, Vec2 size, Vec2 position) { return CellGrid(parent, size, position); }

// Builds the view with an empty list and records it in the facade. It is left active;
// BuildTeamScene switches it off with the other views.
UIMinionEditBehaviour* BuildMinionEditView(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* view = Stretch("MinionEdit", canvas);
    auto* ui = view->AddComponent<UIMinionEditBehaviour>();
    TitleRibbon(view, "MINIONS", Palette::Green1, Palette::Green2);
    ui->ButtonBack = BackButton(view);

    auto* panel = Node("ListPanel", view, {516, 700}, {0, -24});
    PanelImage(panel, {516, 700}, 26, Palette::Night1, Palette::Night2, Palette::NightLip);
    Label(panel, "Hint", "Tap a minion to level it up or place it.", 18, {480, 28}, {0, 326}, Color::FromRgb(0xC8D0FF),
          false);
    // Centred 16 below the panel's middle, the 630 high scroll runs from 299 down to -331. That
    // keeps it under the hint, whose lower edge is at 312, and inside the panel, which ends at
    // -350.
    engine::Object* content = CellGrid(panel, {496, 630}, {0, -16});
    // The list component sits on the content, the same object as the grid, so cells it parents to
    // its own object are laid out by that grid.
    ui->PossessionMinionsList = content->AddComponent<UIMinionItemListBehaviour>();
    ui->MergeButton = TextButton(view, "MergeButton", "MERGE", {280, 70}, {0, -420}, Palette::Purple1, Palette::Purple2,
                                 Palette::PurpleLip);
    facade.MinionEdit = ui;
    return ui;
}

// Builds the places at the top, the joining minion's card below them and the flying copy last. The
// view itself is left active, while the card and the copy start hidden.
UIMinionSelectJoinPosBehaviour* BuildJoinPositionView(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* view = Stretch("MinionSelectJoinPos", canvas);
    auto* ui = view->AddComponent<UIMinionSelectJoinPosBehaviour>();
    TitleRibbon(view, "DEFENDERS", Palette::Blue1, Palette::Blue2);
    ui->BackButton = BackButton(view, "BackButton");

    // The trailing underscore is needed because union is a C++ keyword.
    auto* union_ = Node("Union", view, {520, 340}, {0, 150});
    PanelImage(union_, {520, 340}, 26, Palette::Night1, Palette::Night2, Palette::NightLip);
    Label(union_, "Caption", "Tap the place for your minion", 20, {480, 28}, {0, 146}, Color::FromRgb(0xE0E7FF));
    auto* powerPill = Node("TotalPower", union_, {260, 44}, {0, -140});
    PanelImage(powerPill, {260, 44}, 20, Color(0.1f, 0.12f, 0.3f, 0.9f), Color(0.06f, 0.07f, 0.2f, 0.9f),
               Color(0, 0, 0, 0.3f));
    Label(powerPill, "Caption", "POWER", 16, {80, 36}, {-80, 1}, Palette::Gold1);
    ui->TextMeshTotalPower = Label(powerPill, "Value", "0", 24, {150, 36}, {40, 1}, Color::White(), true,
                                   engine::TextAnchor::MiddleLeft);
    // Both lists grow by one entry per pass, so entry i of ShakeAppeal and entry i of
    // MinionsOfUnion belong to the same place. Keep the two push_back calls in step.
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, 126 apart for plates 110 wide. Place 0 is at (-189, 62), and place 5
        // is column 1 of the lower row: -189 + 126 = -63, so (-63, -62).
        const Vec2 at{-189.f + 126.f * static_cast<float>(i % 4), i < 4 ? 62.f : -62.f};
        auto* wiggle = Node("Place" + std::to_string(i), union_, {110, 120}, at);
        PanelImage(wiggle, {110, 120}, 18, Color::FromRgb(0x5C67C9), Color::FromRgb(0x4A55B5), Color::FromRgb(0x2A3285));
        // The shake sits on the plate, the parent of the cell, so whatever moves the plate carries
        // its minion along.
        ui->ShakeAppeal.push_back(wiggle->AddComponent<UIShakeAppealBehaviour>());
        UIMinionIconBehaviour* cell = UnitIconCells::BuildMinionCell(wiggle, "Minion");
        // The cell's own ground is made fully transparent so that the plate shows through as the
        // ground of the place.
        if (auto* ground = cell->GetObject().GetComponent<engine::Image>()) ground->SetColor(Color(0, 0, 0, 0));
        cell->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
        ui->MinionsOfUnion.push_back(cell);
    }

    auto* choice = Node("ChoiceRoot", view, {516, 250}, {0, -220});
    PanelImage(choice, {516, 250}, 26, Palette::Paper1, Palette::Paper2, Palette::PaperLip);
    Label(choice, "Caption", "JOINING", 20, {200, 28}, {0, 100}, Palette::Brown);
    ui->ChoiceRoot = choice;
    UIMinionIconBehaviour* rest = UnitIconCells::BuildMinionCell(choice, "ChoiceIcon");
    // The same -14 is handed over as MoveStartPosOffsetY below; change the two together.
    rest->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0, -14};
    rest->GetTransform().SetLocalScale({0.8f, 0.8f, 1});
    ui->ChoiceIcon = rest;
    ui->TextChoiceMinionLv = Label(choice, "Lv", "Lv.1", 32, {150, 44}, {-170, 10}, Palette::Ink);
    Label(choice, "PowerCaption", "POWER", 18, {150, 26}, {170, 36}, Palette::Brown);
    ui->TextChoiceMinionPower = Label(choice, "Power", "0", 30, {150, 40}, {170, 6}, Palette::Orange);
    ui->CancelButton = TextButton(choice, "CancelButton", "CANCEL", {150, 52}, {170, -70}, Palette::Red1, Palette::Red2,
                                  Palette::RedLip);
    // The copy that flies to the chosen place, drawn over everything of the view.
    UIMinionIconBehaviour* mover = UnitIconCells::BuildMinionCell(view, "ChoiceIconForMove");
    // The same scale as the resting icon, so the copy has its size when it takes over.
    mover->GetTransform().SetLocalScale({0.8f, 0.8f, 1});
    mover->GetObject().SetActive(false);
    ui->ChoiceIconForMove = mover;
    ui->MoveStartPosOffsetY = -14;
    choice->SetActive(false);
    facade.MinionSelectJoinPos = ui;
    return ui;
}

}  // namespace Pellmora::Team::TeamViewBuilders
