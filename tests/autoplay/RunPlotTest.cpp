// The run's picture, read back from its PNG: both lines drawn, each defeat marked where it was
// fought, and a clear error when the file cannot be written.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "RunPlot.h"
#include "support/TempDir.h"

namespace {

struct Pixels {
    int width = 0, height = 0;
    std::vector<engine::Rgba8> rgba;  // from the top row
};

Pixels ReadPng(const std::string& path) {
    Pixels p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.width = s->w;
    p.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const engine::Rgba8*>(s->pixels) + size_t(y) * s->pitch / 4;
        p.rgba.insert(p.rgba.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

// Pixels of exactly this colour below the title and legend band; their mean column.
struct Found {
    int count = 0;
    double meanX = 0;
};
Found Find(const Pixels& p, engine::Color c, int fromRow) {
    const engine::Rgba8 want = engine::Rgba8::From(c);
    Found f;
    for (int y = fromRow; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.rgba[size_t(y) * p.width + x] == want) {
                ++f.count;
                f.meanX += x;
            }
    if (f.count) f.meanX /= f.count;
    return f;
}

autoplay::RunRecord FourWaves(bool secondLost) {
    autoplay::RunRecord r;
    r.AddWave({.zone = 1, .wave = 1, .cleared = true, .teamPower = 100, .attackerStrength = 50});
    r.AddWave({.zone = 1, .wave = 2, .cleared = !secondLost, .teamPower = 100, .attackerStrength = 400});
    r.AddWave({.zone = 1, .wave = 2, .cleared = true, .teamPower = 500, .attackerStrength = 400});
    r.AddWave({.zone = 2, .wave = 1, .cleared = true, .teamPower = 20000, .attackerStrength = 15000});
    return r;
}

TEST(RunPlot, DrawsBothLinesAndMarksEachDefeatAtItsWave) {
    test::TempDir dir;
    std::string error;
    const std::string lost = (dir / "lost.png").string(), won = (dir / "won.png").string();
    ASSERT_TRUE(autoplay::WriteRunPlot(FourWaves(true), lost, error)) << error;
    ASSERT_TRUE(autoplay::WriteRunPlot(FourWaves(false), won, error)) << error;
    const Pixels withDefeat = ReadPng(lost), without = ReadPng(won);
    ASSERT_EQ(withDefeat.width, autoplay::PlotWidth);
    ASSERT_EQ(withDefeat.height, autoplay::PlotHeight);

    // Below the legend band (the top 120 rows) only the plot itself is drawn.
    constexpr int belowLegend = 120;
    EXPECT_GT(Find(without, autoplay::PlotTeamColor, belowLegend).count, 500) << "the team line spans the plot";
    EXPECT_GT(Find(without, autoplay::PlotAttackerColor, belowLegend).count, 500) << "the attacker line spans the plot";
    EXPECT_EQ(Find(without, autoplay::PlotDefeatColor, belowLegend).count, 0) << "no defeat, no mark";

    // One mark, on the second of four waves (the plot runs from x 100 to 1170).
    const Found mark = Find(withDefeat, autoplay::PlotDefeatColor, belowLegend);
    EXPECT_GE(mark.count, 80);
    EXPECT_LE(mark.count, 100);
    EXPECT_NEAR(mark.meanX, 100 + 1.5 * 1070 / 4, 6);
}

TEST(RunPlot, AnUnwritablePathIsReportedAndAnEmptyRunStillDraws) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(autoplay::WriteRunPlot(FourWaves(true), (dir / "no-such-folder" / "plot.png").string(), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    EXPECT_TRUE(autoplay::WriteRunPlot(autoplay::RunRecord{}, (dir / "empty.png").string(), error)) << error;
}

}  // namespace
