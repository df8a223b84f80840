#pragma once
// A short text for the team screen's overlay ("Already reached max level", ...), sent on the
// process-wide message broker.
#include <cstdint>
#include <string>
#include <utility>

namespace Pellmora::Team {

struct OverlayTextSignal {
    enum class OverlayType : int32_t { UITeam = 0 };

    OverlayType Type = OverlayType::UITeam;
    std::string Text;

    OverlayTextSignal() = default;
    OverlayTextSignal(OverlayType type, std::string text) : Type(type), Text(std::move(text)) {}

    void SetType(OverlayType type) { Type = type; }
    void SetText(std::string text) { Text = std::move(text); }
};

}  // namespace Pellmora::Team
