#pragma once
// What every scripted run must show, whatever it played: its record follows the game wave by
// wave, every wave of the zones it finished was cleared, and the stored coins are what the
// tables granted for what it did, less what it paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "GameDriver.h"
#include "Player.h"
#include "engine/storage/SaveFile.h"

namespace e2etest {

// Consecutive rows as the battle moves: a clear leads to the next wave (the next zone's first
// after a zone's last), a defeat back to a wave no later than the one lost. A row credited to
// the wrong wave breaks the chain.
inline void ExpectRecordFollowsTheGame(const autoplay::RunRecord& record, int wavesPerZone = 30) {
    const auto& rows = record.Waves();
    for (size_t i = 1; i < rows.size(); ++i) {
        const autoplay::WaveRecord &a = rows[i - 1], &b = rows[i];
        const std::string step = fmt::format("row {}: {}-{} {} then {}-{}", i, a.zone, a.wave, a.cleared ? "cleared" : "lost", b.zone, b.wave);
        if (a.cleared) {
            const bool zoneEnd = a.wave == wavesPerZone;
            EXPECT_EQ(b.zone, zoneEnd ? a.zone + 1 : a.zone) << step;
            EXPECT_EQ(b.wave, zoneEnd ? 1 : a.wave + 1) << step;
        } else {
            EXPECT_EQ(b.zone, a.zone) << step;
            EXPECT_LE(b.wave, a.wave) << step;
        }
    }
}

// Every wave of the zone cleared once at least, and the zone's last wave the last row.
inline void ExpectEveryWaveCleared(const autoplay::RunRecord& record, int zone, int wavesPerZone = 30) {
    const auto& rows = record.Waves();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().zone, zone);
    EXPECT_EQ(rows.back().wave, wavesPerZone);
    EXPECT_TRUE(rows.back().cleared);
    for (int w = 1; w <= wavesPerZone; ++w)
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.zone == zone && r.wave == w && r.cleared; }))
            << zone << "-" << w << " never cleared";
}

// The coins of the stored save, as the next start would read it, against the player's ledger.
inline void ExpectSavedCoinsMatchTheLedger(e2e::GameDriver& game, const autoplay::CoinLedger& coins) {
    game.RunSeconds(3);  // the end-of-frame write has reached storage
    const auto read = game.Harness().Store().Read(engine::storage::SaveFile::DefaultFileName);
    const nlohmann::json saved = nlohmann::json::parse(read.bytes, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    ASSERT_TRUE(saved.contains("Coin"));
    EXPECT_GT(coins.spent, 0) << "the player never levelled a unit";
    EXPECT_EQ(saved["Coin"]["value"].get<int64_t>(), coins.Expected())
        << "start " << coins.start << " + granted " << coins.granted << " - spent " << coins.spent;
}

}  // namespace e2etest
