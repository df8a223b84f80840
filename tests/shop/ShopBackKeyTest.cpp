// The back key in the shop: an open dialog closes first, then the key is the back button,
// under the back button's own guards.
#include <functional>
#include <vector>

#include "data/TutorialId.h"
#include "progression/TutorialActivator.h"
#include "ShopSceneFixture.h"

namespace shoptest {
namespace {

using Pellmora::TutorialId;

class ShopBackKeyTest : public ShopSceneTest {
protected:
    void PressEsc() { h.PressKey(engine::KeyCode::Escape); }
    // Shows the step's pointer layer, as the step's announcement does.
    void Guide(TutorialId step) {
        SaveData::Tutorial::SetNext(step);
        Pellmora::TutorialActivator::PublishUpdated();
        h.Step(2);
    }
    bool DialogShown() { return Ui().emeraldShortageDialog.Get()->GetObject().ActiveSelf(); }
};

TEST_F(ShopBackKeyTest, TheKeyClosesTheOpenDialogThenGoesBack) {
    int backs = 0;
    Ui().OnBackButtonClickAsObservable().Subscribe([&backs] { ++backs; }).AddTo(*scene);
    SetEmeralds(0, 0);
    Tap(Ui().equip10Button);
    h.Step(20);
    ASSERT_TRUE(DialogShown());

    PressEsc();
    EXPECT_FALSE(DialogShown());
    h.Step(20);  // the dimming fades out
    EXPECT_FALSE(Ui().blackScreen.Get()->GetObject().ActiveSelf());
    EXPECT_EQ(backs, 0);

    PressEsc();
    EXPECT_EQ(backs, 1);
}

TEST_F(ShopBackKeyTest, TheKeyIsTheBackButtonOnlyWhereATapOnItWouldCount) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int backs;
        TutorialId stepAfter;
    };
    const std::vector<Case> cases = {
        {"nothing in the way", [] {}, 1, TutorialId::None},
        {"the tutorial points at the free summon",
         [this] { Guide(TutorialId::TdShopTapToMinionGachaSolo); }, 0,
         TutorialId::TdShopTapToMinionGachaSolo},
        // The step that waits for the back button ends on the key as on the button.
        {"the tutorial points at the back button",
         [this] { Guide(TutorialId::TdShopTapToBackButton); }, 1,
         TutorialId::TdWorldTapToEditButton3},
        {"a draw animation holds input",
         [this] {
             SetEmeralds(0, 600);
             Tap(Ui().minion1Button);
         },
         0, TutorialId::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData::Tutorial::SetNext(TutorialId::None);
        engine::ui::SetInputEnabled(true);
        h.Engine().LoadSceneImmediate("Shop");
        h.Step(2);
        int backs = 0;
        Ui().OnBackButtonClickAsObservable().Subscribe([&backs] { ++backs; }).AddTo(*scene);
        c.arrange();
        PressEsc();
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(static_cast<int>(SaveData::Tutorial::NextTutorialId()), static_cast<int>(c.stepAfter));
    }
}

}  // namespace
}  // namespace shoptest
