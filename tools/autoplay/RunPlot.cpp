/*
 * Turns a RunRecord into a chart of 2D draw commands and can write that chart to an image file.
 * DrawRunPlot first derives the axes from the rows, then adds background, grid, legend, the two
 * lines and the defeat markers, in that order, so later parts lie over earlier ones. The helpers
 * share one Axes value, which maps a row index to x and a power to y. WriteRunPlot starts an
 * engine and front end of its own, and feeds the finished commands in as an overlay.
 */
#include "RunPlot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace autoplay {
namespace {

using engine::Color;
using engine::DrawList2D;
using engine::Rect;
using engine::TextHAlign;
using engine::TextVAlign;

constexpr Color kInk = Color::FromRgb(0x303030);
constexpr Color kGrid = Color::FromRgb(0xdedede);
constexpr Color kZoneGrid = Color::FromRgb(0xb8b8b8);
constexpr float kLine = 2;
constexpr float kMarker = 10;

// "1", "10", "100", "1k", ... "100M", then powers of ten.
std::string DecadeLabel(int decade) {
    // Each unit covers three decades: decade 5 gives 10^2 and units[1], so "100k". Decades outside
    // 0 to 14 have no unit and are written as an exponent.
    static const char* const units[] = {"", "k", "M", "G", "T"};
    if (decade < 0 || decade >= 15) return fmt::format("1e{}", decade);
    return fmt::format("{}{}", static_cast<int>(std::pow(10, decade % 3)), units[decade / 3]);
}

// Where the values go: waves across, the logarithm of power up.
struct Axes {
    Rect area;
    size_t count = 1;
    int lowDecade = 0, highDecade = 1;

    // Each row owns an equal slot and sits in its middle: four rows on a width of 1070 have slots
    // of 267.5, so row 0 lies 133.75 right of the area's edge.
    float X(size_t row) const { return area.x + (float(row) + 0.5f) * area.width / float(count); }
    float Y(uint64_t value) const {
        // Zero has no logarithm, so it is drawn at the height of 1. With decades 3 to 5, a value
        // of 10000 has l = 4 and lands halfway up.
        double l = std::log10(double(std::max<uint64_t>(value, 1)));
        return area.y + float((l - lowDecade) / (highDecade - lowDecade)) * area.height;
    }
};

Axes MakeAxes(const std::vector<WaveRecord>& rows, int width, int height) {
    Axes a;
    // Leaves margins for the decade labels, captions and title. At 1200 x 700 the area runs from
    // 100 to 1170 across and from 90 to 620 up.
    a.area = {100, 90, float(width) - 130, float(height) - 170};
    a.count = std::max<size_t>(rows.size(), 1);
    uint64_t lo = UINT64_MAX, hi = 1;
    for (const WaveRecord& r : rows)
        for (uint64_t v : {r.teamPower, r.attackerStrength}) {
            lo = std::min(lo, std::max<uint64_t>(v, 1));
            hi = std::max(hi, v);
        }
    // No row has lowered lo from its starting maximum, so it is reset to give an empty plot the
    // decades 0 to 1.
    if (rows.empty()) lo = 1;
    a.lowDecade = int(std::floor(std::log10(double(lo))));
    // Powers from 1500 to 42000 give decades 3 to 5. If each value is 1000, both ends would be 3,
    // and the added decade keeps Y from dividing by zero.
    a.highDecade = std::max(a.lowDecade + 1, int(std::ceil(std::log10(double(hi)))));
    return a;
}

// A line through the points, as a run of one-pixel columns each spanning from the previous
// height to the next, so steep steps stay joined.
void AddLine(DrawList2D& list, const std::vector<engine::Vec2>& points, Color color) {
    // A single point has no segment for the loop below, so it is drawn as a small square.
    if (points.size() == 1) list.AddRect({points[0].x - kLine, points[0].y - kLine, 2 * kLine, 2 * kLine}, color);
    float lastY = points.empty() ? 0 : points[0].y;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 a = points[i - 1], b = points[i];
        // At least one column is drawn even when both points fall into the same pixel, so long
        // runs with narrow slots lose no step.
        const int from = int(std::floor(a.x)), to = std::max(from + 1, int(std::ceil(b.x)));
        for (int px = from; px < to; ++px) {
            // Takes the height at the column's right edge. From (10,100) to (14,140), column 10
            // has t = 0.25 and y = 110, so its bar covers 100 to 110 plus half the line's
            // thickness at each end. The clamp makes the last column end exactly on b.
            const float t = b.x > a.x ? std::clamp((float(px) + 1 - a.x) / (b.x - a.x), 0.f, 1.f) : 1.f;
            const float y = a.y + (b.y - a.y) * t;
            const float low = std::min(lastY, y), high = std::max(lastY, y);
            list.AddRect({float(px), low - kLine / 2, 1, high - low + kLine}, color);
            lastY = y;
        }
    }
}

void AddAxes(DrawList2D& list, const Axes& a, const std::vector<WaveRecord>& rows) {
    for (int d = a.lowDecade; d <= a.highDecade; ++d) {
        float y = a.Y(uint64_t(std::pow(10.0, d)));
        list.AddRect({a.area.x, y, a.area.width, 1}, kGrid);
        list.AddText({a.area.x - 70, y - 10, 62, 20}, DecadeLabel(d), 16, kInk, TextHAlign::Right);
    }
    // Each zone starts where its first wave was fought.
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only a change from the previous row's zone draws a mark, so rows have to be in the order
        // they were fought.
        if (i > 0 && rows[i].zone == rows[i - 1].zone) continue;
        // Moves back half a slot from the row's centre, which puts the zone's line between two
        // waves and not through one.
        float x = a.X(i) - a.area.width / float(a.count) / 2;
        list.AddRect({x, a.area.y, 1, a.area.height}, kZoneGrid);
        list.AddText({x + 4, a.area.y - 28, 90, 22}, fmt::format("zone {}", rows[i].zone), 16, kInk, TextHAlign::Left);
    }
    list.AddRect({a.area.x, a.area.y, a.area.width, 1}, kInk);
    list.AddRect({a.area.x, a.area.y, 1, a.area.height}, kInk);
    list.AddText({a.area.x, a.area.y - 62, a.area.width, 24}, "waves fought, in order (lost ones included)", 17, kInk);
    list.AddText({10, a.area.YMax() + 6, 300, 22}, "power (log scale)", 17, kInk, TextHAlign::Left);
}

void AddLegend(DrawList2D& list, const Axes& a) {
    struct Entry {
        Color color;
        const char* text;
        Rect swatch;  // about the entry's corner
        float width;  // of the whole entry
    };
    const Entry entries[] = {{PlotTeamColor, "team power", {0, 8, 28, 2 * kLine}, 150},
                             {PlotAttackerColor, "attacker strength of the wave", {0, 8, 28, 2 * kLine}, 310},
                             {PlotDefeatColor, "defeat", {9, 5, kMarker, kMarker}, 100}};
    // The 560 is the sum of the entry widths, 150 + 310 + 100, and makes the legend end at the
    // area's right edge. Change them together.
    float x = a.area.XMax() - 560;
    const float y = a.area.YMax() + 14;
    for (const Entry& e : entries) {
        list.AddRect({x + e.swatch.x, y + e.swatch.y, e.swatch.width, e.swatch.height}, e.color);
        list.AddText({x + 36, y, e.width - 36, 20}, e.text, 16, kInk, TextHAlign::Left);
        x += e.width;
    }
}

}  // namespace

DrawList2D DrawRunPlot(const RunRecord& record, int width, int height) {
    DrawList2D list;
    const std::vector<WaveRecord>& rows = record.Waves();
    list.AddRect({0, 0, float(width), float(height)}, PlotBackground);
    const Axes a = MakeAxes(rows, width, height);
    int defeats = 0;
    for (const WaveRecord& r : rows) defeats += r.cleared ? 0 : 1;
    list.AddText({20, float(height) - 44, float(width) - 40, 30},
                 fmt::format("Scripted run: {} waves fought, {} defeats, {} zones cleared", rows.size(), defeats,
                             record.Zones().size()),
                 22, kInk, TextHAlign::Left, TextVAlign::Middle, true);
    AddAxes(list, a, rows);
    AddLegend(list, a);
    if (rows.empty()) {
        list.AddText(a.area, "no waves were fought", 20, kInk);
        return list;
    }

    std::vector<engine::Vec2> team, attackers;
    for (size_t i = 0; i < rows.size(); ++i) {
        team.push_back({a.X(i), a.Y(rows[i].teamPower)});
        attackers.push_back({a.X(i), a.Y(rows[i].attackerStrength)});
    }
    // The team line goes over the attackers' line where they cross, and the defeat markers go on
    // last so that neither line hides them.
    AddLine(list, attackers, PlotAttackerColor);
    AddLine(list, team, PlotTeamColor);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].cleared)
            list.AddRect({team[i].x - kMarker / 2, team[i].y - kMarker / 2, kMarker, kMarker}, PlotDefeatColor);
    return list;
}

// Sets error only when it returns false; on success the caller's string is left as it was.
bool WriteRunPlot(const RunRecord& record, const std::string& path, std::string& error) {
    // Declared before the front end, so it is destroyed after it.
    engine::Engine engine;
    platform::SdlFrontEnd frontEnd;
    if (!frontEnd.Init(true, PlotWidth, PlotHeight)) {
        error = "the plot was not drawn: " + frontEnd.StartError();
        return false;
    }
    const DrawList2D picture = DrawRunPlot(record, PlotWidth, PlotHeight);
    // The overlay holds a reference to picture, so picture has to live until Draw has run. The
    // commands reach the frame through that call, which is why the screenshot comes after it.
    engine::RenderService::Get().AddOverlay([&picture](DrawList2D& list) {
        for (const engine::DrawCommand2D& c : picture.Commands()) list.Add(c);
    });
    frontEnd.Draw();
    // The result is kept so that Shutdown runs whether or not the file could be written.
    const bool written = frontEnd.SaveScreenshot(path);
    frontEnd.Shutdown();
    if (!written) error = "cannot write the plot to " + path;
    return written;
}

}  // namespace autoplay
