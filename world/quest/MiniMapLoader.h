#pragma once
// Puts a zone's mini-map ("MiniMap/MiniMap_{0:D3}") into a scroll view, centred on the stage.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "world/quest/MiniMapUI.h"

namespace Pellmora::World {

// "MiniMap/MiniMap_002" for zone 2.
std::string MiniMapPath(int32_t zone);

class MiniMapLoader : public engine::Component {
public:
    engine::Handle<engine::ScrollRect> _scrollRect;

    // The map shown (the one loaded before goes); null, with a log line, when the zone has none.
    MiniMapUI* Load(int32_t zone, int32_t stage);
    MiniMapUI* Map() const { return map_.Get(); }

private:
    engine::Handle<MiniMapUI> map_;
};

}  // namespace Pellmora::World
