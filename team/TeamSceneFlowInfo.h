#pragma once
// The team scene's flow record: each screen state takes the record that named it and returns
// the record of the screen (or action) to go to next.
#include <any>
#include <cstdint>

namespace Pellmora::Team {

enum class TeamUIOperationType : int32_t {
    None = 0,
    BackTo = 1,
    TopUI = 2,
    HeroEnhanceUI = 3,
    EditMinionsUI = 4,
    EquipDetailUIFromDirect = 5,
    EquipDetailUIFromPossessionList = 6,
    MinionDetailFromDirect = 7,
    MinionDetailUIFromPossessionList = 8,
    HeroLvUp = 9,
    EquipItem = 10,
    Disarm = 11,
    JoinMinionWithChoiceIndexUI = 12,
    LeaveMinion = 13,
    MergeEquipUI = 14,
    SelectMergeItem = 15,
    DoMergeEquip = 16,
    MergeMinionUI = 17,
    DoMergeMinion = 18,
};

const char* ToString(TeamUIOperationType type);

class TeamSceneFlowInfo {
public:
    TeamSceneFlowInfo() = default;
    TeamSceneFlowInfo(TeamUIOperationType next, TeamUIOperationType last, int32_t contextInt = -1,
                      std::any contextObject = {})
        : _next(next), _last(last), _contextInt(contextInt), _contextObject(std::move(contextObject)) {}

    TeamUIOperationType NextOperation() const { return _next; }
    // The operation of the state that made the record; dialogs return to it.
    TeamUIOperationType LastOperation() const { return _last; }
    // Slot or list index of the tapped cell, -1 for none.
    int32_t ContextInt() const { return _contextInt; }
    // The tapped unit (a SaveData::LvEntityPtr), a merge's units, or nothing for plain buttons.
    const std::any& ContextObject() const { return _contextObject; }

private:
    TeamUIOperationType _next = TeamUIOperationType::None;
    TeamUIOperationType _last = TeamUIOperationType::None;
    int32_t _contextInt = -1;
    std::any _contextObject;
};

}  // namespace Pellmora::Team
