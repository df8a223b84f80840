/*
 * Keeps one counter per reason and reports only the edges between running and paused. Each
 * changing method notes IsPaused before it touches a counter and hands the answer to Changed,
 * which compares it with the state afterwards.
 */
#include "world/towerdefense/presentation/BattlePause.h"

#include "engine/log/Log.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace {
constexpr const char* ReasonNames[BattlePause::ReasonCount] = {"Dialog", "Screen", "EditMode", "Tutorial", "Defeat"};
}

void BattlePause::Hold(PauseReason reason) {
    const bool was = IsPaused();
    ++counts_[static_cast<size_t>(reason)];
    Changed(was);
}

void BattlePause::Release(PauseReason reason) {
    int& n = counts_[static_cast<size_t>(reason)];
    if (n <= 0) {
        // An unmatched release would let a later hold count for nothing.
        engine::log::Warning(std::string("BattlePause: release of ") + ReasonNames[static_cast<size_t>(reason)] +
                             " that was not held");
        return;
    }
    const bool was = IsPaused();
    --n;
    Changed(was);
}

void BattlePause::Set(PauseReason reason, bool held) {
    const bool was = IsPaused();
    // Overwrites the counter, so a reason driven by Set should not also use Hold: two holds
    // followed by a Set to true leave 1.
    counts_[static_cast<size_t>(reason)] = held ? 1 : 0;
    Changed(was);
}

bool BattlePause::IsPaused() const {
    for (int n : counts_)
        if (n > 0) return true;
    return false;
}

std::string BattlePause::ToString() const {
    std::string out;
    for (int i = 0; i < ReasonCount; ++i) {
        if (counts_[static_cast<size_t>(i)] <= 0) continue;
        if (!out.empty()) out += ", ";
        out += std::string(ReasonNames[i]) + " " + std::to_string(counts_[static_cast<size_t>(i)]);
    }
    return out.empty() ? "running" : out;
}

void BattlePause::Changed(bool wasPaused) {
    const bool now = IsPaused();
    // With Dialog at 1, holding Screen leaves both sides true and stays silent; onChange may be
    // empty.
    if (now != wasPaused && onChange) onChange(now);
}

}  // namespace Pellmora::World::TowerDefense::Presentation
