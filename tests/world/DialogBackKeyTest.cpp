// The back key on the world dialogs: it does what the dialog's own close control does, the
// topmost dialog first, and nothing where the control could not be used.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "world/dialogs/ResultDialogs.h"
#include "world/dialogs/WorldDialogs.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;

class DialogBackKeyTest : public WorldDialogTest {
protected:
    void PressEsc() { h.PressKey(engine::KeyCode::Escape); }
    // Counts the dialog's announced closings.
    std::shared_ptr<int> CountCloses(DialogBase* d) {
        auto n = std::make_shared<int>(0);
        d->OnCloseAsObservable().Subscribe([n] { ++*n; }).AddTo(*canvas);
        return n;
    }
    // Every dialog made here is watched through a handle taken while it lives: the frame that
    // follows its closing frees it, and it must then read as gone, not be read.
    template <class T>
    T* Make(WorldDialogType type) {
        T* d = WorldDialogTest::Make<T>(type);
        if (d) watched[d] = engine::Handle<DialogBase>(d);
        return d;
    }
    bool Gone(const DialogBase* d) const {
        const engine::Handle<DialogBase>& alive = watched.at(d);
        return !alive || alive->GetObject().IsDestroyRequested();
    }
    std::map<const DialogBase*, engine::Handle<DialogBase>> watched;
};

TEST_F(DialogBackKeyTest, EachDialogDoesWhatItsCloseControlDoes) {
    struct Case {
        WorldDialogType type;
        bool closes;         // the dialog goes
        bool announces;      // its closing is announced (the battle's choices close silently)
    };
    const Case cases[] = {
        {WorldDialogType::Setting, true, true},           // OK
        {WorldDialogType::RvConfirm, true, true},         // close
        {WorldDialogType::StaminaRecovery, true, true},   // close
        {WorldDialogType::PlayerLevelUp, true, true},     // OK
        {WorldDialogType::BossConfirm, true, true},       // close
        {WorldDialogType::Achievement, true, true},       // close
        {WorldDialogType::AchievementReward, true, true}, // a tap anywhere
        {WorldDialogType::OfflineEarning, true, true},    // close, without claiming
        {WorldDialogType::ClearStage, true, true},        // a tap on the background
        {WorldDialogType::ClearZone, false, false},       // only Next goes on
        {WorldDialogType::Defeat, false, false},          // only its two choices
        {WorldDialogType::DefeatRollBack, true, false},   // close, back to the defeat
        {WorldDialogType::DefeatTryAgain, true, false},   // close, back to the defeat
    };
    SaveData::SetUserResource(UserResourceType::Coin, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        DialogBase* d = Make<DialogBase>(c.type);
        ASSERT_NE(d, nullptr);
        auto closed = CountCloses(d);
        Open(d);
        ASSERT_FALSE(Gone(d));
        PressEsc();
        EXPECT_EQ(Gone(d), c.closes);
        EXPECT_EQ(*closed, c.announces ? 1 : 0);
        if (!Gone(d)) engine::Destroy(&d->GetObject());
        h.Step();
    }
    // Closing the idle-rewards dialog is not claiming them.
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);
}

TEST_F(DialogBackKeyTest, TheBattleHearsTheKeyAsItHearsTheCloseButton) {
    auto* rollBack = Make<DefeatRollBackDialog>(WorldDialogType::DefeatRollBack);
    int heard = 0;
    rollBack->OnCloseClick().Subscribe([&heard] { ++heard; }).AddTo(*canvas);
    rollBack->Show();
    h.Step(30);
    PressEsc();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(Gone(rollBack));
}

TEST_F(DialogBackKeyTest, TheLevelUpOkPublishesItsSignalsOnTheKeyToo) {
    auto* d = Make<PlayerLevelUpDialog>(WorldDialogType::PlayerLevelUp);
    d->_signals.clear();
    d->_signals.emplace_back(Pellmora::Header::HeaderSignal::SignalType::Coin, engine::Vec3{}, -1);
    Open(d);
    PressEsc();
    EXPECT_TRUE(Gone(d));
    EXPECT_EQ(signals, (std::vector{Pellmora::Header::HeaderSignal::SignalType::Coin}));
}

TEST_F(DialogBackKeyTest, TheTopDialogClosesFirstThenTheOneUnderIt) {
    auto* under = Make<DialogBase>(WorldDialogType::Setting);
    Open(under);
    auto* over = Make<DialogBase>(WorldDialogType::RvConfirm);
    Open(over);
    PressEsc();
    EXPECT_TRUE(Gone(over));
    EXPECT_FALSE(Gone(under));
    PressEsc();
    EXPECT_TRUE(Gone(under));
}

TEST_F(DialogBackKeyTest, GuardsOfTheControlHoldTheKeyToo) {
    struct Case {
        const char* name;
        WorldDialogType type;
        bool waitForOpening;
        void (*guard)(DialogBase&);
    };
    const Case cases[] = {
        // A background tap counts only once the opening has played.
        {"still opening", WorldDialogType::ClearStage, false, [](DialogBase&) {}},
        // The settings' OK is covered by a layer that lets a touch through elsewhere only.
        {"covered close control", WorldDialogType::Setting, true,
         [](DialogBase& d) {
             auto* layer = engine::Object::Create("Layer", &d.GetObject());
             auto* rt = layer->AddComponent<engine::RectTransform>();
             rt->anchorMin = {0, 0};
             rt->anchorMax = {1, 1};
             layer->AddComponent<engine::Image>();
             auto* hole = engine::Object::Create("Hole", layer);
             auto* hrt = hole->AddComponent<engine::RectTransform>();
             hrt->anchorMin = hrt->anchorMax = {0, 0};
             hrt->sizeDelta = {20, 20};
             layer->AddComponent<engine::CutoutRaycastFilter>()->targetMask =
                 engine::Handle<engine::CutoutMask>(hole->AddComponent<engine::CutoutMask>());
         }},
        {"close control not interactable", WorldDialogType::RvConfirm, true,
         [](DialogBase& d) { static_cast<RvConfirmDialog&>(d)._closeButton.Get()->SetInteractable(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogBase* d = Make<DialogBase>(c.type);
        d->GetObject().SetActive(true);
        h.Step(c.waitForOpening ? 30 : 2);
        c.guard(*d);
        PressEsc();
        EXPECT_FALSE(Gone(d));
        engine::Destroy(&d->GetObject());
        h.Step();
    }
}

}  // namespace
}  // namespace worlddialogtest
