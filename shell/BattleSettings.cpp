/*
 * Maps an attack range to its reach and hands out one mutable settings object, built on first use,
 * so a change reaches both battles.
 */
#include "shell/BattleSettings.h"

namespace Pellmora::Boss::Presentation {

float BattleSettings::AttackRangeValue(AttackRange attackRange) const {
    switch (attackRange) {
        case AttackRange::Close: return closeRangeLength;
        case AttackRange::Middle: return middleRangeLength;
        case AttackRange::Long: return longRangeLength;
    }
    return 0;
}

BattleSettings& BattleSettings::Default() {
    static BattleSettings settings;
    return settings;
}

}  // namespace Pellmora::Boss::Presentation
