#pragma once
// The world screen with its battle presenter, built headless over the small tables (2 zones of
// 3 waves), with helpers that make the battle go one way or the other: defenders that cannot
// hurt anyone (the wave is lost) or attackers that fall as they enter (the wave is cleared).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "engine/input/Input.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/EventSystem.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"
#include "PointerInput.h"
#include "WorldSceneFixture.h"

namespace worldtest {

namespace TDP = Pellmora::World::TowerDefense::Presentation;

class PresenterFixture : public WorldSceneFixture {
protected:
    void TearDown() override {
        engine::Input::FeedReleaseAll();
        rigging.Clear();
        Pellmora::SaveData::Tutorial::ResetForTests();
        WorldSceneFixture::TearDown();
    }

    // A new world over a new save, for the next case of a table.
    void Fresh() {
        TearDown();
        dialogs.clear();
        created.clear();
        SetUp();
    }

    TDP::TowerDefensePresenter& P() { return *objects.presenter; }
    TDP::TowerDefenseView& View() { return *objects.presenter->towerDefenseView; }
    std::string State() { return P().CurrentStateName(); }

    // Builds the world at a saved position and steps until the battle has set itself up: the
    // state it is in then is the one it started in.
    void BuildAt(int zone, int wave) {
        Pellmora::SaveData::SetQuestZone(zone);
        Pellmora::SaveData::SetQuestStage(wave);
        {
            engine::DeferredAwake deferred;
            objects = W::BuildWorldScene();
        }
        ui = objects.worldUI;
        ui->OnCreateAsObservable()
            .Subscribe([this](const std::pair<W::WorldDialogType, W::DialogBase*>& c) {
                created.push_back(c.first);
                if (c.second) dialogs.emplace_back(c.second);
            })
            .AddTo(rigging);
        ASSERT_TRUE(harness->RunUntil([&] { return P().IsReady(); }, 600));
    }

    // A zone's first wave waits in relocation for the player's OK.
    void LeaveRelocation() {
        ASSERT_EQ(State(), "relocationState");
        objects.editMode.relocation->okButton.Get()->Press();
        ASSERT_EQ(State(), "playState");
    }
    // Builds at wave 1 of the zone and starts the wave.
    void PlayFirstWaveOf(int zone) {
        BuildAt(zone, 1);
        LeaveRelocation();
    }

    bool RunUntilState(const std::string& name, double seconds = 60) {
        return harness->RunUntil([&] { return State() == name; }, static_cast<int>(seconds * 60));
    }

    // ---- touches, as the front end feeds them
    void TapAt(engine::Vec2 p) { worldtest::TapAt(*harness, p); }
    void Tap(const engine::Object& control) { TapControl(*harness, control); }
    // A defender place where the battlefield camera shows it, at the middle of its unit.
    void TapPlace(int32_t place) {
        engine::Vec3 p = View().defenderPlaces[static_cast<size_t>(place)]->GetTransform().Position();
        p.y += 0.6f;
        const engine::Vec3 s = P().worldCamera->WorldToScreenPoint(p);
        TapAt({s.x, s.y});
    }

    // Every attacker falls the moment it enters (and those already in).
    void AttackersFall() {
        for (TDP::AttackerAgent* a : View().AttackerAgents()) a->ProcessTakeDamage(int64_t{1} << 40);
        View().OnSpawnAsObservable()
            .Subscribe([](TDP::AttackerAgent* a) { a->ProcessTakeDamage(int64_t{1} << 40); })
            .AddTo(rigging);
    }

    // The defenders hurt nobody, so the first attacker walks to the gate.
    void DefendersHarmless() {
        auto disarm = [this] {
            for (TDP::DefenderAgent* d : View().DefenderAgents()) {
                auto e = d->Entity();
                e.defaultStatus.atk = 0;
                d->SetEntity(e);
            }
        };
        disarm();
        P().Model().OnDefenderEntitiesUpdateAsObservable().Subscribe(disarm).AddTo(rigging);
    }

    // The newest dialog of that kind still on screen.
    template <class T>
    T* Dialog() {
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
            if (auto* d = dynamic_cast<T*>(it->Get()); d && !d->IsClosing()) return d;
        return nullptr;
    }

    engine::rx::CompositeDisposable rigging;
    std::vector<engine::Handle<W::DialogBase>> dialogs;
};

}  // namespace worldtest
