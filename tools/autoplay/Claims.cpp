// The player's claims between waves, through the HUD: every claimable quest row and chest in
// the Quests dialog, and the idle earnings behind the chest button. The coins each claim pays
// go into the ledger from the tables, as the waves' coins do (the levels their experience passes
// are counted by the watch of the battle).
#include <set>

#include <fmt/format.h>

#include "Player.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/UserResourceType.h"
#include "engine/anim/Animation.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/AchievementUtility.h"
#include "progression/OfflineEarningUtility.h"
#include "progression/PlayerLvUtility.h"
#include "world/dialogs/AchievementDialog.h"
#include "world/dialogs/AchievementDialogList.h"
#include "world/dialogs/AchievementDialogRewardGauge.h"
#include "world/dialogs/DialogBase.h"

namespace autoplay {

namespace SaveData = Pellmora::SaveData;
namespace Offline = Pellmora::OfflineEarningUtility;
using Pellmora::AchievementCategory;

namespace {

struct QuestPage {
    AchievementCategory category;
    const char* tab;
    const char* page;
};
constexpr QuestPage kPages[] = {{AchievementCategory::Main, "MainTab", "MainPage"},
                                {AchievementCategory::Weekly, "WeeklyTab", "WeeklyPage"},
                                {AchievementCategory::Daily, "DailyTab", "DailyPage"}};

bool Claimable(AchievementCategory c) {
    return Pellmora::AchievementUtility::IsClaimEnabledAny(c) || Pellmora::AchievementRewardUtility::IsClaimEnabledAny(c);
}

bool IsCoin(uint64_t rewardId) {
    return rewardId == Pellmora::UserResourceTypeExtensions::GetId(Pellmora::UserResourceType::Coin);
}

// The coins the tables pay for a quest row's claim.
int64_t RowCoins(uint64_t id) {
    auto rows = Pellmora::MasterManager::Instance().AchievementMaster();
    auto r = rows ? rows->GetDataById(id) : nullptr;
    return r && IsCoin(r->reward.id) ? r->reward.param : 0;
}

// Chests already opened, so that a visit can tell which it opened.
struct OpenedChests {
    std::set<uint64_t> ids;
    static OpenedChests Now() {
        OpenedChests c;
        if (auto chests = Pellmora::MasterManager::Instance().AchievementRewardMaster())
            for (const auto& r : chests->DataList())
                if (r && Pellmora::AchievementRewardUtility::IsCompleted(r->id)) c.ids.insert(r->id);
        return c;
    }
    // The coins the tables pay for the chests open now and not before.
    int64_t CoinsSince(const OpenedChests& before) const {
        auto chests = Pellmora::MasterManager::Instance().AchievementRewardMaster();
        int64_t coins = 0;
        for (uint64_t id : ids)
            if (!before.ids.count(id))
                if (auto r = chests ? chests->GetDataById(id) : nullptr)
                    for (const auto& reward : r->rewards)
                        if (IsCoin(reward.id))
                            coins += Pellmora::AchievementRewardUtility::GetAchievementRewardAmount(reward.id, reward.param);
        return coins;
    }
};

}  // namespace

bool Player::ClaimRewards() { return ClaimQuests() && ClaimIdleEarnings(); }

bool Player::ClaimQuests() {
    bool any = false;
    for (const QuestPage& p : kPages) any = any || Claimable(p.category);
    if (!any) return true;
    Trace("quests: claiming");
    const OpenedChests before = OpenedChests::Now();
    if (!game_.TapWhenReady("AchievementButton", 10)) return Fail("no way to the quests: " + game_.LastProblem());
    auto opened = [&](const char* name) { return DialogOpened(name); };
    if (!RunUntil([&] { return opened("AchievementDialog"); }, 5)) return Fail("the quests did not open");

    for (const QuestPage& p : kPages) {
        if (!Claimable(p.category)) continue;
        if (!game_.TapWhenReady(p.tab, 3)) return Fail(fmt::format("no {} in the quests: {}", p.tab, game_.LastProblem()));
        if (!RunUntil([&] { return game_.Find(p.page) != nullptr; }, 2)) return Fail(fmt::format("the quests' {} never showed", p.page));
        game_.RunSeconds(0.3);
        // Claimable rows stand first in the list, so the next one is always in view.
        for (int guard = 0; guard < 100 && Pellmora::AchievementUtility::IsClaimEnabledAny(p.category); ++guard) {
            auto* list = game_.FindComponent<Pellmora::World::AchievementDialogList>(p.page);
            engine::Object* claim = nullptr;
            uint64_t row = 0;
            for (const auto& cell : list ? list->Cells() : std::vector<engine::Handle<Pellmora::World::AchievementDialogCell>>{})
                if (auto* c = cell.Get(); c && Pellmora::AchievementUtility::IsClaimEnabled(c->Id()))
                    if (engine::Button* b = c->_claimButton.Get(); b && b->GetObject().ActiveInHierarchy()) {
                        claim = &b->GetObject();
                        row = c->Id();
                        break;
                    }
            if (!claim) return Fail(fmt::format("a claimable quest row of {} shows no claim", p.page));
            if (!game_.TapObject(*claim)) return Fail("cannot claim a quest row: " + game_.LastProblem());
            ledger_.granted += RowCoins(row);
            ++record_.Counts().questRows;
            game_.RunSeconds(0.3);
        }
        // A chest wobbles once the items have flown into the gauge; a tap opens it, and a tap
        // beside what it held closes that.
        for (int box = 0; box < 3; ++box) {
            const std::string chestBox = fmt::format("{}/Gauge/ChestBox{}", p.page, box);
            auto* holder = game_.FindComponent<Pellmora::World::AchievementDialogChestBox>(chestBox);
            if (!holder || !holder->Data() || !Pellmora::AchievementRewardUtility::IsClaimEnabled(holder->Data()->id)) continue;
            const std::string chest = chestBox + "/RewardChest";
            auto wobbling = [&] {
                auto* anim = game_.FindComponent<engine::Animation>(chest);
                return anim && anim->IsPlaying();
            };
            if (!RunUntil(wobbling, 3)) return Fail(fmt::format("a full chest of {} never woke", p.page));
            if (!game_.Tap(chest)) return Fail("cannot open a chest: " + game_.LastProblem());
            if (!RunUntil([&] { return opened("AchievementRewardDialog"); }, 3)) return Fail("the chest showed nothing");
            // At its hint: the middle of the dialog may hold a reward's icon, which takes no tap.
            if (!game_.TapAtPlaceOf("AchievementRewardDialog/BgScreen", "AchievementRewardDialog/Panel/Hint")) return Fail("the chest's rewards do not close: " + game_.LastProblem());
            if (!RunUntil([&] { return !game_.Find("AchievementRewardDialog"); }, 3)) return Fail("the chest's rewards stayed");
            ++record_.Counts().chests;
            // A level its experience reached shows over the quests once it has flown.
            CloseLevelUps();
        }
    }
    if (!game_.Tap("AchievementDialog/Panel/CloseButton")) return Fail("the quests do not close: " + game_.LastProblem());
    if (!RunUntil([&] { return !game_.Find("AchievementDialog"); }, 3)) return Fail("the quests stayed");
    ledger_.granted += OpenedChests::Now().CoinsSince(before);
    CloseLevelUps();
    return true;
}

bool Player::ClaimIdleEarnings() {
    if (!Offline::HasOfflineEarning()) return true;
    std::string box;
    for (const char* b : {"ChestButton/Box0/Button", "ChestButton/Box1/Button", "ChestButton/Box2/Button"})
        if (game_.Find(b)) box = b;
    if (box.empty() || !game_.TapWhenReady(box, 5)) return Fail("no chest button for the idle earnings: " + game_.LastProblem());
    if (!RunUntil([&] { return DialogOpened("OfflineEarningDialog") && game_.IsTappable("OfflineEarningDialog/Panel/ClaimButton"); }, 3))
        return Fail("the idle earnings never offered a claim; on screen: " + game_.VisibleTexts());
    // The claim pays for the whole minutes at its frame: keep clear of a minute's turn, so the
    // coins read now are the coins paid.
    const int64_t minute = engine::TimeSpan::TicksPerMinute, frame = engine::TimeSpan::FromSeconds(1).Ticks();
    if (!RunUntil([&] { return Offline::GetOfflineTime().Ticks() % minute < minute - frame; }, 3))
        return Fail("the idle time never left a minute's turn");
    const int64_t coins = Offline::GetCoin();
    if (!game_.Tap("OfflineEarningDialog/Panel/ClaimButton")) return Fail("cannot claim the idle earnings: " + game_.LastProblem());
    if (!RunUntil([&] { return !game_.Find("OfflineEarningDialog"); }, 3))
        return Fail(fmt::format("the idle earnings stayed ({} open); on screen: {}", game_.FindAll("OfflineEarningDialog").size(), game_.VisibleTexts()));
    ledger_.granted += coins;
    ++record_.Counts().idleClaims;
    Trace(fmt::format("idle: claimed {} coins", coins));
    CloseLevelUps();
    return true;
}

bool Player::DialogOpened(const char* name) const {
    auto* d = game_.FindComponent<Pellmora::World::DialogBase>(name);
    return d && d->IsOpened();
}

void Player::CloseLevelUps() {
    // A level reached shows its level-up once the experience has flown to the header.
    const bool closed = RunUntil(
        [&] {
            CloseLevelUpDialog();
            return Pellmora::PlayerLvUtility::PrevLevel() >= SaveData::PlayerLevel() && !game_.Find("PlayerLevelUpDialog");
        },
        5);
    if (!closed) Note(fmt::format("the level-up to {} never showed or stayed; on screen: {}", SaveData::PlayerLevel(), game_.VisibleTexts()));
}

}  // namespace autoplay
