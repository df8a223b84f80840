#pragma once
// The 3D roots beside the team screen's views: one default root, and one for each merge screen
// and its result.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "team/UITeamStateAbstract.h"

namespace Pellmora::Team {

class UITeam3dObjectsBehaviour : public engine::Clonable<UITeam3dObjectsBehaviour> {
public:
    // Set in the scene; any may be unset.
    engine::Handle<engine::Object> DefaultRoot;
    engine::Handle<engine::Object> MergeEquipRoot;
    engine::Handle<engine::Object> MergeEquipResultRoot;
    engine::Handle<engine::Object> MergeMinionRoot;
    engine::Handle<engine::Object> MergeMinionResultRoot;

    void SetActiveAll(bool activate) {
        for (engine::Object* o : {DefaultRoot.Get(), MergeEquipRoot.Get(), MergeEquipResultRoot.Get(),
                                  MergeMinionRoot.Get(), MergeMinionResultRoot.Get()})
            if (o) o->SetActive(activate);
    }
    // The root of the view's kind; the default root for any other value.
    void SetActiveByBinder(TeamUI3dType type) {
        engine::Object* root = nullptr;
        switch (type) {
            case TeamUI3dType::MergeEquip: root = MergeEquipRoot.Get(); break;
            case TeamUI3dType::MergeEquipResult: root = MergeEquipResultRoot.Get(); break;
            case TeamUI3dType::MergeMinion: root = MergeMinionRoot.Get(); break;
            case TeamUI3dType::MergeMinionResult: root = MergeMinionResultRoot.Get(); break;
            default: root = DefaultRoot.Get(); break;
        }
        if (root) root->SetActive(true);
    }
};

}  // namespace Pellmora::Team
