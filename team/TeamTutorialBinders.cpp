// The team screen's tutorial steps, each pointing at the control it asks the player to tap.
#include "engine/ui/Graphic.h"
#include "team/TeamViewBuilders.h"

namespace Pellmora::Team::TeamViewBuilders {

namespace {

engine::Image* FaceOf(engine::Component* control) {
    return control ? control->GetObject().GetComponent<engine::Image>() : nullptr;
}

// A step with the finger on the control and, when given, a hole over its picture. A step whose
// hole is filled when it begins gets an empty anchor to fill.
TutorialBinderPtr Step(TutorialId id, engine::Component* control, bool hole) {
    auto binder = std::make_shared<TutorialBinder>();
    binder->Id = id;
    if (control) binder->FingerAnchor = &control->GetObject();
    if (hole) {
        auto anchor = std::make_shared<TutorialAnchor>();
        anchor->SetUnMaskImage(FaceOf(control));
        binder->UnMaskAnchors = std::vector<TutorialAnchorPtr>{anchor};
    }
    return binder;
}

}  // namespace

void BuildTutorialBinders(TeamSceneBehaviour& scene, UIFacadeTeamBehaviour& facade) {
    UITeamTopBehaviour* top = facade.Top.Get();
    UIHeroDetailBehaviour* hero = facade.HeroDetail.Get();
    UIMinionEditBehaviour* minions = facade.MinionEdit.Get();
    UIMinionDetailDialogBehaviour* minion = facade.MinionDialog.Get();
    UIEquipDetailDialogBehaviour* equip = facade.EquipDialog.Get();
    engine::Component* minionLevelUp = minion && minion->LevelUpButton ? minion->LevelUpButton.Get() : nullptr;
    auto& t = scene.tutorials;
    t.push_back(Step(TutorialId::TeamTapToMinionEdit, top->ButtonMinionEdit.Get(), true));
    t.push_back(Step(TutorialId::TeamTapToSelectMinion, nullptr, true));  // the first cell, when it begins
    t.push_back(Step(TutorialId::TeamTapToLevelUpMinion, minionLevelUp, true));
    t.push_back(Step(TutorialId::TeamTapToJoinMinion, minion->ButtonAttach.Get(), true));
    t.push_back(Step(TutorialId::TeamTapToGoToTop1, minions->ButtonBack.Get(), false));
    t.push_back(Step(TutorialId::TeamTapToGoToWorld1, top->ButtonBack.Get(), true));
    t.push_back(Step(TutorialId::TeamTapToHeroEnhance, top->ButtonHeroUpgrade.Get(), true));
    t.push_back(Step(TutorialId::TeamTapToSelectEquip, nullptr, true));  // the first cell, when it begins
    t.push_back(Step(TutorialId::TeamTapToEquip, equip->ButtonAttach.Get(), true));
    t.push_back(Step(TutorialId::TeamTapToGoToTop2, hero->ButtonBack.Get(), false));
    t.push_back(Step(TutorialId::TeamTapToGoToWorld2, top->ButtonBack.Get(), true));
}

}  // namespace Pellmora::Team::TeamViewBuilders
