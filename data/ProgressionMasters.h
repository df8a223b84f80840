#pragma once
// The progression tables: player levels, offline earnings, tutorial overlays, achievements and
// their chests, gacha rank weights and the list of player resources.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/MasterLookup.h"
#include "data/RewardData.h"

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

struct PlayerLvData {
    int32_t lv = 0;
    int32_t exp = 0;  // needed to rise from this level to the next
    RewardData reward;

    int32_t Lv() const { return lv; }
    int32_t Exp() const { return exp; }
    const RewardData& Reward() const { return reward; }
};

class PlayerLvMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    // Row lv - 1; null below 1 or past the last row.
    std::shared_ptr<PlayerLvData> GetData(int32_t lv) const;
    int32_t MaxLevel() const { return static_cast<int32_t>(dataList.size()); }
    const std::vector<std::shared_ptr<PlayerLvData>>& DataList() const { return dataList; }
    std::vector<std::shared_ptr<PlayerLvData>> dataList;
};

struct OfflineEarningData {
    int32_t zone = 0;
    int32_t stage = 0;
    int32_t coin = 0;
    int32_t characterExp = 0;
    int32_t equipExp = 0;
    int32_t playerExp = 0;
    int32_t equip = 0;
    std::vector<int32_t> equipRates = std::vector<int32_t>(5);  // entry i weighs rank i + 1

    int32_t Zone() const { return zone; }
    int32_t Stage() const { return stage; }
    int32_t Coin() const { return coin; }
    int32_t CharacterExp() const { return characterExp; }
    int32_t EquipExp() const { return equipExp; }
    int32_t PlayerExp() const { return playerExp; }
    int32_t Equip() const { return equip; }
    const std::vector<int32_t>& EquipRates() const { return equipRates; }
};

class OfflineEarningMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    std::shared_ptr<OfflineEarningData> GetData(int32_t zone, int32_t stage) const;
    const std::vector<std::shared_ptr<OfflineEarningData>>& DataList() const { return dataList; }
    std::vector<std::shared_ptr<OfflineEarningData>> dataList;
};

// Where the tutorial overlay puts its guide, balloon and finger. The overlay's components use
// these same enums.
enum class CharacterAnchorType : int32_t {
    None = 0, LeftBottom = 1, CenterBottom = 2, RightBottom = 3, LeftMiddle = 4,
    CenterMiddle = 5, RightMiddle = 6, LeftTop = 7, CenterTop = 8, RightTop = 9,
};
enum class BalloonType : int32_t { None = 0, Top = 1, Bottom = 2 };
enum class FingerType : int32_t { None = 0, Tap = 1, SwipeUp = 2, SwipeDown = 3, SwipeLeft = 4, SwipeRight = 5, Swipe8 = 6 };

struct TutorialData {
    uint64_t id = 0;
    Pellmora::CharacterAnchorType characterAnchorType = Pellmora::CharacterAnchorType::None;
    Pellmora::BalloonType balloonType = Pellmora::BalloonType::None;
    std::string text;
    Pellmora::FingerType fingerType = Pellmora::FingerType::None;

    uint64_t Id() const { return id; }
    Pellmora::CharacterAnchorType CharacterAnchorType() const { return characterAnchorType; }
    Pellmora::BalloonType BalloonType() const { return balloonType; }
    const std::string& Text() const { return text; }
    Pellmora::FingerType FingerType() const { return fingerType; }
};

class TutorialMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    std::shared_ptr<TutorialData> GetData(uint64_t id) const;
    const std::vector<std::shared_ptr<TutorialData>>& TutorialList() const { return list; }
    std::vector<std::shared_ptr<TutorialData>> list;
};

enum class AchievementCategory : int32_t { Undefined = -1, Main = 0, Weekly = 1, Daily = 2 };

enum class AchievementType : int32_t {
    Undefined = -1,
    LogIn = 0, OfflineEarning = 1, BossBattle = 2, HeroUpgrade = 3, MinionUpgrade = 4, EquipUpgrade = 5,
    MinionMerge = 6, EquipMerge = 7, MinionGacha = 8, EquipGacha = 9, SpecialOffer = 10,
    EmeraldConsume = 11, PlayerLevel = 12, HeroLevel = 13, ZoneClear = 14, StageClear = 15,
};

namespace AchievementTypeExtensions {
// The member name of 0 to 15; empty for any other value. The counters use it as their key.
std::string ToStringFast(AchievementType type);
}

struct AchievementData {
    uint64_t id = 0;
    AchievementCategory category = AchievementCategory::Main;
    AchievementType type = AchievementType::LogIn;
    std::string param;  // the count to reach, as decimal text
    std::string text;
    RewardData reward;

    uint64_t Id() const { return id; }
    AchievementCategory Category() const { return category; }
    AchievementType Type() const { return type; }
    const std::string& Param() const { return param; }
    const std::string& Text() const { return text; }
    const RewardData& Reward() const { return reward; }
};

// Achievements and their category chests are both found by id and listed by category.
template <class Data>
class AchievementTable {
public:
    using List = std::vector<std::shared_ptr<Data>>;

    std::shared_ptr<Data> GetDataById(uint64_t id) const { return MasterLookup::FindById(dataList, id); }
    // The records of a category, in file order.
    List GetDataByCategory(AchievementCategory category) const {
        List out;
        for (const auto& d : dataList) {
            if (d && d->category == category) out.push_back(d);
        }
        return out;
    }
    const List& DataList() const { return dataList; }
    List dataList;
};

class AchievementMaster : public AchievementTable<AchievementData> {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
};

struct AchievementRewardData {
    uint64_t id = 0;
    AchievementCategory category = AchievementCategory::Main;
    int32_t itemCount = 0;
    std::vector<RewardData> rewards = std::vector<RewardData>(4);

    uint64_t Id() const { return id; }
    AchievementCategory Category() const { return category; }
    int32_t ItemCount() const { return itemCount; }
    const std::vector<RewardData>& Rewards() const { return rewards; }
};

class AchievementRewardMaster : public AchievementTable<AchievementRewardData> {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
};

struct GachaData {
    int32_t rank = 0;
    int32_t prob = 0;  // the draw table holds this rank this many times
    int32_t tenGachaFixed = 0;

    int32_t Rank() const { return rank; }
    int32_t Prob() const { return prob; }
    int32_t TenGachaFixed() const { return tenGachaFixed; }
};

class GachaMaster {
public:
    // The draw holds each rank as many times as its weight: weights that add up to more than
    // this make a table too large to hold, and the data check and the draw refuse them.
    static constexpr int64_t MaxTotalWeight = int64_t{1} << 20;

    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    const std::vector<std::shared_ptr<GachaData>>& DataList() const { return dataList; }
    // Whether a row takes part in the draw: a rank of 1 or more with a positive weight.
    static bool IsDrawn(const GachaData& row) { return row.rank >= 1 && row.prob > 0; }
    // The weights of the rows that take part, added up in 64 bits, where no number of 32-bit
    // weights can overflow.
    int64_t TotalWeight() const;
    std::vector<std::shared_ptr<GachaData>> dataList;
};

class ResourceMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    struct ResourceData {
        uint64_t id = 0;
        std::string name;
        std::string saveKey;
        std::string description;

        uint64_t Id() const { return id; }
        const std::string& Name() const { return name; }
        const std::string& SaveKey() const { return saveKey; }
        const std::string& Description() const { return description; }
    };
    std::shared_ptr<ResourceData> GetData(uint64_t id) const;
    const std::vector<std::shared_ptr<ResourceData>>& ResourceList() const { return resourceList; }
    std::vector<std::shared_ptr<ResourceData>> resourceList;
};

// A table shape that no loader reads.
class PlayerResourceMaster {
public:
    struct PlayerResourceData {
        std::string id;
    };
    std::shared_ptr<PlayerResourceData> GetData(const std::string& id) const;
    std::vector<std::shared_ptr<PlayerResourceData>> resourceList;
};

void ReadFields(engine::json::FieldSource& f, PlayerLvData& d);
void ReadFields(engine::json::FieldSource& f, PlayerLvMaster& m);
void ReadFields(engine::json::FieldSource& f, OfflineEarningData& d);
void ReadFields(engine::json::FieldSource& f, OfflineEarningMaster& m);
void ReadFields(engine::json::FieldSource& f, TutorialData& d);
void ReadFields(engine::json::FieldSource& f, TutorialMaster& m);
void ReadFields(engine::json::FieldSource& f, AchievementData& d);
void ReadFields(engine::json::FieldSource& f, AchievementMaster& m);
void ReadFields(engine::json::FieldSource& f, AchievementRewardData& d);
void ReadFields(engine::json::FieldSource& f, AchievementRewardMaster& m);
void ReadFields(engine::json::FieldSource& f, GachaData& d);
void ReadFields(engine::json::FieldSource& f, GachaMaster& m);
void ReadFields(engine::json::FieldSource& f, ResourceMaster::ResourceData& d);
void ReadFields(engine::json::FieldSource& f, ResourceMaster& m);
void ReadFields(engine::json::FieldSource& f, PlayerResourceMaster::PlayerResourceData& d);
void ReadFields(engine::json::FieldSource& f, PlayerResourceMaster& m);

}  // namespace Pellmora
