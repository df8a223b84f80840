#pragma once
// Rank files: what each rank multiplies and how far a unit of that rank may level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

struct RankData {
    std::string id;
    int32_t rank = 0;
    int32_t rate = 0;   // per cent; 100 keeps the figure
    int32_t maxLv = 0;

    const std::string& Id() const { return id; }
    int32_t Rank() const { return rank; }
    int32_t Rate() const { return rate; }
    int32_t MaxLv() const { return maxLv; }
    std::string FilePath() const { return "MasterData/RankData/" + id; }
};

class RankMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    // The first row whose rank is clamp(rank, 1, rows); null when no row has that rank or the
    // file is empty.
    std::shared_ptr<const RankData> GetDataByRank(int32_t rank) const;
    int32_t IndexOf(const std::string& rowId) const;
    const std::vector<std::shared_ptr<RankData>>& RankList() const { return rankList; }
    const std::string& Id() const { return id; }
    void AddData(std::shared_ptr<RankData> row) { rankList.push_back(std::move(row)); }

    std::string id;
    std::vector<std::shared_ptr<RankData>> rankList;
};

void ReadFields(engine::json::FieldSource& f, RankData& r);
void ReadFields(engine::json::FieldSource& f, RankMaster& m);

}  // namespace Pellmora
