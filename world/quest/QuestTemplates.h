#pragma once
// The quest mode's templates, loaded by path like the models: "ZoneBG/ZoneBG_{0:D3}" (a zone's
// scrolling background), "MiniMap/MiniMap_{0:D3}" (a zone's map of stages) and
// "QuestEventTarget/Enemy", ".../Treasure", ".../Food". The art kit draws them; this adds the
// quest mode's behaviour to each.
#include <string_view>

#include "engine/core/Template.h"

namespace Pellmora::World::QuestTemplates {

// Registers the paths with the art kit's template registry (again harmlessly).
void Register();
// Registers, then loads; none, with a log line, for a path nobody builds.
engine::TemplateRef Load(std::string_view path);

}  // namespace Pellmora::World::QuestTemplates
