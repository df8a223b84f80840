#pragma once
// Edit mode on the battlefield, headless over the small fixture tables: the field with its
// nine places and defenders, edit mode's scene content, and the world's dialog factory on a
// HUD canvas. Taps go through the engine's input at the on-screen place of a control, or of a
// defender place projected through the battlefield camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/LvEntity.h"
#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "sdk/FakeServices.h"
#include "support/Harness.h"
#include "world/WorldDialogFactory.h"
#include "world/towerdefense/BattleArenaContent.h"
#include "world/towerdefense/domain/TowerDefenseModel.h"
#include "world/towerdefense/presentation/ObjectPoolService.h"
#include "world/towerdefense/ui/EditModeSceneContent.h"
#include "PointerInput.h"

namespace edittest {

namespace TD = Pellmora::World::TowerDefense;
namespace UI = Pellmora::World::TowerDefense::UI;
namespace SaveData = Pellmora::SaveData;
using Pellmora::UserResourceType;
using SaveData::LvEntity;
using SaveData::LvEntityPtr;

inline LvEntityPtr Minion(const std::string& ownId, uint64_t id, int32_t lv, int32_t rank = 1) {
    return std::make_shared<LvEntity>(ownId, id, lv, rank);
}

class EditModeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SaveData::ResetForTests();
        harness = std::make_unique<test::Harness>(7);
        fakes = sdk::FakeServices::Install();
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        Pellmora::MasterManager::Instance().LoadMasters();
        SaveData::Initialize();
        SaveData::Team::SetHeroLv(1);
        SetCoins(0, 0);
    }
    void TearDown() override {
        engine::Input::FeedReleaseAll();
        harness.reset();
        SaveData::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
    }

    // Owned minions, those with a slot placed there (-1: owned only).
    void Own(const LvEntityPtr& minion, int32_t slot = -1) {
        SaveData::Team::AddPossessionMinion(minion);
        if (slot >= 0) SaveData::Team::SetPlaceMinion(slot, minion);
    }
    static void SetCoins(int32_t coins, int32_t material) {
        SaveData::SetUserResource(UserResourceType::Coin, coins);
        SaveData::SetUserResource(UserResourceType::CharacterExp, material);
    }
    static int32_t Coins() { return SaveData::GetUserResource(UserResourceType::Coin); }

    // Builds the field, its defenders from the saved team, and edit mode over it.
    void Build() {
        {
            engine::DeferredAwake deferred;
            pools = std::make_shared<TD::Infrastructure::ObjectPoolService>();
            field = TD::BattleArenaContent::BuildField(pools);
            edit = UI::BuildEditModeContent(field.camera, field.view->defenderPlaces);
            auto* hud = engine::Object::Create("Hud");
            hud->AddComponent<engine::RectTransform>()->Stretch();
            hud->AddComponent<engine::Canvas>()->sortingOrder = 10;
            factory = Pellmora::World::BuildWorldDialogFactory(engine::ui::CreateStretched("Dialogs", hud));
        }
        field.view->Initialize();
        harness->Step(2);
        PlaceDefenders();
    }
    void PlaceDefenders() {
        model.UpdateDefenderEntities();
        field.view->UpdateDefenders(model.DefenderEntities());
        harness->Step(2);
    }

    // The battle's side of the edit states, as far as these tests need it: place taps go to
    // the mode shown, and what the mode asks for is recorded.
    template <class Mode>
    void Listen(Mode* mode) {
        edit.rayTargetClickHandler->OnRayTargetClickAsObservable()
            .Subscribe([this, mode](const UI::PlaceTap& t) {
                taps.push_back(t);
                if (mode->GetObject().ActiveSelf()) mode->OnRayTargetClick(t.first, t.second);
            })
            .AddTo(mode->GetObject());
        mode->AddMinionAsObservable()
            .Subscribe([this](const UI::MinionChoice& c) {
                added.push_back(c);
                events.push_back("add " + c.second->ownId);
            })
            .AddTo(mode->GetObject());
        edit.minionList->OnClosedAsObservable().Subscribe([this] { events.push_back("closed"); }).AddTo(mode->GetObject());
    }
    void ShowRelocation() {
        edit.relocation->UpdateButtons(model.HeroEntity(), SaveData::Team::PlaceMinionList());
        edit.relocation->Show();
        harness->Step(2);
    }
    void ShowEnhance(int32_t minionIndex = -2) {
        if (minionIndex == -2) edit.enhance->Show();
        else edit.enhance->Show(minionIndex);
        harness->Step(2);
    }

    // ---- input, as the front end feeds it
    void TapAt(engine::Vec2 p) { worldtest::TapAt(*harness, p); }
    void Tap(const engine::Object& control) { worldtest::TapControl(*harness, control); }
    // Where the place shows on screen: its pad, raised to the middle of the unit on it.
    engine::Vec2 PlaceOnScreen(int32_t place) const {
        engine::Vec3 p = field.view->defenderPlaces[static_cast<size_t>(place)]->GetTransform().Position();
        p.y += 0.6f;
        engine::Vec3 s = field.camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    void TapPlace(int32_t place) { TapAt(PlaceOnScreen(place)); }
    // Holds the pointer down on the control for that long, then lets go.
    void Hold(const engine::Object& control, float seconds) {
        const engine::Vec2 at = engine::ui::ScreenCenterOf(control);
        engine::Input::FeedPointerDown(at);
        harness->RunSeconds(seconds);
        engine::Input::FeedPointerUp(at);
        harness->Step(2);
    }
    // The place whose collider a ray through this screen point hits, or -1.
    int32_t PlaceUnder(engine::Vec2 p) const {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(field.camera->ScreenPointToRay(p), hit, 100,
                                      static_cast<int>(engine::LayerMask::Bit(engine::Layers::DefenderPlace))))
            return -1;
        auto* target = hit.collider->GetObject().GetComponent<TD::Presentation::DefenderPlaceRayTarget>();
        return target ? target->index : -1;
    }

    UI::TargetButton* EnhanceButton(int32_t place) const {
        return edit.enhance->targetButtonGroup->AllTargetButtons()[static_cast<size_t>(place)].Get();
    }
    UI::TargetButton* RelocationButton(int32_t place) const {
        return edit.relocation->targetButtonGroup->AllTargetButtons()[static_cast<size_t>(place)].Get();
    }
    static std::string TextOf(const engine::Handle<engine::Text>& t) { return t.Get() ? t->GetText() : "<none>"; }

    std::unique_ptr<test::Harness> harness;
    sdk::FakeServices fakes;
    std::shared_ptr<TD::Infrastructure::ObjectPoolService> pools;
    TD::BattleArenaContent::Field field;
    UI::EditModeSceneObjects edit;
    Pellmora::World::WorldDialogFactory* factory = nullptr;
    TD::Domain::TowerDefenseModel model;
    std::vector<UI::PlaceTap> taps;
    std::vector<UI::MinionChoice> added;
    std::vector<std::string> events;
};

}  // namespace edittest
