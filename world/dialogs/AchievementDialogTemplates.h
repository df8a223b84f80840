#pragma once
// Builders of the built-in templates of the achievement, chest reward and idle earnings
// dialogs (the world dialog factory's kinds 0, 1 and 3).
#include "engine/core/Object.h"

namespace Pellmora::World {

void BuildAchievementDialog(engine::Object& root);
void BuildAchievementRewardDialog(engine::Object& root);
void BuildOfflineEarningDialog(engine::Object& root);

}  // namespace Pellmora::World
