#pragma once
// Why the battle stands still. Every reason is counted on its own (each open dialog is one, a
// screen over the world, edit mode and a tutorial step are one each); the battle goes on only
// when the last reason has ended, so closing one dialog never resumes a battle that another
// dialog, a screen or edit mode still holds.
#include <array>
#include <functional>
#include <string>

namespace Pellmora::World::TowerDefense::Presentation {

enum class PauseReason { Dialog = 0, Screen, EditMode, Tutorial, Defeat };

class BattlePause {
public:
    static constexpr int ReasonCount = 5;

    // Told whenever the battle goes from running to paused or back.
    std::function<void(bool paused)> onChange;

    // Counted reasons: each Hold wants its own Release.
    void Hold(PauseReason reason);
    void Release(PauseReason reason);
    // Single reasons: held or not, however often they are set.
    void Set(PauseReason reason, bool held);

    int Count(PauseReason reason) const { return counts_[static_cast<size_t>(reason)]; }
    bool IsHeld(PauseReason reason) const { return Count(reason) > 0; }
    bool IsPaused() const;
    // "Dialog 1, EditMode 1" (for log lines and test messages).
    std::string ToString() const;

private:
    void Changed(bool wasPaused);
    std::array<int, ReasonCount> counts_{};
};

}  // namespace Pellmora::World::TowerDefense::Presentation
