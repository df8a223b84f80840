#pragma once
// What a scripted run leaves behind: one row per wave fought, one summary per zone cleared,
// and the coin ledger the player kept from the tables while it played.
#include <cstdint>
#include <string>
#include <vector>

namespace autoplay {

struct WaveRecord {
    int zone = 0;
    int wave = 0;
    bool cleared = false;
    uint64_t teamPower = 0;         // the team as it fought the wave
    uint64_t attackerStrength = 0;  // every attacker of the wave, on the same scale
    int coins = 0;                  // after the wave's rewards
    int emeralds = 0;               // free and paid
    int playerLevel = 0;
    double gameSeconds = 0;         // game time played when the wave ended
};

struct ZoneRecord {
    int zone = 0;
    int waves = 0;    // waves fought in the zone, lost ones included
    int defeats = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

// Coins the player can account for from the tables: what the rules granted for what it did
// and what it paid for what it bought.
struct CoinLedger {
    int64_t start = 0;
    int64_t granted = 0;
    int64_t spent = 0;
    int64_t Expected() const { return start + granted - spent; }
};

// How often the player did what its policy asks between waves.
struct Tally {
    int questRows = 0;   // quest rows claimed
    int chests = 0;      // quest chests opened
    int idleClaims = 0;  // idle earnings claimed
    int merges = 0;      // three minions merged into one
    int itemMerges = 0;  // three items merged into one
    int equips = 0;      // items put on
    int itemLevels = 0;  // levels bought for equipped items
    int heroVisits = 0;  // times the hero's screen opened
};

class RunRecord {
public:
    Tally& Counts() { return tally_; }
    const Tally& Counts() const { return tally_; }
    void AddWave(const WaveRecord& row) { waves_.push_back(row); }
    void AddZone(const ZoneRecord& zone) { zones_.push_back(zone); }
    const std::vector<WaveRecord>& Waves() const { return waves_; }
    const std::vector<ZoneRecord>& Zones() const { return zones_; }

    // The rows as CSV with a header line.
    std::string Csv() const;
    bool WriteCsv(const std::string& path, std::string& error) const;
    // "zone 1: 34 waves, 4 defeats, 1310.5 s of game time in 41.2 s".
    static std::string ZoneLine(const ZoneRecord& zone);

private:
    std::vector<WaveRecord> waves_;
    std::vector<ZoneRecord> zones_;
    Tally tally_;
};

}  // namespace autoplay
