/*
 * Formats a run's rows and zone summaries as text, and writes the rows to a file.
 */
#include "RunRecord.h"

#include <fmt/format.h>

#include <fstream>

namespace autoplay {

std::string RunRecord::Csv() const {
    // The header's column order must match the arguments of the format call below.
    std::string out = "zone,wave,result,team_power,attacker_strength,coins,emeralds,player_level,game_seconds\n";
    for (const WaveRecord& r : waves_)
        out += fmt::format("{},{},{},{},{},{},{},{},{:.1f}\n", r.zone, r.wave, r.cleared ? "cleared" : "defeat", r.teamPower,
                           r.attackerStrength, r.coins, r.emeralds, r.playerLevel, r.gameSeconds);
    return out;
}

bool RunRecord::WriteCsv(const std::string& path, std::string& error) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Csv();
    // Closing flushes the buffer, so the single check after it catches a failed open, write or
    // flush alike.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::string RunRecord::ZoneLine(const ZoneRecord& z) {
    return fmt::format("zone {}: {} waves, {} defeats, {:.1f} s of game time in {:.1f} s", z.zone, z.waves, z.defeats,
                       z.gameSeconds, z.wallSeconds);
}

}  // namespace autoplay
