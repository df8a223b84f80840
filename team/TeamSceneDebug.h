#pragma once
// Developer helpers for the team screen: fill the owned lists with units to merge. Nothing in
// the game calls them.
#include <cstdint>

#include "engine/core/Component.h"
#include "shell/TeamUIFirstMode.h"

namespace Pellmora::Team {

class UITeamDebug : public engine::Clonable<UITeamDebug> {
public:
    enum class UITeamTutorialDebugType : int32_t { None = 0, Part1 = 1, Part2 = 2 };

    // Set in the scene; the accessors below ignore them, so a left-over setting changes nothing.
    UITeamTutorialDebugType DebugTutorialType = UITeamTutorialDebugType::None;
    TeamUIFirstMode DebugFirstUI = TeamUIFirstMode::Default;
    bool debugProvideResources = false;
    bool debugProvideEquips = false;
    bool debugProvideMergeEquips = false;
    bool debugClearEquipBeforeProvide = false;
    bool debugProvideMinions = false;
    bool debugProvideMergeMinions = false;
    bool debugClearMinionBeforeProvide = false;
    int32_t debugForceSetNumToPlaceArray = 0;

    static inline bool AlreadyPassed = false;

    int32_t DebugTutorialId() const { return 0; }
    bool DebugProvideResources() const { return false; }
    bool DebugProvideEquips() const { return false; }
    bool DebugProvideMinions() const { return false; }
    bool DebugProvideMergeEquips() const { return false; }
    bool DebugClearEquipBeforeProvide() const { return false; }
    bool DebugProvideMergeMinions() const { return false; }
    bool DebugClearMinionBeforeProvide() const { return false; }
    int32_t DebugForceSetNumToPlaceArray() const { return 0; }
    void SetFirstUI() {}
    void CompleteProvideResources() { debugProvideResources = false; }
    void CompleteProvideEquips() { debugProvideEquips = false; }
    void CompleteProvideMinions() { debugProvideMinions = false; }
    void Passed() { AlreadyPassed = true; }
};

}  // namespace Pellmora::Team

namespace Pellmora::TeamSceneDebug {

void InitializeForEditorDebug(Team::UITeamDebug* debug);
// For each equipment kind, 1 to 3 times: items 1 and 2 of the kind at every rank 1 to 5.
void DebugAddEquipForMerge();
// For minions 200001 to 200012, 1 to 5 times: one at every rank 1 to 5.
void DebugAddMinionForMerge();

}  // namespace Pellmora::TeamSceneDebug
