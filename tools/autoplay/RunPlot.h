#pragma once
// The run as a picture: the team's power and the wave's total attacker strength over the
// waves fought (both on one logarithmic scale, as they grow by orders of magnitude), each
// defeat marked on the team line, each zone's first wave marked along the bottom. Drawn with
// the game's own 2D draw list through the offscreen front end, so it needs no plotting tool.
//
//   std::string error;
//   if (!autoplay::WriteRunPlot(player.Record(), "out/autoplay.png", error)) puts(error.c_str());
#include <string>

#include "RunRecord.h"
#include "engine/render/DrawList2D.h"

namespace autoplay {

inline constexpr int PlotWidth = 1200;
inline constexpr int PlotHeight = 700;

// Colours of the picture, so that readers of it (and tests) can tell the parts apart.
inline constexpr engine::Color PlotTeamColor = engine::Color::FromRgb(0x2f6fd6);
inline constexpr engine::Color PlotAttackerColor = engine::Color::FromRgb(0xe08a1e);
inline constexpr engine::Color PlotDefeatColor = engine::Color::FromRgb(0xd01c1c);
inline constexpr engine::Color PlotBackground = engine::Color::FromRgb(0xfbfbf8);

// The picture's draw commands for a width x height screen (bottom-left origin).
engine::DrawList2D DrawRunPlot(const RunRecord& record, int width = PlotWidth, int height = PlotHeight);

// Draws the picture offscreen and writes it as a PNG; false with the reason on failure.
// Call it when no other engine is drawing: it briefly sets the screen size to its own.
bool WriteRunPlot(const RunRecord& record, const std::string& path, std::string& error);

}  // namespace autoplay
