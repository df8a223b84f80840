/*
 * Sets up a full but headless dialog environment for each test and offers helpers that play the
 * user, the clock and the ad service. The constructor wipes static state, loads the fixture tables
 * and then builds the canvas and factory; the destructor wipes the static state again so nothing
 * leaks into the next test. Tests make a dialog with Make, fill it while it hasn't started, then
 * run frames through the harness. Header signals and service calls are recorded for checking
 * afterwards.
 */
#pragma once
// The world dialogs over the small fixture tables: a headless engine with fake services, the
// save file in memory, and the world screen's dialog factory on an empty canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "data/UserResourceType.h"
#include "engine/core/Object.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "progression/EmeraldUtility.h"
#include "progression/HeaderSignal.h"
#include "sdk/FakeServices.h"
#include "sdk/ServiceSettings.h"
#include "shell/AdManager.h"
#include "support/Harness.h"
#include "world/WorldDialogFactory.h"

namespace worlddialogtest {

using Pellmora::MasterManager;
using Pellmora::World::DialogBase;
using Pellmora::World::WorldDialogFactory;
using Pellmora::World::WorldDialogType;
namespace SaveData = Pellmora::SaveData;
using Pellmora::UserResourceType;

class WorldDialogTest : public ::testing::Test {
protected:
    // The harness and the fake services are members, so they exist before this body runs. The text
    // source has to be set before LoadMasters, which reads the tables through it.
    WorldDialogTest() {
        SaveData::ResetForTests();
        Pellmora::AdManager::ResetForTests();
        sdk::SetSettings(sdk::ServiceSettings::Placeholders());
        Pellmora::EmeraldUtility::SetPrevEmerald(0);
        MasterManager::Instance().Clear();
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        MasterManager::Instance().LoadMasters();

        canvas = engine::Object::Create("Canvas");
        auto* rt = canvas->AddComponent<engine::RectTransform>();
        // Anchors from 0 to 1 on both axes stretch the rectangle with its parent, here and for the
        // dialog root below.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        canvas->AddComponent<engine::Canvas>();
        auto* dialogs = engine::Object::Create("Dialogs", canvas);
        auto* drt = dialogs->AddComponent<engine::RectTransform>();
        drt->anchorMin = {0, 0};
        drt->anchorMax = {1, 1};
        factory = Pellmora::World::BuildWorldDialogFactory(dialogs);

        // Only the type of each header signal is kept, in the order published. Tying the
        // subscription to the canvas ends it with the canvas, before the captured fixture is gone.
        engine::rx::MessageBroker::Default()
            .Receive<Pellmora::Header::HeaderSignal>()
            .Subscribe([this](const Pellmora::Header::HeaderSignal& s) { signals.push_back(s.Type); })
            .AddTo(*canvas);
    }
    // This body runs before the members are destroyed, so the engine and its objects still exist
    // while the static state is cleared.
    ~WorldDialogTest() override {
        Pellmora::AdManager::ResetForTests();
        SaveData::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        MasterManager::Instance().Clear();
    }

    template <class T>
    T* Make(WorldDialogType type) {
        // A null is reported as a failure but doesn't stop the test, since a function that returns
        // a value can't use the fatal ASSERT form.
        T* dialog = factory->Create<T>(type);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Opens the dialog: its start, then its opening clip to the end.
    void Open(DialogBase* dialog) {
        dialog->GetObject().SetActive(true);
        h.Step(30);
    }

    // A tap on the dialog's background, as the UI delivers it.
    static void TapBackground(DialogBase* dialog) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        engine::Graphic* bg = dialog->_bgScreen.Get();
        ASSERT_NE(bg, nullptr);
        auto* events = bg->GetObject().GetComponent<engine::PointerEvents>();
        ASSERT_NE(events, nullptr);
        events->onPointerClick.Emit(engine::PointerEventData{});
    }

    static void SetEmeralds(int32_t paid, int32_t free) {
        // Both balances are overwritten, not added to, so the total is exactly paid plus free.
        SaveData::SetUserResource(UserResourceType::PaidEmerald, paid);
        SaveData::SetUserResource(UserResourceType::FreeEmerald, free);
    }

    // The rewarded video of the next show: ready, then rewarded (or not) and closed.
    void ReadyAds() {
        // The manager is initialised and given three frames before the unit is marked ready.
        Pellmora::AdManager::Initialize();
        h.Step(3);
        fakes.ads->SetReady(Pellmora::AdManager::RewardedAdUnitId(), true);
    }
    void FinishVideo(bool rewarded) {
        // The first frame lets the requested video start. A reward comes before the hidden event,
        // and with false only the hidden event is sent, as when a viewer leaves early. Two more
        // frames let the result work through.
        h.Step();
        if (rewarded) fakes.ads->FireReward(Pellmora::AdManager::RewardedAdUnitId());
        fakes.ads->FireHidden(Pellmora::AdManager::RewardedAdUnitId());
        h.Step(2);
    }

    int Count(const std::string& prefix) const {  // KPI calls that mention the text
        int n = 0;
        // The text may stand anywhere in a call, not just at its start, and a call that holds it
        // twice counts once.
        for (const auto& call : fakes.kpi->calls)
            if (call.find(prefix) != std::string::npos) ++n;
        return n;
    }

    // The order of these two members matters: the harness is built before the fakes and destroyed
    // after them.
    test::Harness h;
    sdk::FakeServices fakes = sdk::FakeServices::Install();
    engine::Object* canvas = nullptr;
    WorldDialogFactory* factory = nullptr;
    std::vector<Pellmora::Header::HeaderSignal::SignalType> signals;
};

}  // namespace worlddialogtest
