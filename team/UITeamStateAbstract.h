#pragma once
// The base of the team screen's state views (top, hero enhance, minion list, merges and their
// results). Each names the 3D root the team scene shows beside it.
#include <cstdint>

#include "engine/core/Component.h"

namespace Pellmora::Team {

enum class TeamUI3dType : int32_t {
    Default = 0,
    MergeEquip = 1,
    MergeEquipResult = 2,
    MergeMinion = 3,
    MergeMinionResult = 4,
};

class IModel3dBinder {
public:
    virtual ~IModel3dBinder() = default;
    virtual TeamUI3dType Bind3d() = 0;
};

class UITeamStateAbstract : public engine::Component, public IModel3dBinder {
public:
    // Only the merge views and their results show another root.
    TeamUI3dType Bind3d() override { return TeamUI3dType::Default; }

protected:
    UITeamStateAbstract() = default;
    UITeamStateAbstract(const UITeamStateAbstract& o) : engine::Component(o) {}
};

}  // namespace Pellmora::Team
