#pragma once
// Builders of the icon widgets' object trees, for templates and screens that lay icons out by
// code. Each builds a 120 x 120 icon (resize its rect transform as needed) under parent, with
// every part referenced by the widget and everything hidden until Init.
#include <string>

#include "engine/core/Object.h"
#include "shell/CharacterIcon.h"
#include "shell/CommonIcon.h"

namespace Pellmora::IconTemplates {

inline constexpr float IconSize = 120;
inline constexpr int RankCount = 5;
inline constexpr int EquipSlotCount = 6;

CharacterIcon* BuildCharacterIcon(engine::Object* parent, const std::string& name = "CharacterIcon");
CommonIcon* BuildCommonIcon(engine::Object* parent, const std::string& name = "CommonIcon");

}  // namespace Pellmora::IconTemplates
